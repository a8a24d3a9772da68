// Debian's headless Chromium as a phone, driven through the DevTools protocol: what the browser checks and
// the load benchmark share. The phone is 412 x 915 CSS pixels at 2.625 device pixels each, with touch and
// no autoplay exception: sound starts only as it does on a phone, from a touch's gesture.
// Chromium: $CHROMIUM, else chromium or chromium-browser on PATH.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const WebSocket = require("ws");  // Debian's node-ws

const STEP_TIMEOUT_MS = 60000;
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625 };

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
    this.targetId = undefined;
  }
  static async open(wsUrl, { portrait = true } = {}) {
    const ws = new WebSocket(wsUrl, { perMessageDeflate: false });
    await new Promise((ok, fail) => { ws.once("open", ok); ws.once("error", fail); });
    const page = new Page(ws, undefined);
    ws.on("message", (data) => page.onMessage(JSON.parse(data.toString())));
    const { targetId } = await page.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await page.send("Target.attachToTarget", { targetId, flatten: true });
    page.sessionId = sessionId;
    page.targetId = targetId;
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.hold(portrait);
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    return page;
  }
  // The phone upright or sideways.
  hold(portrait) {
    const w = portrait ? PHONE.width : PHONE.height, h = portrait ? PHONE.height : PHONE.width;
    return this.send("Emulation.setDeviceMetricsOverride", {
      width: w, height: h, deviceScaleFactor: PHONE.deviceScaleFactor, mobile: true,
      screenWidth: w, screenHeight: h,
      screenOrientation: portrait ? { type: "portraitPrimary", angle: 0 } : { type: "landscapePrimary", angle: 90 },
    });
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
      r = await this.send("Runtime.evaluate", { expression: expr, returnByValue: true, awaitPromise: true });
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
  async until(what, test, timeoutMs = STEP_TIMEOUT_MS) {
    const end = Date.now() + timeoutMs;
    let last;
    while (Date.now() < end) {
      last = await test();
      if (last) return last;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  }
  // A finger's tap: a touch's start and end, as a phone's screen sends them (no mouse events).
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

// Starts the browser with a fresh profile; { port, browserWsUrl, page, stop }. Throws with code 2 when no
// browser could be started.
async function startBrowser() {
  const chromium = findChromium();
  if (!chromium) throw Object.assign(new Error("no chromium on PATH (set CHROMIUM=...)"), { code: 2 });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "duvuve-chromium-"));
  const flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, "--remote-debugging-port=0", `--window-size=${PHONE.width},${PHONE.height}`,
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const proc = spawn(chromium, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  // However a check ends (a failure, Ctrl+C, CI's time limit), the browser goes with it.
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
  const browserWsUrl = `ws://127.0.0.1:${port}${wsPath}`;
  const page = await Page.open(browserWsUrl);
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
  return { port: Number(port), browserWsUrl, page, stop };
}

module.exports = { Page, PHONE, sleep, startBrowser, STEP_TIMEOUT_MS };
