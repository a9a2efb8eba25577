// Serves the browser build's folder: the types browsers insist on (WebAssembly streams only as
// application/wasm), gzip for clients that take it, and "/" as the game's page.
//   node serve.js DIR PORT [ADDRESS]   (address 127.0.0.1 unless given; 0.0.0.0 reaches a phone)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const gzipped = new Map();  // path -> { mtime, body }

// web.sh leaves a .gz beside each large file; others are compressed once and kept.
function gzipOf(file, stat) {
  try {
    if (fs.statSync(file + '.gz').mtimeMs >= stat.mtimeMs) return fs.readFileSync(file + '.gz');
  } catch (e) { /* none beside it */ }
  const kept = gzipped.get(file);
  if (kept && kept.mtime === stat.mtimeMs) return kept.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 6 });
  gzipped.set(file, { mtime: stat.mtimeMs, body });
  return body;
}

function serve(root, port, address, onListening) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (name === '/') name = '/index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) { res.writeHead(404).end('not found'); return; }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const body = gzipOf(file, stat);
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      res.end(body);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': stat.size });
    fs.createReadStream(file).pipe(res);
  });
});
  server.listen(port, address, () => onListening(server.address().port));
  return server;
}

module.exports = { serve };
if (require.main === module) {
  const root = process.argv[2] || '.';
  const address = process.argv[4] || '127.0.0.1';
  serve(root, Number(process.argv[3] || 8080), address,
        (port) => console.log(`serving ${path.resolve(root)} on http://${address}:${port}/`));
}
