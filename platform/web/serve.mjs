// A small static server for the site folder (no dependencies): the right MIME
// types (application/wasm included), no caching (so a rebuild shows at once
// and the service worker is always checked), and cross-origin isolation
// headers (precise timers for the benchmark; everything is same-origin).
//
//   node serve.mjs --root DIR [--port N] [--host ADDR] [--cert FILE --key FILE]
// Prints "serving URL" once listening. --port 0 picks a free port.
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import path from 'node:path';

const args = { port: '8080', host: '127.0.0.1' };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!args.root) {
  console.error('usage: node serve.mjs --root DIR [--port N] [--host ADDR] [--cert FILE --key FILE]');
  process.exit(2);
}
const root = path.resolve(args.root);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

function handle(req, res) {
  const headers = {
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
  };
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, headers).end();
    return;
  }
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400, headers).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.join(root, path.normalize(rel));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403, headers).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    if (path.basename(file) === 'sw.js') headers['Cache-Control'] = 'no-store';
    headers['Content-Type'] = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(file).pipe(res);
  });
}

const secure = Boolean(args.cert && args.key);
const server = secure
  ? https.createServer({ cert: fs.readFileSync(args.cert), key: fs.readFileSync(args.key) }, handle)
  : http.createServer(handle);
server.listen(Number(args.port), args.host, () => {
  const { port } = server.address();
  const shown = args.host === '0.0.0.0' || args.host === '::' ? 'localhost' : args.host;
  console.log(`serving ${secure ? 'https' : 'http'}://${shown}:${port}/ from ${root}`);
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(0));
