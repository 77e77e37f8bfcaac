// The site's size by kind of file: raw, gzipped at level 9 and with brotli
// at its highest quality (what a static host that compresses would send),
// and the two totals set against their goals: the offline copy (every file
// the service worker keeps) and every file but the source maps. Returns
// the two totals gzipped, in bytes.
//
//   node bundle_size.mjs SITE_DIR      (bench.mjs prints it too)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const PAGE = 'page (html, css, manifest, icon)';
const ICONS = 'install icons (png, not cached)';
const MAPS = 'source maps (not cached)';

function groupOf(rel) {
  const ext = path.extname(rel), f = path.basename(rel);
  if (ext === '.wasm') return 'wasm';
  if (ext === '.js') return 'js';
  if (f === 'icon-48.png') return PAGE;
  if (ext === '.png') return ICONS;
  if (ext === '.map') return MAPS;
  return rel.startsWith('art/') || ext === '.svg' ? 'art' : PAGE;
}

export function printBundleSize(siteDir) {
  const groups = new Map(['wasm', 'js', PAGE, 'art', ICONS, MAPS].map((g) => [g, { files: 0, raw: 0, gz: 0, br: 0 }]));
  const walk = (dir, rel = '') => {
    for (const f of fs.readdirSync(dir)) {
      const full = path.join(dir, f);
      if (fs.statSync(full).isDirectory()) walk(full, `${rel}${f}/`);
      else {
        const b = fs.readFileSync(full), g = groups.get(groupOf(`${rel}${f}`));
        g.files++;
        g.raw += b.length;
        g.gz += zlib.gzipSync(b, { level: 9 }).length;
        g.br += zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
      }
    }
  };
  walk(siteDir);
  const row = (name, s, note = '') =>
    console.log(`  ${name.padEnd(32)} ${kb(s.raw).padStart(10)} ${kb(s.gz).padStart(10)} ${kb(s.br).padStart(10)}  ${note}`);
  const sum = (keep) => [...groups].filter(([n]) => keep(n)).reduce((a, [, g]) => ({ raw: a.raw + g.raw, gz: a.gz + g.gz, br: a.br + g.br }), { raw: 0, gz: 0, br: 0 });
  console.log(`bundle size ${'raw'.padStart(31)} ${'gzip -9'.padStart(10)} ${'brotli 11'.padStart(10)}`);
  for (const [name, g] of groups) row(name, g, `(${g.files} files)`);
  const cached = sum((n) => !n.endsWith('not cached)')), every = sum((n) => n !== MAPS);
  row('bundle (what the app loads)', cached, 'target < 250 KB gzip');
  row('every file but source maps', every, 'target < 300 KB gzip');
  return { gz: cached.gz, everyGz: every.gz };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (!process.argv[2]) {
    console.error('usage: node bundle_size.mjs SITE_DIR');
    process.exit(2);
  }
  printBundleSize(process.argv[2]);
}
