// Assembles the site folder: the page (site/), its scripts (js/), the compiled
// bundle (prankbox.js, prankbox.wasm, and synth.js, synth.wasm for the sound
// worker) and the art: the pictures compiled into drawing lists
// (art_compile.mjs) in a few packs, art/pictures.json saying where each lies
// and holding the first screen's; a picture that cannot be compiled, or that
// blurs (drawn from its file where canvases cannot blur), also as an SVG
// file; the launch screen's background goes into index.html, and its
// content security policy for the settings (site_policy.mjs). The page's
// scripts and the core's glue are joined into one minified main.js
// (esbuild; main.js.map beside it), so the page starts without fetching a
// graph of modules one level after another; the workers' modules stay
// files of their own. It writes into the sound worker the
// version of the recipes (a hash of the synthesis module: the key of the sounds
// kept on the device), and the service worker with a cache name from a hash of
// everything it caches. The PNG icons go out as palette PNGs (pngquant).
// PNG icons are only fetched when the app is installed and source maps only
// by developer tools, so neither is cached for offline use.
//
//   node assemble.mjs --bundle DIR --art DIR --out DIR
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildPacks } from './art_compile.mjs';
import { withPolicy } from './site_policy.mjs';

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

// A short hash of files of the site (names and contents) and some text.
const hashOf = (names, text = '') => {
  const h = createHash('sha256');
  for (const f of names) h.update(f).update('\0').update(fs.readFileSync(path.join(out, f)));
  return h.update(text).digest('hex').slice(0, 16);
};

// The PNG icons (drawn from icon.svg) go out as palette PNGs, a third of
// their size and the same to the eye; one the quantiser cannot keep close
// to its source (exit status 99) goes out as it is.
const copyIcon = (from, to) => {
  try {
    execFileSync('pngquant', ['--quality=70-95', '--speed=1', '--strip', '--force', '--output', path.join(out, to), from]);
  } catch (e) {
    if (e.status !== 99) throw e;
    copy(from, to);
  }
};
for (const f of fs.readdirSync(path.join(here, 'site')).sort()) {
  if (f.endsWith('.png')) copyIcon(path.join(here, 'site', f), f);
  else if (f !== 'sw.js') copy(path.join(here, 'site', f), f);
}
for (const f of ['prankbox.wasm', 'synth.js', 'synth.wasm']) copy(path.join(args.bundle, f), f);

// The modules `file` of `dir` imports, directly or not, itself first.
const imports = (dir, file) =>
  [...fs.readFileSync(path.join(dir, file), 'utf8').matchAll(/^\s*import\s[^'"]*['"]\.\/([\w.-]+\.js)['"]/gm)].map((m) => m[1]);
const graph = (dir, file, seen = []) => {
  if (seen.includes(file)) return seen;
  seen.push(file);
  for (const f of imports(dir, file)) graph(dir, f, seen);
  return seen;
};
for (const worker of ['sound_worker.js', 'art_worker.js']) {
  for (const f of graph(path.join(here, 'js'), worker)) copy(path.join(here, 'js', f), f);
}

// The page's scripts with the core's glue beside them, joined into main.js.
const staged = path.join(out, '.src');
fs.mkdirSync(staged);
for (const f of files(path.join(here, 'js'), '.js')) fs.copyFileSync(path.join(here, 'js', f), path.join(staged, f));
fs.copyFileSync(path.join(args.bundle, 'prankbox.js'), path.join(staged, 'prankbox.js'));
execFileSync('esbuild', [path.join(staged, 'main.js'), '--bundle', '--format=esm', '--minify', '--sourcemap',
  '--log-level=warning', `--outfile=${path.join(out, 'main.js')}`], { stdio: 'inherit' });
fs.rmSync(staged, { recursive: true });
// The first screen's drawing lists come with the index, so that its first
// frame waits for no pack.
const FIRST_SCREEN = ['bg_menu', 'splash_logo', 'loading_ring'];
const svgs = files(args.art, '.svg').map((f) => ({ name: f.replace(/\.svg$/, ''), text: fs.readFileSync(path.join(args.art, f), 'utf8') }));
const packs = buildPacks(svgs.filter((p) => !FIRST_SCREEN.includes(p.name)));
const first = buildPacks(svgs.filter((p) => FIRST_SCREEN.includes(p.name)));
for (const [file, text] of packs.files) fs.writeFileSync(path.join(out, 'art', file), text);
fs.writeFileSync(path.join(out, 'art', 'pictures.json'), JSON.stringify({ places: packs.index, first: first.pictures }));
const asFiles = new Set([...packs.blurred, ...first.blurred, ...packs.skipped.map(([n]) => n), ...first.skipped.map(([n]) => n)]);
for (const name of asFiles) copy(path.join(args.art, `${name}.svg`), path.join('art', `${name}.svg`));
for (const [name, why] of [...packs.skipped, ...first.skipped]) console.log(`art: ${name}.svg is drawn from its file (${why})`);

// The launch screen (site/index.html) shows the splash's background, put
// into the page itself (its ids prefixed): as an image file the browser
// would build it as a document of its own on the page's thread, before the
// app's code runs (8 ms on a slow phone).
const LAUNCH = 'bg_menu';
const launchSvg = fs.readFileSync(path.join(args.art, `${LAUNCH}.svg`), 'utf8').trim()
  .replace(/\bid="([^"]+)"/g, 'id="launch-$1"').replace(/url\(#([^)]+)\)/g, 'url(#launch-$1)');
const index = path.join(out, 'index.html');
const slot = '<div id="launch" aria-hidden="true"></div>';
const page = fs.readFileSync(index, 'utf8');
if (!page.includes(slot)) throw new Error(`index.html has no ${slot}`);
// Its content security policy allows the ad network's and GA4's origins
// only where settings.json configures them (site_policy.mjs).
let settings = {};
try {
  settings = JSON.parse(fs.readFileSync(path.join(out, 'settings.json'), 'utf8')) || {};
} catch (e) {
  console.warn(`site: settings.json is not readable JSON (${e.message}); the page's policy allows our origin only`);
}
fs.writeFileSync(index, withPolicy(page.replace(slot, `<div id="launch" aria-hidden="true">${launchSvg}</div>`), settings));

const worker = path.join(out, 'sound_worker.js');
fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace("'%SOUNDS_VERSION%'", JSON.stringify(hashOf(['synth.js', 'synth.wasm']))));

// The offline copy: every file but the source maps and the install icons
// (the browser keeps those itself); the tab's icon is the page's own.
const TAB_ICON = 'icon-48.png';
const cached = [];
const walk = (dir, prefix) => {
  for (const f of fs.readdirSync(dir).sort()) {
    const full = path.join(dir, f);
    if (fs.statSync(full).isDirectory()) walk(full, `${prefix}${f}/`);
    else if (f === TAB_ICON || (!f.endsWith('.png') && !f.endsWith('.map'))) cached.push(`${prefix}${f}`);
  }
};
walk(out, '');

const serviceWorker = fs.readFileSync(path.join(here, 'site', 'sw.js'), 'utf8');
const version = hashOf(cached, serviceWorker);

fs.writeFileSync(
  path.join(out, 'sw.js'),
  serviceWorker.replace("'%VERSION%'", JSON.stringify(version)).replace('%FILES%', JSON.stringify(['./', ...cached])),
);
console.log(`site: ${out} (${cached.length} files cached as prankbox-${version})`);
