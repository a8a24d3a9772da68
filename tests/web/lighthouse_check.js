// Lighthouse (from npm, pinned in tests/web/package-lock.json) on the player's copy of the build, as a
// phone, in Debian's Chromium: accessibility at least 90 and the installability audit passed.
// Usage: node tests/web/lighthouse_check.js <site folder> [--report FILE.json]
// Exit 0 all well, 1 a check failed, 2 the browser or Lighthouse could not be started.
"use strict";
const fs = require("fs");
const { PHONE, startBrowser } = require("./chromium.js");
const { serve } = require("../../scripts/serve-web.js");

const args = process.argv.slice(2);
const root = args[0];
const reportAt = args.indexOf("--report") >= 0 ? args[args.indexOf("--report") + 1] : "";
const ACCESSIBILITY_MIN = 0.9;

async function main() {
  let lighthouse;
  try {
    lighthouse = (await import("lighthouse")).default;
  } catch (e) {
    console.error("lighthouse_check: no Lighthouse (npm ci in tests/web): " + e.message);
    return 2;
  }
  const server = await new Promise((ok) => serve(root, 0, (s, port) => ok({ s, port })));
  let browser;
  try {
    browser = await startBrowser();
  } catch (e) {
    console.error("lighthouse_check: " + e.message);
    server.s.close();
    return e.code || 2;
  }
  let failed = false;
  const check = (ok, text) => {
    console.log(`lighthouse_check: ${ok ? "ok  " : "FAIL"} ${text}`);
    if (!ok) failed = true;
  };
  try {
    const result = await lighthouse(`http://localhost:${server.port}/`, {
      port: browser.port, output: "json", logLevel: "error",
      onlyCategories: ["accessibility", "best-practices", "seo", "pwa"],
      formFactor: "mobile", screenEmulation: { mobile: true, ...PHONE, disabled: false },
      // The scores asked for here do not depend on the network's speed; the page's own time is measured by
      // bench/web_load.sh.
      throttlingMethod: "provided",
    });
    const lhr = result.lhr;
    if (reportAt) fs.writeFileSync(reportAt, result.report);
    const score = (c) => (lhr.categories[c] ? Math.round(lhr.categories[c].score * 100) : "-");
    console.log(`lighthouse_check: Lighthouse ${lhr.lighthouseVersion}: accessibility ${score("accessibility")}, ` +
      `best practices ${score("best-practices")}, SEO ${score("seo")}, PWA ${score("pwa")}`);
    const failing = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
      a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual");
    for (const a of failing) console.log(`lighthouse_check:   below full marks: ${a.id} (${a.title})`);
    check(lhr.categories.accessibility.score >= ACCESSIBILITY_MIN,
      `accessibility ${score("accessibility")} (at least ${ACCESSIBILITY_MIN * 100})`);
    const installable = lhr.audits["installable-manifest"];
    check(installable && installable.score === 1, `installable-manifest passed${installable && installable.score !== 1 ?
      ": " + JSON.stringify(installable.details && installable.details.items) : ""}`);
  } catch (e) {
    console.error("lighthouse_check: Lighthouse failed: " + e.stack);
    failed = true;
  } finally {
    await browser.stop();
    server.s.close();
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("lighthouse_check: " + e.stack); process.exit(2); });
