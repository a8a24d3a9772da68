// The development server (scripts/serve-web.js) on a small folder of its own: it sends only the folder's
// files, refuses every other form of request with 400 and goes on serving, sends the compressed copies and
// the caching headers a production server should, and takes only localhost's Host names.
// Usage: node tests/web/serve_check.js   (exit 0 all well, 1 a check failed)
"use strict";
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const { serve } = require("../../scripts/serve-web.js");

// The folder: a page, a hashed file with its .br and .gz, a hidden file, and a link out of the folder.
function makeSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "duvuve-serve-"));
  const site = path.join(dir, "site");
  fs.mkdirSync(path.join(site, "icons"), { recursive: true });
  fs.writeFileSync(path.join(dir, "secret.txt"), "outside\n");
  fs.writeFileSync(path.join(site, "index.html"), "<!doctype html><title>t</title>\n");
  fs.writeFileSync(path.join(site, "duvuve.0123456789abcdef.wasm"), Buffer.alloc(1000, 1));
  fs.writeFileSync(path.join(site, "duvuve.0123456789abcdef.wasm.br"), Buffer.alloc(10, 2));
  fs.writeFileSync(path.join(site, "duvuve.0123456789abcdef.wasm.gz"), Buffer.alloc(20, 3));
  fs.writeFileSync(path.join(site, "icons", "icon-192.png"), Buffer.alloc(50, 4));
  fs.writeFileSync(path.join(site, ".hidden.js"), "no\n");
  fs.symlinkSync(path.join(dir, "secret.txt"), path.join(site, "linked.js"));
  return { dir, site };
}

// One request as raw bytes, so nothing on the way tidies it; resolves to { status, headers, body }.
function raw(port, text) {
  return new Promise((ok, fail) => {
    const socket = net.connect(port, "127.0.0.1");
    const chunks = [];
    socket.on("data", (d) => chunks.push(d));
    socket.on("error", fail);
    socket.on("end", () => {
      const all = Buffer.concat(chunks).toString("latin1");
      const [head, ...rest] = all.split("\r\n\r\n");
      const lines = head.split("\r\n");
      const headers = {};
      for (const line of lines.slice(1)) {
        const at = line.indexOf(":");
        headers[line.slice(0, at).toLowerCase()] = line.slice(at + 1).trim();
      }
      ok({ status: Number((lines[0] || "").split(" ")[1]), headers, body: rest.join("\r\n\r\n") });
    });
    socket.write(text);
  });
}
const get = (port, target, extra = "", host = `localhost:${port}`) =>
  raw(port, `GET ${target} HTTP/1.1\r\n${host === null ? "" : `Host: ${host}\r\n`}${extra}Connection: close\r\n\r\n`);

async function main() {
  const { dir, site } = makeSite();
  const server = await new Promise((ok) => serve(site, 0, (s, port) => ok({ s, port })));
  const { port } = server;
  let failed = false;
  const check = (ok, text) => {
    console.log(`serve_check: ${ok ? "ok  " : "FAIL"} ${text}`);
    if (!ok) failed = true;
  };
  try {
    const refused = [
      ["a NUL byte", () => get(port, "/%00")],
      ["a NUL byte in a name", () => get(port, "/index.html%00.js")],
      ["a broken escape", () => get(port, "/%zz")],
      ["a climb out of the folder", () => get(port, "/../secret.txt")],
      ["an escaped climb", () => get(port, "/%2e%2e/secret.txt")],
      ["an escaped slash and climb", () => get(port, "/icons%2f..%2f..%2fsecret.txt")],
      ["a backslash", () => get(port, "/icons\\icon-192.png")],
      ["a hidden file", () => get(port, "/.hidden.js")],
      ["an absolute address", () => get(port, "http://evil.example/index.html")],
      ["another site's Host", () => get(port, "/", "", "evil.example")],
      ["localhost's name on another port", () => get(port, "/", "", "localhost:1")],
      ["no Host", () => raw(port, "GET / HTTP/1.0\r\nConnection: close\r\n\r\n")],
      ["a broken request line", () => raw(port, "GET /\x01 HTTP/1.1\r\nHost: localhost\r\n\r\n")],
    ];
    for (const [what, request] of refused) {
      const r = await request();
      check(r.status === 400, `${what}: 400 (got ${r.status})`);
    }
    check((await raw(port, `POST / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`)).status === 405,
      "a POST: 405");
    check((await get(port, "/linked.js")).status === 404, "a link out of the folder is not served");
    check((await get(port, "/duvuve.0123456789abcdef.wasm.br")).status === 404, "a compressed copy is no file of its own");

    const page = await get(port, "/?seed=7");
    check(page.status === 200 && page.headers["cache-control"] === "no-cache" && page.body.startsWith("<!doctype"),
      "the page after all that, revalidated every time");
    check((await get(port, "/", `If-None-Match: ${page.headers.etag}\r\n`)).status === 304, "an unchanged page: 304");
    check((await get(port, "/", "", "127.0.0.1")).status === 200, "127.0.0.1 as Host");

    const wasm = "/duvuve.0123456789abcdef.wasm";
    const cases = [
      // Accept-Encoding, Content-Encoding sent, body length
      ["br, gzip", "br", 10],
      ["gzip, deflate", "gzip", 20],
      ["gzip, br;q=0", "gzip", 20],
      ["", undefined, 1000],
    ];
    const tags = new Set();
    for (const [accept, coding, length] of cases) {
      const r = await get(port, wasm, accept ? `Accept-Encoding: ${accept}\r\n` : "");
      check(r.status === 200 && r.headers["content-encoding"] === coding && Number(r.headers["content-length"]) === length &&
        r.headers["content-type"] === "application/wasm" && /immutable/.test(r.headers["cache-control"]) &&
        r.headers.vary === "Accept-Encoding", `Accept-Encoding "${accept}": ${coding || "as it is"}, ${length} B, kept for good`);
      tags.add(r.headers.etag);
    }
    check(tags.size === 3, "each encoding has its own ETag");
  } finally {
    server.s.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error("serve_check: " + e.stack); process.exit(1); });
