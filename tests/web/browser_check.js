// The browser check: the built page in Debian's headless Chromium, driven through the DevTools protocol.
// Usage: node tests/web/browser_check.js <build-web folder> [--screenshot FILE] [--time-only]
//   Checks: the page loads and draws its first frame; the main screen is drawn (a picture with many colours);
//   a touch on the first-run card's button closes it; a touch on the battle button starts a battle; after a
//   reload the saved state is still there (the card stays closed, the record is kept).
//   --time-only loads the page once and prints the first main-screen frame's time (bench/web_load.sh).
// Chromium: $CHROMIUM, else chromium or chromium-browser on PATH. Prints one line per step; exit 0 all well,
// 1 a check failed, 2 the browser could not be started or driven.
"use strict";
// A closed pipe on our output (| head) must not end the check before the browser is stopped.
process.stdout.on("error", () => {});
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawn, execFileSync } = require("child_process");
const WebSocket = require("ws");  // Debian's node-ws
const { serve } = require("../../scripts/serve-web.js");

const args = process.argv.slice(2);
const root = args[0];
const shotAt = args.indexOf("--screenshot") >= 0 ? args[args.indexOf("--screenshot") + 1] : "";
const timeOnly = args.includes("--time-only");
const STEP_TIMEOUT_MS = 60000;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* try the next */ }
  }
  return "";
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// ---- A DevTools session over one page ----
class Page {
  constructor(ws, sessionId) {
    this.ws = ws; this.sessionId = sessionId; this.next = 1; this.waiting = new Map(); this.console = [];
  }
  static async open(wsUrl) {
    const ws = new WebSocket(wsUrl, { perMessageDeflate: false });
    await new Promise((ok, fail) => { ws.once("open", ok); ws.once("error", fail); });
    const page = new Page(ws, undefined);
    ws.on("message", (data) => page.onMessage(JSON.parse(data.toString())));
    const { targetId } = await page.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await page.send("Target.attachToTarget", { targetId, flatten: true });
    page.sessionId = sessionId;
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    // A portrait phone's screen, with touch.
    await page.send("Emulation.setDeviceMetricsOverride", { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    return page;
  }
  onMessage(m) {
    if (m.id && this.waiting.has(m.id)) {
      const { ok, fail } = this.waiting.get(m.id);
      this.waiting.delete(m.id);
      if (m.error) fail(new Error(JSON.stringify(m.error)));
      else ok(m.result);
    } else if (m.method === "Runtime.consoleAPICalled") {
      this.console.push(m.params.args.map((a) => a.value).join(" "));
    } else if (m.method === "Runtime.exceptionThrown") {
      this.console.push("exception: " + JSON.stringify(m.params.exceptionDetails.exception?.description || ""));
    }
  }
  send(method, params = {}) {
    const id = this.next++;
    const msg = { id, method, params };
    if (this.sessionId && !method.startsWith("Target.")) msg.sessionId = this.sessionId;
    this.ws.send(JSON.stringify(msg));
    return new Promise((ok, fail) => this.waiting.set(id, { ok, fail }));
  }
  async eval(expr) {
    let r;
    try {
      r = await this.send("Runtime.evaluate", { expression: expr, returnByValue: true });
    } catch (e) {
      return undefined;  // the page was navigating (a reload): the caller asks again
    }
    if (r.exceptionDetails) return undefined;
    return r.result.value;
  }
  probe(kind, name) {
    return this.eval(`(window.Module && Module.calledRun && Module.ccall) ?
      Module.ccall("duv_web_probe", "string", ["string", "string"], [${JSON.stringify(kind)}, ${JSON.stringify(name)}])
      : "? not running"`);
  }
  async until(what, test) {
    const end = Date.now() + STEP_TIMEOUT_MS;
    let last;
    while (Date.now() < end) {
      last = await test();
      if (last) return last;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  }
  async touch(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await sleep(80);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  async screenshot() {
    const r = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(r.data, "base64");
  }
}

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

async function startBrowser(url) {
  const chromium = findChromium();
  if (!chromium) throw Object.assign(new Error("no chromium on PATH (set CHROMIUM=...)"), { code: 2 });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "duvuve-chromium-"));
  const flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, "--remote-debugging-port=0", "--window-size=540,960",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const proc = spawn(chromium, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  // However this check ends (a failure, Ctrl+C, CI's time limit), the browser goes with it.
  const killBrowser = () => { try { proc.kill("SIGKILL"); } catch (e) { /* gone */ } };
  process.on("exit", killBrowser);
  for (const sig of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(sig, () => { killBrowser(); process.exit(2); });
  let stderr = "", spawnError = null;
  proc.on("error", (e) => { spawnError = e; });
  proc.stderr.on("data", (d) => { stderr += d; });
  const portFile = path.join(profile, "DevToolsActivePort");
  const end = Date.now() + STEP_TIMEOUT_MS;
  while (!fs.existsSync(portFile) || fs.readFileSync(portFile, "utf8").split("\n").length < 2) {
    if (Date.now() > end || proc.exitCode !== null || spawnError)
      throw Object.assign(new Error(`chromium (${chromium}) did not start: ` +
        (spawnError ? spawnError.message : stderr.slice(-500))), { code: 2 });
    await sleep(100);
  }
  const [port, wsPath] = fs.readFileSync(portFile, "utf8").trim().split("\n");
  const page = await Page.open(`ws://127.0.0.1:${port}${wsPath}`);
  const stop = async () => {
    // The browser writes into its profile until it has gone: wait for it before removing the folder.
    if (proc.exitCode === null && proc.signalCode === null) {
      const gone = new Promise((ok) => proc.once("exit", ok));
      proc.kill("SIGKILL");
      await Promise.race([gone, sleep(5000)]);
    }
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch (e) { /* a left-over temporary folder is no failure of the game */ }
  };
  return { page, stop };
}

async function loadPage(page, url) {
  const started = Date.now();
  await page.send("Page.navigate", { url });
  await page.until("the first frame", () => page.eval("typeof window.duvFirstFrameAt === 'number'"));
  // The page's own clock: navigation start to the first drawn frame.
  return { firstFrameMs: await page.eval("window.duvFirstFrameAt"), wallMs: Date.now() - started };
}

async function main() {
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error("browser_check: usage: node tests/web/browser_check.js <build-web folder> [--screenshot FILE]");
    return 2;
  }
  const server = await new Promise((ok) => serve(root, 0, (s, port) => ok({ s, port })));
  const url = `http://127.0.0.1:${server.port}/index.html?seed=7`;
  let browser;
  try {
    browser = await startBrowser(url);
  } catch (e) {
    console.error("browser_check: " + e.message);
    server.s.close();
    return e.code || 2;
  }
  const { page } = browser;
  const step = (text) => console.log("browser_check: " + text);
  let failed = false;
  const check = (ok, text) => {
    step((ok ? "ok   " : "FAIL ") + text);
    if (!ok) failed = true;
    return ok;
  };
  try {
    const load = await loadPage(page, url);
    if (timeOnly) {
      const mainMs = await page.until("the main screen", () => page.eval("window.duvMainScreenAt"));
      console.log(`first_frame_ms ${Math.round(load.firstFrameMs)} main_screen_ms ${Math.round(mainMs)}`);
      return 0;
    }
    step(`page loaded, first frame after ${Math.round(load.firstFrameMs)} ms`);
    // The launch splash closes by itself; then the main screen shows the first-run card.
    await page.until("the main screen with the first-run card",
      async () => (await page.probe("visible", "MainUI/Startui")) === "true" && (await page.probe("state", "ads.onScreen")) === "false");
    await sleep(500);
    const shot = await page.screenshot();
    if (shotAt) fs.writeFileSync(shotAt, shot);
    const colours = countColours(shot);
    check(colours >= 500, `main screen drawn (${colours} colours)`);

    const persistedBefore = (await page.eval("Module.duvPersistCount || 0")) || 0;
    const [bx, by] = (await page.probe("point", "MainUI/Startui/btn_fire")).split(" ").map(Number);
    await page.touch(bx, by);
    await page.until("the card to close", async () => (await page.probe("visible", "MainUI/Startui")) === "false")
      .catch(() => {});
    check((await page.probe("visible", "MainUI/Startui")) === "false", "a touch closes the first-run card");
    check((await page.probe("pref", "OpenStartUI")) === "1", "the card's closing is recorded");
    await page.until("the store to reach IndexedDB",
      async () => ((await page.eval("Module.duvPersistCount || 0")) || 0) > persistedBefore).catch(() => {});

    const [gx, gy] = (await page.probe("point", "MainUI/btn_game")).split(" ").map(Number);
    await page.touch(gx, gy);
    await page.until("matchmaking", async () => (await page.probe("visible", "MainUI/battle")) === "true")
      .catch(() => {});
    check((await page.probe("visible", "MainUI/battle")) === "true", "a touch on the battle button starts matchmaking");
    await page.until("the battle", async () => (await page.probe("state", "isBattle")) === "true").catch(() => {});
    check((await page.probe("state", "isBattle")) === "true", "the battle starts");

    // The old page answers until the new one replaces it: a mark tells them apart.
    await page.eval("window.duvBeforeReload = true");
    await page.send("Page.reload", { ignoreCache: true });
    await page.until("the first frame after the reload",
      () => page.eval("!window.duvBeforeReload && typeof window.duvFirstFrameAt === 'number'"));
    await page.until("the main screen after the reload", async () => (await page.probe("visible", "MainUI")) === "true")
      .catch(() => {});
    await sleep(300);
    check((await page.probe("pref", "OpenStartUI")) === "1", "after a reload the saved state is still there");
    check((await page.probe("visible", "MainUI/Startui")) === "false", "after a reload the first-run card stays closed");
  } catch (e) {
    step("FAIL " + e.message);
    for (const line of page.console.slice(-15)) step("  console: " + line);
    failed = true;
  } finally {
    await browser.stop();
    server.s.close();
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("browser_check: " + e.stack); process.exit(2); });
