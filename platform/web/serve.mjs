// A small static server for the site folder (no dependencies): the right MIME
// types (application/wasm included), revalidation on every use (so a rebuild
// shows at once and the service worker is always checked) against
// validators (an unchanged file costs a 304, not its bytes: the service
// worker's first fill reuses what the page just loaded), and cross-origin
// isolation headers (precise timers for the benchmark; everything is
// same-origin).
//
//   node serve.mjs --root DIR [--port N] [--host ADDR] [--cert FILE --key FILE]
// Prints "serving URL" once listening. --port 0 picks a free port.
//
// As a module: `await startServer({ root })` gives { url, server, counts,
// close() } once the server listens; counts holds the requests served, the
// body bytes sent and how often each path's body was sent (for the tests
// and the benchmark).
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

function handler(root, counts) {
  return (req, res) => {
    counts.requests++;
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
      // The file's size and modification time name its version.
      const tag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}"`;
      headers.ETag = tag;
      headers['Last-Modified'] = st.mtime.toUTCString();
      if ((req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      counts.bytes += st.size;
      counts.bodies.set(rel, (counts.bodies.get(rel) || 0) + 1);
      fs.createReadStream(file).pipe(res);
    });
  };
}

export function startServer({ root, port = 0, host = '127.0.0.1', cert, key }) {
  const dir = path.resolve(root);
  const counts = { requests: 0, bytes: 0, bodies: new Map() };
  const secure = Boolean(cert && key);
  const handle = handler(dir, counts);
  const server = secure
    ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) }, handle)
    : http.createServer(handle);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(Number(port), host, () => {
      const shown = host === '0.0.0.0' || host === '::' ? 'localhost' : host;
      const url = `${secure ? 'https' : 'http'}://${shown}:${server.address().port}/`;
      resolve({ url, root: dir, server, counts, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = { port: '8080', host: '127.0.0.1' };
  for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  if (!args.root) {
    console.error('usage: node serve.mjs --root DIR [--port N] [--host ADDR] [--cert FILE --key FILE]');
    process.exit(2);
  }
  const { url, root } = await startServer(args);
  console.log(`serving ${url} from ${root}`);
  for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(0));
}
