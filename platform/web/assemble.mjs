// Assembles the site folder: the page (site/), its scripts (js/), the
// compiled bundle (prankbox.js, prankbox.wasm) and the art (art/*.svg), and
// writes the service worker with a cache name from a hash of everything it
// caches. PNG icons are only fetched when the app is installed, so they are
// not cached for offline use.
//
//   node assemble.mjs --bundle DIR --art DIR --out DIR
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['bundle', 'art', 'out']) {
  if (!args[k]) {
    console.error('usage: node assemble.mjs --bundle DIR --art DIR --out DIR');
    process.exit(2);
  }
}

const out = path.resolve(args.out);
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'art'), { recursive: true });

const copy = (from, to) => fs.copyFileSync(from, path.join(out, to));
const files = (dir, ext) => fs.readdirSync(dir).filter((f) => f.endsWith(ext)).sort();

for (const f of fs.readdirSync(path.join(here, 'site')).sort()) if (f !== 'sw.js') copy(path.join(here, 'site', f), f);
for (const f of files(path.join(here, 'js'), '.js')) copy(path.join(here, 'js', f), f);
for (const f of ['prankbox.js', 'prankbox.wasm']) copy(path.join(args.bundle, f), f);
for (const f of files(args.art, '.svg')) copy(path.join(args.art, f), path.join('art', f));

const cached = [];
const walk = (dir, prefix) => {
  for (const f of fs.readdirSync(dir).sort()) {
    const full = path.join(dir, f);
    if (fs.statSync(full).isDirectory()) walk(full, `${prefix}${f}/`);
    else if (!f.endsWith('.png')) cached.push(`${prefix}${f}`);
  }
};
walk(out, '');

const hash = createHash('sha256');
for (const f of cached) hash.update(f).update('\0').update(fs.readFileSync(path.join(out, f)));
const worker = fs.readFileSync(path.join(here, 'site', 'sw.js'), 'utf8');
hash.update(worker);
const version = hash.digest('hex').slice(0, 16);

fs.writeFileSync(
  path.join(out, 'sw.js'),
  worker.replace("'%VERSION%'", JSON.stringify(version)).replace('%FILES%', JSON.stringify(['./', ...cached])),
);
console.log(`site: ${out} (${cached.length} files cached as prankbox-${version})`);
