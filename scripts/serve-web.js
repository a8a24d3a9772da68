// The development server for the player's copy of the browser build (build-web/site, which
// scripts/make_web_site.py makes), on this machine only. It sends what a production server should:
//   - only the regular files of that folder, by their exact names (no links, no hidden files, nothing
//     above it); a request of any other form is answered 400 and the server goes on;
//   - the precompressed .br or .gz beside a file when the browser accepts it (Content-Encoding, Vary);
//   - names that carry a content hash cached for good (immutable), everything else revalidated (ETag);
//   - a Host header of localhost's names only, so another site's page cannot reach it through DNS
//     rebinding.
// Usage: node scripts/serve-web.js <folder> [port]   (port 0 picks a free one; the line "serving http://..." tells it)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json; charset=utf-8", ".json": "application/json; charset=utf-8",
};
// The order a browser's Accept-Encoding is served in: the smallest first.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;
const HOSTS = new Set(["localhost", "127.0.0.1", "[::1]"]);
// A path of plain name characters, separated by single slashes, with no segment that starts with a dot.
const SAFE_PATH = /^(\/[A-Za-z0-9_\-][A-Za-z0-9_.\-]*)*\/?$/;

// The folder's servable files: path -> { file, size, etag, encodings }. Made again when a name is missing,
// so a rebuild's new names are found without a restart.
function scan(root) {
  const files = new Map();
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      if (entry.name.startsWith(".")) continue;
      const full = path.join(dir, entry.name), name = `${prefix}/${entry.name}`;
      if (entry.isDirectory()) walk(full, name);
      else if (entry.isFile() && !/\.(br|gz)$/.test(entry.name) && TYPES[path.extname(entry.name)]) {
        const st = fs.statSync(full);
        const encodings = ENCODINGS.filter(([, ext]) => {
          try { return fs.lstatSync(full + ext).isFile(); } catch (e) { return false; }
        });
        files.set(name, { file: full, size: st.size, etag: `"${st.size.toString(16)}-${st.mtimeMs.toString(16)}"`, encodings });
      }
    }
  };
  walk(root, "");
  return files;
}

function accepted(header) {
  const out = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

function hostAllowed(host, port) {
  if (!host) return false;
  const m = /^(\[[^\]]*\]|[^:]+)(?::(\d+))?$/.exec(host.toLowerCase());
  return !!m && HOSTS.has(m[1]) && (m[2] === undefined || Number(m[2]) === port);
}

// Adds a response's bytes on the wire (head and body) to stats.bytes: what the connection wrote since the
// last response on it.
function countBytes(res, stats) {
  const socket = res.socket;
  res.on("finish", () => {
    stats.bytes += socket.bytesWritten - (socket.duvCounted || 0);
    socket.duvCounted = socket.bytesWritten;
  });
}

function serve(root, port, onListening) {
  root = path.resolve(root);
  let files = scan(root);
  // What went out, for the checks that measure a visit's transfer.
  const stats = { bytes: 0, requests: 0 };
  const refuse = (res, code, text) => {
    res.writeHead(code, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": Buffer.byteLength(text) + 1 });
    res.end(text + "\n");
  };
  const server = http.createServer((req, res) => {
    stats.requests++;
    countBytes(res, stats);
    if (!hostAllowed(req.headers.host, server.address().port)) return refuse(res, 400, "unknown host");
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.setHeader("Allow", "GET, HEAD");
      return refuse(res, 405, "method not allowed");
    }
    const [rawPath] = req.url.split("?");
    let name;
    try {
      name = decodeURIComponent(rawPath);
    } catch (e) {
      return refuse(res, 400, "bad request");
    }
    if (!SAFE_PATH.test(name)) return refuse(res, 400, "bad request");
    if (name.endsWith("/")) name += "index.html";
    let entry = files.get(name);
    if (!entry) {
      files = scan(root);
      entry = files.get(name);
    }
    if (!entry) return refuse(res, 404, "not found");
    const wanted = accepted(req.headers["accept-encoding"]);
    const encoding = entry.encodings.find(([coding]) => wanted.has(coding));
    const file = encoding ? entry.file + encoding[1] : entry.file;
    // Each encoding is a representation of its own, with a tag of its own.
    const etag = encoding ? `${entry.etag.slice(0, -1)}-${encoding[0]}"` : entry.etag;
    const headers = {
      "Content-Type": TYPES[path.extname(name)],
      "Cache-Control": HASHED.test(name) ? "public, max-age=31536000, immutable" : "no-cache",
      "ETag": etag,
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers);
      return res.end();
    }
    let size;
    try {
      size = fs.statSync(file).size;
    } catch (e) {
      files = scan(root);  // removed by a rebuild since the scan
      return refuse(res, 404, "not found");
    }
    if (encoding) headers["Content-Encoding"] = encoding[0];
    headers["Content-Length"] = size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") return res.end();
    fs.createReadStream(file).on("error", () => res.destroy()).pipe(res);
  });
  // Requests node's own parser refuses (a broken request line, a bad header) get a 400 too.
  server.on("clientError", (err, socket) => {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  server.listen(port, "127.0.0.1", () => onListening(server, server.address().port, stats));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || "build-web/site";
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`serve: ${root}/index.html is missing; build it first (bash scripts/build-web.sh)`);
    process.exit(2);
  }
  serve(root, port, (_, p) => console.log(`serving http://localhost:${p}/ (Ctrl+C stops)`));
}
