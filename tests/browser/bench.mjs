// The web build's figures: bundle size, time to the first painted frame, and
// the C++ core's frame time on the mode selection screen, measured inside the
// page in headless Chromium. Run by scripts/bench-web.sh.
//
//   node bench.mjs URL SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, PHONE } from './harness.mjs';

const [url, siteDir] = process.argv.slice(2);
if (!url || !siteDir) {
  console.error('usage: node bench.mjs URL SITE_DIR');
  process.exit(2);
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const pct = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// --- bundle size -------------------------------------------------------------
const groups = { wasm: [], js: [], 'html/css/manifest': [], 'art (svg)': [], 'install icons (png, not cached)': [] };
const walk = (dir, rel = '') => {
  for (const f of fs.readdirSync(dir)) {
    const full = path.join(dir, f);
    if (fs.statSync(full).isDirectory()) walk(full, `${rel}${f}/`);
    else {
      const ext = path.extname(f);
      const g = ext === '.wasm' ? 'wasm' : ext === '.js' ? 'js' : ext === '.png' ? 'install icons (png, not cached)'
        : rel.startsWith('art/') || ext === '.svg' ? 'art (svg)' : 'html/css/manifest';
      groups[g].push(full);
    }
  }
};
walk(siteDir);
console.log('bundle size (raw / gzip -9)');
let raw = 0, gz = 0;
for (const [name, files] of Object.entries(groups)) {
  let r = 0, z = 0;
  for (const f of files) {
    const b = fs.readFileSync(f);
    r += b.length;
    z += zlib.gzipSync(b, { level: 9 }).length;
  }
  console.log(`  ${name.padEnd(32)} ${kb(r).padStart(10)} ${kb(z).padStart(10)}  (${files.length} files)`);
  if (!name.startsWith('install icons')) {
    raw += r;
    gz += z;
  }
}
console.log(`  ${'bundle (what the app loads)'.padEnd(32)} ${kb(raw).padStart(10)} ${kb(gz).padStart(10)}   target < 250 KB gzip`);

// --- first frame ---------------------------------------------------------------
const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < 8; i++) {
    const ctx = await browser.newContext(PHONE);
    const page = await ctx.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.prankbox && window.prankbox.stats().soundsReady > 0, null, {
      timeout: 15000,
    });
    firsts.push(await page.evaluate(() => window.prankbox.stats()));
    await ctx.close();
  }
  const warm = firsts.slice(1);
  console.log('time from navigation to the first painted frame (localhost)');
  console.log(`  first page of a new browser     ${firsts[0].firstFrame.toFixed(0)} ms`);
  console.log(`  later pages, median of ${warm.length}       ${median(warm.map((s) => s.firstFrame)).toFixed(0)} ms   target < 300 ms`);
  console.log(`  ... with every picture loaded   ${median(warm.map((s) => s.firstCompleteFrame)).toFixed(0)} ms`);
  console.log(`  every sound synthesised by      ${median(warm.map((s) => s.soundsReady)).toFixed(0)} ms (during the splash)`);

  // --- core frame time -------------------------------------------------------
  const ctx = await browser.newContext(PHONE);
  const page = await ctx.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstFrame > 0);
  const isolated = await page.evaluate(() => window.crossOriginIsolated);
  await page.evaluate(() => window.prankbox.run('wait 3')); // past the splash
  await page.waitForFunction(() => window.prankbox.stats().loading === false, null, { timeout: 30000 });
  const start = await page.evaluate(() => window.prankbox.stats().frames);
  await page.waitForFunction((n) => window.prankbox.stats().frames >= n + 620, start, { timeout: 60000 });
  const core = (await page.evaluate(() => window.prankbox.stats().core)).sort((a, b) => a - b);
  const [modes] = await page.evaluate(() => window.prankbox.run('show Canvas/Modes'));
  await ctx.close();
  console.log(`core frame time on the mode selection screen (C++ step + draw list, ${core.length} frames)`);
  console.log(`  p50 ${pct(core, 50).toFixed(3)} ms   p99 ${pct(core, 99).toFixed(3)} ms   max ${core[core.length - 1].toFixed(3)} ms   target p99 < 1 ms`);
  console.log(`  timer: ${isolated ? 'cross-origin isolated (fine-grained)' : 'coarse (not isolated)'}; mode list shown: ${JSON.parse(modes).active}`);
} finally {
  await browser.close();
}
