// The browser check: the player's copy of the build (build-web/site) served by scripts/serve-web.js, in
// Debian's headless Chromium as a phone (tests/web/chromium.js: touch, no autoplay exception).
// Usage: node tests/web/browser_check.js <site folder> [--screenshots DIR] [--time-only]
//   Checks, in order: the first visit loads, draws the main screen and moves at most 1.8 MB; the page is
//   installable (no errors from Chromium's own check); the audio context runs after the first tap, stands
//   still while the page is hidden and runs again when shown; a touch closes the first-run card and one on
//   the battle button starts a battle; held sideways, a card covers the paused game, and upright again it
//   goes on; a second visit moves at most 50 KB and keeps the saved state; with the server gone the page
//   still reaches the main screen; the next build's worker replaces the old copy as a whole.
//   --screenshots DIR writes app-start.png (the loading screen), main-screen.png and landscape.png there.
//   --time-only loads the page once and prints the first main-screen frame's time (bench/web_load.sh).
// Prints one line per step; exit 0 all well, 1 a check failed, 2 the browser could not be started or driven.
"use strict";
// A closed pipe on our output (| head) must not end the check before the browser is stopped.
process.stdout.on("error", () => {});
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { sleep, startBrowser } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");

const args = process.argv.slice(2);
const root = args[0];
const shotsAt = args.indexOf("--screenshots") >= 0 ? args[args.indexOf("--screenshots") + 1] : "";
const timeOnly = args.includes("--time-only");
const MB = 1024 * 1024;
const FIRST_VISIT_MAX = 1.8 * MB;
const SECOND_VISIT_MAX = 50 * 1024;

// ---- Distinct colours of a PNG (8-bit RGB or RGBA, not interlaced: what Chromium writes) ----
function countColours(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), depth = png[24], type = png[25];
  if (depth !== 8 || (type !== 2 && type !== 6) || png[28] !== 0) throw new Error("unexpected PNG layout");
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const len = png.readUInt32BE(at), kind = png.toString("latin1", at + 4, at + 8);
    if (kind === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? out[y * stride + i - bpp] : 0, b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y > 0 ? out[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = v & 255;
    }
  }
  const seen = new Set();
  for (let i = 0; i < out.length; i += bpp) seen.add((out[i] << 16) | (out[i + 1] << 8) | out[i + 2]);
  return seen.size;
}

function startServer(folder, port = 0) {
  return new Promise((ok) => serve(folder, port, (s, p, stats) => ok({ s, port: p, stats })));
}
function stopServer(server) {
  return new Promise((ok) => { server.s.close(ok); server.s.closeAllConnections(); });
}

// A copy of the site as the next build would be: another version of the worker and a mark in the page.
function nextBuild(site) {
  const next = fs.mkdtempSync(path.join(os.tmpdir(), "duvuve-next-"));
  fs.cpSync(site, next, { recursive: true });
  const edit = (name, from, to) => {
    const file = path.join(next, name);
    fs.writeFileSync(file, fs.readFileSync(file, "utf8").replace(from, to));
    fs.writeFileSync(file + ".gz", zlib.gzipSync(fs.readFileSync(file)));
    fs.writeFileSync(file + ".br", zlib.brotliCompressSync(fs.readFileSync(file)));
  };
  edit("sw.js", /const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1-next"');
  edit("index.html", "<head>", '<head><meta name="duv-build" content="next">');
  return next;
}

async function waitMainScreen(page) {
  await page.until("the first frame", () => page.eval("typeof window.duvFirstFrameAt === 'number'"));
  await page.until("the main screen", async () => (await page.probe("visible", "MainUI")) === "true" &&
    (await page.probe("state", "ads.onScreen")) === "false");
}

const audioState = (page) => page.eval("(window.Module && Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'");

async function main() {
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error("browser_check: usage: node tests/web/browser_check.js <site folder> [--screenshots DIR] [--time-only]");
    return 2;
  }
  let server = await startServer(root);
  const url = `http://localhost:${server.port}/index.html?seed=7`;
  let browser;
  try {
    browser = await startBrowser();
  } catch (e) {
    console.error("browser_check: " + e.message);
    await stopServer(server);
    return e.code || 2;
  }
  let { page } = browser;
  const step = (text) => console.log("browser_check: " + text);
  let failed = false;
  const check = (ok, text) => {
    step((ok ? "ok   " : "FAIL ") + text);
    if (!ok) failed = true;
    return ok;
  };
  const soft = (p) => p.catch(() => {});
  const shoot = async (name) => {
    const shot = await page.screenshot();
    if (shotsAt) fs.writeFileSync(path.join(shotsAt, name), shot);
    return shot;
  };
  let nextSite = "";
  try {
    // The page's start as the installed app shows it, after the system's own splash of the manifest's icon,
    // name and colour.
    await page.send("Emulation.setEmulatedMedia", { features: [{ name: "display-mode", value: "fullscreen" }] });
    await page.send("Page.navigate", { url });
    if (shotsAt) {
      await soft(page.until("the loading screen", () => page.eval(
        "document.readyState !== 'loading' && document.querySelector('#loading img').complete"), 10000));
      await shoot("app-start.png");
    }
    await page.until("the first frame", () => page.eval("typeof window.duvFirstFrameAt === 'number'"));
    if (timeOnly) {
      const mainMs = await page.until("the main screen", () => page.eval("window.duvMainScreenAt"));
      console.log(`first_frame_ms ${Math.round(await page.eval("window.duvFirstFrameAt"))} main_screen_ms ${Math.round(mainMs)}`);
      return 0;
    }
    step(`page loaded, first frame after ${Math.round(await page.eval("window.duvFirstFrameAt"))} ms`);
    // The launch splash closes by itself; then the main screen shows the first-run card.
    await page.until("the main screen with the first-run card",
      async () => (await page.probe("visible", "MainUI/Startui")) === "true" && (await page.probe("state", "ads.onScreen")) === "false");
    // The offline copy is made once the game runs; the page is under its worker when it is complete.
    await soft(page.until("the offline copy", () => page.eval("!!navigator.serviceWorker.controller")));
    await sleep(500);
    check(server.stats.bytes <= FIRST_VISIT_MAX,
      `the first visit moved ${server.stats.bytes} B, the offline copy included (at most ${FIRST_VISIT_MAX} B)`);
    const colours = countColours(await shoot("main-screen.png"));
    check(colours >= 500, `main screen drawn (${colours} colours)`);
    const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0,
      `installable (${installabilityErrors.map((e) => e.errorId).join(", ") || "no errors"})`);
    check(await page.eval("!!navigator.serviceWorker.controller"), "the page runs under its offline worker");

    check((await audioState(page)) !== "running", `no sound before a touch (${await audioState(page)})`);
    const persistedBefore = (await page.eval("Module.duvPersistCount || 0")) || 0;
    const [bx, by] = (await page.probe("point", "MainUI/Startui/btn_fire")).split(" ").map(Number);
    await page.touch(bx, by);
    await soft(page.until("the card to close", async () => (await page.probe("visible", "MainUI/Startui")) === "false"));
    check((await page.probe("visible", "MainUI/Startui")) === "false", "a touch closes the first-run card");
    await soft(page.until("the sound", async () => (await audioState(page)) === "running", 3000));
    check((await audioState(page)) === "running", `the first touch starts the sound (${await audioState(page)})`);
    check((await page.probe("pref", "OpenStartUI")) === "1", "the card's closing is recorded");
    await soft(page.until("the store to reach IndexedDB",
      async () => ((await page.eval("Module.duvPersistCount || 0")) || 0) > persistedBefore));

    // Another tab in front hides the page: silence until it is shown again.
    const { targetId: other } = await page.send("Target.createTarget", { url: "about:blank" });
    await soft(page.until("the page to be hidden", async () => (await page.eval("document.visibilityState")) === "hidden", 5000));
    await soft(page.until("the sound to stop", async () => (await audioState(page)) === "suspended", 3000));
    check((await audioState(page)) === "suspended", `hidden, the sound stands still (${await page.eval("document.visibilityState")}, ${await audioState(page)})`);
    await page.send("Target.closeTarget", { targetId: other });
    await page.send("Target.activateTarget", { targetId: page.targetId });
    await soft(page.until("the sound again", async () => (await audioState(page)) === "running", 5000));
    check((await audioState(page)) === "running", `shown again, the sound goes on (${await audioState(page)})`);

    const [gx, gy] = (await page.probe("point", "MainUI/btn_game")).split(" ").map(Number);
    await page.touch(gx, gy);
    await soft(page.until("matchmaking", async () => (await page.probe("visible", "MainUI/battle")) === "true"));
    check((await page.probe("visible", "MainUI/battle")) === "true", "a touch on the battle button starts matchmaking");
    await soft(page.until("the battle", async () => (await page.probe("state", "isBattle")) === "true"));
    check((await page.probe("state", "isBattle")) === "true", "the battle starts");

    await page.hold(false);
    await soft(page.until("the card", async () => (await page.probe("paused", "")) === "true", 5000));
    await sleep(300);
    const sideways = await page.eval("getComputedStyle(document.getElementById('turn')).display !== 'none'");
    await shoot("landscape.png");
    check(sideways && (await page.probe("paused", "")) === "true" && (await audioState(page)) === "suspended",
      "held sideways, a card covers the game, which stands still and silent");
    await page.hold(true);
    await soft(page.until("the game again", async () => (await page.probe("paused", "")) === "false", 5000));
    check((await page.eval("getComputedStyle(document.getElementById('turn')).display")) === "none" &&
      (await page.probe("paused", "")) === "false" && (await page.probe("state", "isBattle")) === "true",
      "upright again, the battle goes on");

    // The second visit: a reload as a returning player makes it.
    const before = server.stats.bytes;
    await page.eval("window.duvBeforeReload = true");
    await page.send("Page.reload", {});
    await page.until("the first frame after the reload",
      () => page.eval("!window.duvBeforeReload && typeof window.duvFirstFrameAt === 'number'"));
    await soft(waitMainScreen(page));
    await sleep(300);
    const second = server.stats.bytes - before;
    check(second <= SECOND_VISIT_MAX, `the second visit moved ${second} B (at most ${SECOND_VISIT_MAX} B)`);
    check((await page.probe("pref", "OpenStartUI")) === "1", "after a reload the saved state is still there");
    check((await page.probe("visible", "MainUI/Startui")) === "false", "after a reload the first-run card stays closed");

    // The next build on the same address: its worker waits while a page of this one is open, then
    // replaces the whole copy.
    nextSite = nextBuild(root);
    const port = server.port;
    await stopServer(server);
    server = await startServer(nextSite, port);
    await page.send("Page.navigate", { url });
    await soft(waitMainScreen(page));
    // When the browser looks for a newer worker is its own affair (on starts, at most daily); the check asks.
    await sleep(3000);
    const found = await page.eval(`navigator.serviceWorker.getRegistration().then((r) => Promise.race([
      r.update().then(() => "asked"), new Promise((ok) => setTimeout(() => ok("no answer"), 20000))]))`);
    await soft(page.until("the next build's worker", () => page.eval(
      "navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)"), 20000));
    check(await page.eval("navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)") &&
      (await page.eval("!document.querySelector('meta[name=duv-build]')")) === true,
      `the next build's worker waits while this build's page is open (${found})`);
    await page.send("Page.navigate", { url: "about:blank" });
    await sleep(1000);
    await page.send("Page.navigate", { url });
    await soft(waitMainScreen(page));
    const caches = await page.eval("caches.keys().then((k) => k.join(' '))");
    check((await page.eval("!!document.querySelector('meta[name=duv-build]')")) === true && /^duvuve-[0-9a-f]+-next$/.test(caches || ""),
      `opened again, the page is the next build's and only its copy is kept (${caches})`);

    // Offline: no server at all.
    await stopServer(server);
    await page.eval("window.duvBeforeReload = true");
    await page.send("Page.reload", {});
    await soft(page.until("the first frame offline",
      () => page.eval("!window.duvBeforeReload && typeof window.duvFirstFrameAt === 'number'")));
    await soft(waitMainScreen(page));
    check((await page.probe("visible", "MainUI")) === "true", "offline, a reload reaches the main screen");

  } catch (e) {
    step("FAIL " + e.message);
    for (const line of page.console.slice(-15)) step("  console: " + line);
    failed = true;
  } finally {
    await browser.stop();
    await stopServer(server).catch(() => {});
    if (nextSite) fs.rmSync(nextSite, { recursive: true, force: true });
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("browser_check: " + e.stack); process.exit(2); });
