// A small static server for build-web/ on 127.0.0.1 (no caching, the right types for wasm and data).
// Usage: node scripts/serve-web.js <folder> [port]   (port 0 picks a free one; the line "serving http://..." tells it)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

function serve(root, port, onListening) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + name);
    // Only files inside the folder: a request cannot climb out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-store",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  server.listen(port, "127.0.0.1", () => onListening(server, server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || "build-web";
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`serve: ${root}/index.html is missing; build it first (bash scripts/build-web.sh)`);
    process.exit(2);
  }
  serve(root, port, (_, p) => console.log(`serving http://127.0.0.1:${p}/ (Ctrl+C stops)`));
}
