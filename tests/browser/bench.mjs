// The web build's figures, measured in headless Chromium at a phone's size
// (390 x 844 CSS px at 3x), each at full speed and with the CPU slowed four
// times (DevTools' throttle, a stand-in for a low-end phone), side by side
// with an empty page of the same compiler and flags (platform/web/empty).
// Run by scripts/bench-web.sh; docs/performance.md explains the figures.
//
//   node bench.mjs SITE_DIR EMPTY_DIR [--runs N] [--seconds S] [--rates 1,4]
//                  [--only start,modes,held,explosion,pixels,tour,visit,table] [--ratio auto|device|N]
//                  [--painter 2d|webgl|auto] [--painters 2d,webgl]
//
// The app's canvas follows what its frames cost (--ratio auto, as for a
// user: painted at a lower ratio where frames run long); --ratio device or
// a number keeps it at that ratio. Each figure says the ratio it ended at.
// --painter webgl measures the page painting with WebGL (?painter=webgl);
// auto, with the painter the page chooses for the device. --only table
// prints the figures that compare the painters as one table, a column for
// each of --painters beside the empty page's, each the median of --runs runs.
//
// A frame is timed in the page from the start of its animation frame to the
// end of its rendering (a message posted from the frame runs right after
// it); a frame "over 20 ms" is one that began more than 20 ms after the one
// before it (the display missed a refresh: the frame, or a task between
// frames, held the main thread).
import { execFile } from 'node:child_process';
import { printBundleSize } from './bundle_size.mjs';
import { holdRatio, launch, PHONE, serve } from './harness.mjs';

const positional = [];
const opts = { runs: '9', seconds: '10', rates: '1,4', only: 'start,modes,held,explosion,pixels,tour,visit', ratio: 'auto', painter: '2d', painters: '2d,webgl' };
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a.startsWith('--')) opts[a.slice(2)] = process.argv[++i];
  else positional.push(a);
}
const [siteDir, emptyDir] = positional;
if (!siteDir || !emptyDir) {
  console.error('usage: node bench.mjs SITE_DIR EMPTY_DIR [--runs N] [--seconds S] [--rates 1,4] [--only PARTS] [--ratio R]');
  process.exit(2);
}
opts.runs = Number(opts.runs);
opts.seconds = Number(opts.seconds);
const RATES = opts.rates.split(',').map(Number);
const only = new Set(opts.only.split(','));
const LATE_MS = 20;

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const mib = (n) => `${(n / 1048576).toFixed(1)} MiB`;
const ms = (n) => `${n.toFixed(n < 10 ? 1 : 0)} ms`;
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))] : NaN;
};
const median = (xs) => pct(xs, 50);

// --- what the page records -----------------------------------------------------

// Every frame as [start, work] pairs in window.__probe (performance.now() ms).
const FRAME_PROBE = `(() => {
  const frames = [];
  const ch = new MessageChannel();
  ch.port1.onmessage = (e) => frames.push(e.data, performance.now() - e.data);
  const tick = () => { requestAnimationFrame(tick); ch.port2.postMessage(performance.now()); };
  requestAnimationFrame(tick);
  window.__probe = frames;
})();`;

// The pixels every frame paints (the destination area of every drawImage and
// fillRect, on any canvas), as [frame start, pixels] pairs in window.__pixels.
const PIXEL_PROBE = `(() => {
  let px = 0;
  const wrap = (P) => {
    if (!P) return;
    const area = (c, w, h) => { const m = c.getTransform(); return Math.abs(w * h * (m.a * m.d - m.b * m.c)); };
    const draw = P.drawImage, fill = P.fillRect;
    P.drawImage = function (img, ...a) {
      const [w, h] = a.length === 2 ? [img.width, img.height] : a.length === 4 ? [a[2], a[3]] : [a[6], a[7]];
      px += area(this, w, h);
      return draw.call(this, img, ...a);
    };
    P.fillRect = function (x, y, w, h) { px += area(this, w, h); return fill.call(this, x, y, w, h); };
  };
  wrap(window.CanvasRenderingContext2D && CanvasRenderingContext2D.prototype);
  wrap(window.OffscreenCanvasRenderingContext2D && OffscreenCanvasRenderingContext2D.prototype);
  const frames = [];
  let last = 0;
  const tick = (t) => { requestAnimationFrame(tick); frames.push(last, px); px = 0; last = performance.now(); };
  requestAnimationFrame(tick);
  window.__pixels = frames;
})();`;

// --- pages ------------------------------------------------------------------------

let browser;

// A page at `url`; `waitUntil: 'commit'` returns as soon as it is on its
// way (a start is then read with peek() alone, below).
async function open(url, { rate = 1, init = [], ctx = null, waitUntil = 'load' } = {}) {
  const own = !ctx;
  ctx = ctx || (await browser.newContext(PHONE));
  for (const s of [FRAME_PROBE, ...init]) await ctx.addInitScript(s);
  if (opts.ratio !== 'auto') await holdRatio(ctx, opts.ratio);
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(url, { waitUntil });
  return { ctx, page, cdp, close: () => (own ? ctx.close() : page.close()) };
}

// The value of a JavaScript expression in the page, read over the DevTools
// protocol alone: Playwright's own calls first install a helper script in
// each new document, which holds the page's main thread for about 25 ms at
// 4x, inside the start being measured (and before an empty page's first
// frame). undefined where the expression throws.
async function peek(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return r.exceptionDetails || !r.result ? undefined : r.result.value;
}

// Waits until `expression` is true in the page (read with peek), and
// returns its value.
async function until(cdp, expression, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await peek(cdp, expression);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
    await new Promise((done) => setTimeout(done, 20));
  }
}

// Waits until the page's clock has passed `ms`.
const untilTime = (cdp, ms) => until(cdp, `performance.now() >= ${ms}`);

const appStats = (page) => page.evaluate(() => window.prankbox.stats());
const frames = async (page, from = 0, to = Infinity) => {
  const flat = await page.evaluate(() => window.__probe.slice());
  const out = [];
  for (let i = 0; i + 1 < flat.length; i += 2) if (flat[i] >= from && flat[i] < to) out.push({ start: flat[i], work: flat[i + 1] });
  return out;
};

// Frame figures of a run of consecutive frames.
function frameFigures(list) {
  const gaps = [];
  for (let i = 1; i < list.length; i++) gaps.push(list[i].start - list[i - 1].start);
  const span = list.length > 1 ? list[list.length - 1].start - list[0].start : 0;
  const late = gaps.filter((g) => g > LATE_MS);
  return {
    p50: pct(list.map((f) => f.work), 50),
    p99: pct(list.map((f) => f.work), 99),
    fps: span > 0 ? (1000 * (list.length - 1)) / span : 0,
    late: late.length,
    lateSpan: span,
    longest: gaps.length ? Math.max(...gaps) : 0,
  };
}

// Waits for the app's start: the mode list shown and every sound ready
// (read with peek: nothing of the benchmark's runs in the page meanwhile).
async function started(cdp, timeout = 60000) {
  const end = Date.now() + timeout;
  let modes = 0;
  for (;;) {
    const seen = await peek(cdp, `(() => {
      const lines = window.prankbox ? window.prankbox.trace() : [];
      return lines.some((l) => l.includes('"scene.load"') && l.includes('ModeSelection')) ? performance.now() : 0;
    })()`);
    if (seen && !modes) modes = seen;
    const s = await peek(cdp, 'window.prankbox ? window.prankbox.stats() : null');
    if (modes && s && s.soundsReady > 0) return { modes, stats: s };
    if (Date.now() > end) throw new Error('the app did not start');
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function swReady(page) {
  await page.evaluate(() =>
    Promise.race([navigator.serviceWorker ? navigator.serviceWorker.ready : null, new Promise((d) => setTimeout(d, 10000))]));
}

// --- measurements -----------------------------------------------------------------

// The first painted frame of a page opened in a browser just started, as a
// phone's first launch of the app: what the browser sets up on first use
// (the sound output's service among others) is not ready yet.
async function newBrowserStart(url, rate, hook) {
  const own = await launch();
  try {
    const { cdp } = await open(url, { rate, ctx: await own.newContext(PHONE), waitUntil: 'commit' });
    return await until(cdp, `window.${hook} && window.${hook}.stats().firstFrame`);
  } finally {
    await own.close();
  }
}

async function startUp(site, empty, rate) {
  const cold = [], warm = [], blank = [], fresh = [], freshBlank = [], moving = [];
  // The frames from the first painted one until the mode list and the
  // sounds are ready (and half a second more). Everything up to the end
  // is read with peek().
  const start = async ({ page, cdp }) => {
    const { modes, stats } = await started(cdp);
    const end = Math.max(modes, stats.soundsReady) + 500;
    await untilTime(cdp, end);
    const f = frameFigures(await frames(page, stats.firstFrame, end));
    return { ...stats, late: f.late, longest: f.longest, span: end - stats.firstFrame, ratio: (await appStats(page)).ratio };
  };
  for (let i = 0; i < opts.runs; i++) {
    const a = await open(site.url, { rate, waitUntil: 'commit' });
    cold.push(await start(a));
    await swReady(a.page);
    await a.page.waitForTimeout(300); // the kept sounds written
    await a.page.reload({ waitUntil: 'commit' });
    warm.push(await start(a));
    await a.close();

    const e = await open(empty.url, { rate, waitUntil: 'commit' });
    blank.push(await until(e.cdp, 'window.empty && window.empty.stats().firstFrame > 0 && window.empty.stats().firstPaint > 0 && window.empty.stats()'));
    await e.close();

    // The empty page painting a strip of its canvas each frame for as long
    // as the app's start took: the long frames such a canvas costs the browser.
    const m = await open(`${empty.url}?paint`, { rate, waitUntil: 'commit' });
    const from = await until(m.cdp, 'window.empty && window.empty.stats().firstFrame');
    const to = from + cold[cold.length - 1].span;
    await untilTime(m.cdp, to);
    moving.push(frameFigures(await frames(m.page, from, to)));
    await m.close();

    fresh.push(await newBrowserStart(site.url, rate, 'prankbox'));
    freshBlank.push(await newBrowserStart(empty.url, rate, 'empty'));
  }
  return { cold, warm, blank, fresh, freshBlank, moving };
}

async function steady(url, rate, prepare) {
  const p = await open(url, { rate });
  await prepare(p.page);
  const t0 = await p.page.evaluate(() => performance.now());
  await p.page.waitForTimeout(opts.seconds * 1000);
  const f = frameFigures(await frames(p.page, t0));
  const stats = await p.page.evaluate(() => (window.prankbox ? window.prankbox.stats() : null));
  f.core = stats && stats.core;
  f.paint = stats && stats.paintMs;
  f.ratio = stats && stats.ratio;
  await p.close();
  return f;
}

const toModeList = async (page) => {
  await page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstFrame > 0);
  await page.evaluate(() => window.prankbox.run('wait 3'));
  await page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 60000 });
  await page.waitForTimeout(1500); // pictures loaded, start-up work done
};

// Screens held as a user holds them: [name, the script that opens the
// screen, whether a finger then stays on the middle of the screen (the
// trigger of a gun in automatic fire, a gadget's button)].
const HELD = [
  // Automatic fire (fire mode 2), the first shot's hint already seen.
  ['minigun held', 'prefs set FirstTimeFire 1\nprefs set FireModeValue 2\nopen "heavy-weapons/minigun"\nwait 1', true],
  ['taser held', 'open "taser/black-taser"\nwait 1', true],
  ['gun range title', 'load Title\nwait 2', false],
];
const holding = (script, finger) => async (page) => {
  await toModeList(page);
  await page.evaluate((s) => window.prankbox.run(s), script);
  await page.waitForTimeout(1000); // its pictures made
  if (!finger) return;
  const cdp = await page.context().newCDPSession(page);
  const { width, height } = PHONE.viewport;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: width / 2, y: height / 2 }] });
};

// The bytes the page's scripts allocate a frame on the mode list, from the
// heap profiler's samples over three seconds (steady play should allocate
// next to nothing).
async function allocation(url, rate) {
  const p = await open(url, { rate });
  await toModeList(p.page);
  await p.cdp.send('HeapProfiler.enable');
  const from = (await appStats(p.page)).frames;
  await p.cdp.send('HeapProfiler.startSampling',
    { samplingInterval: 64, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
  await p.page.waitForTimeout(3000);
  const { profile } = await p.cdp.send('HeapProfiler.stopSampling');
  const frames = (await appStats(p.page)).frames - from;
  let bytes = 0;
  const walk = (n) => { bytes += n.selfSize; n.children.forEach(walk); };
  walk(profile.head);
  await p.close();
  return bytes / Math.max(1, frames);
}

const toTimeBomb = async (page) => {
  await toModeList(page);
  await page.evaluate(() => window.prankbox.run('load GamePlay_Timerbomb\nframes 2'));
  await page.waitForTimeout(1500);
};

// Sets the grenade's fuse off on the time bomb screen; resolves, in page
// time, when the blast shows and when it gives way to the cracked screen.
const blast = (page) =>
  page.evaluate(() => new Promise((done) => {
    let boom = 0;
    window.prankbox.trace();
    window.prankbox.run('call GamePlay.OnClickScreen');
    const look = () => {
      const now = performance.now();
      for (const l of window.prankbox.trace()) {
        if (l.includes('"sound.oneshot"') && l.includes('"explosion"')) boom = now;
        if (boom && l.includes('"sound.oneshot"') && l.includes('"crack"')) return done({ boom, end: now });
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));

async function explosion(url, rate, blasts = 3) {
  const p = await open(url, { rate });
  await toTimeBomb(p.page);
  const all = [];
  // The bitmaps of pictures made while the first blast plays (here, in the
  // art workers, from SVG files): art that was not ready before it.
  const made = async () => (await appStats(p.page)).paint.made;
  const before = await made();
  let during = null;
  for (let i = 0; i < blasts; i++) {
    const { boom, end } = await blast(p.page);
    if (!during) during = await made();
    const list = await frames(p.page, 0, end);
    const first = list.findLastIndex((f) => f.start <= boom);
    all.push({ ...frameFigures(list.slice(Math.max(0, first))), ratio: (await appStats(p.page)).ratio });
    await p.page.evaluate(() => window.prankbox.run('call GamePlay.Reload'));
    await p.page.waitForTimeout(700);
  }
  await p.close();
  const pick = (k) => median(all.map((f) => f[k]));
  return {
    p50: pick('p50'), p99: pick('p99'), fps: pick('fps'), late: all.reduce((n, f) => n + f.late, 0), ratios: all.map((f) => f.ratio),
    madeInBlast: Object.fromEntries(Object.keys(before).map((k) => [k, during[k] - before[k]])),
  };
}

async function blastPixels(url) {
  const p = await open(url, { init: [PIXEL_PROBE] });
  await toTimeBomb(p.page);
  const { boom, end } = await blast(p.page);
  const flat = await p.page.evaluate(() => window.__pixels.slice());
  const px = [];
  for (let i = 0; i + 1 < flat.length; i += 2) if (flat[i] >= boom - 17 && flat[i] < end) px.push(flat[i + 1]);
  const canvas = await p.page.evaluate(() => { const c = document.getElementById('screen'); return c.width * c.height; });
  await p.close();
  return { median: median(px), max: Math.max(...px), screen: canvas };
}

const TOUR = ['ModeSelection', 'Game', 'GamePlay_Timerbomb', 'LightSaberScene', 'SciFiGun', 'TeaserScene', 'TrimmerScene',
  'Scene7', 'AdTest', 'ModeSelection'];

async function bitmapTour(url) {
  const p = await open(url);
  // What the painter holds (its own count: the art workers' bitmaps too).
  const held = async () => (await appStats(p.page)).paint.bitmaps;
  await toModeList(p.page);
  let peak = { count: 0, bytes: 0 };
  for (const scene of TOUR) {
    await p.page.evaluate((s) => window.prankbox.run(`load ${s}\nframes 2`), scene);
    await p.page.waitForTimeout(800);
    if (scene === 'GamePlay_Timerbomb') {
      await blast(p.page);
      await p.page.waitForTimeout(300);
    }
    const now = await held();
    if (now.bytes > peak.bytes) peak = now;
  }
  await p.page.waitForTimeout(2000);
  const last = await held();
  const { ratio } = await appStats(p.page);
  await p.close();
  return { last, peak, ratio };
}

async function firstVisit(site) {
  const ctx = await browser.newContext(PHONE);
  const page = await ctx.newPage();
  const before = { ...site.counts };
  await page.goto(site.url);
  await page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstFrame > 0);
  await swReady(page);
  await page.waitForTimeout(2000);
  const sent = { requests: site.counts.requests - before.requests, bytes: site.counts.bytes - before.bytes };
  await ctx.close();
  return sent;
}

// The shot's sound after a tap at `rate` (bench-tap.mjs, run on `site`):
// the event's timeStamp to the sound's start, p50 in ms.
function tapToSound(site, rate, painter) {
  return new Promise((done, fail) => {
    execFile(process.execPath, ['bench-tap.mjs', '40', '--rate', `${rate}`, '--painter', painter],
      { env: { ...process.env, PRANKBOX_URL: site.url.split('?')[0] } }, (e, out) => {
        const m = /event timeStamp\s+->\s+source\.start\s+p50 ([\d.]+) ms/.exec(out || '');
        if (e || !m) fail(e || new Error(`bench-tap gave no figure: ${out}`));
        else done(Number(m[1]));
      });
  });
}

// One run of the table's figures for the app painted by `painter` (the
// empty page's where `url` is its).
async function tableRun(url, painter) {
  const held = (name, rate) => steady(url, rate, holding(HELD.find((h) => h[0] === name)[1], true));
  const per10s = (f) => Math.round((f.late * 10000) / (opts.seconds * 1000));
  if (!painter) {
    const [one, four] = [await steady(url, 1, (pg) => pg.waitForTimeout(1500)), await steady(url, 4, (pg) => pg.waitForTimeout(1500))];
    return { p99: [one.p99], late: [per10s(four)] };
  }
  const [taser, minigun] = [await held('taser held', 1), await held('minigun held', 1)];
  const title = await steady(url, 1, holding(HELD.find((h) => h[0] === 'gun range title')[1], false));
  const blast1 = await explosion(url, 1), blast4 = await explosion(url, 4);
  const [minigun4, taser4] = [await held('minigun held', 4), await held('taser held', 4)];
  return {
    p99: [taser.p99, minigun.p99, title.p99, blast1.p99],
    late: [per10s(minigun4), blast4.late, per10s(taser4)],
    ratio: [taser.ratio, minigun.ratio],
    tap: [await tapToSound({ url }, 4, painter)],
    art: [blast4.madeInBlast.here + blast4.madeInBlast.worker + blast4.madeInBlast.files],
  };
}

// The figures that compare the painters, as a markdown table: medians of
// --runs runs, the runs' spread in brackets where they differ.
async function reportTable(site, empty, bundle) {
  const base = site.url.split('?')[0];
  const painters = opts.painters.split(',');
  const runs = Object.fromEntries([...painters, 'empty'].map((p) => [p, []]));
  for (let i = 0; i < opts.runs; i++) {
    for (const p of painters) runs[p].push(await tableRun(`${base}?painter=${p}`, p));
    runs.empty.push(await tableRun(empty.url, null));
    console.error(`table: run ${i + 1} of ${opts.runs} done`);
  }
  const figure = (p, key, unit) => {
    const list = runs[p];
    if (!list[0][key]) return '';
    return list[0][key].map((_, k) => {
      const xs = list.map((r) => r[key][k]);
      const v = (x) => (typeof x === 'number' ? (unit === 'ms' ? ms(x).replace(' ms', '') : `${x}`) : `${x}`);
      const spread = xs.every((x) => x === xs[0]) ? '' : ` (${xs.map(v).join(', ')})`;
      return `${v(typeof xs[0] === 'number' ? median(xs) : xs[0])}${spread}`;
    }).join(' / ') + (unit === 'ms' ? ' ms' : '');
  };
  const rows = [
    ['main-thread work per frame p99, 1×: taser held / minigun held / title / blast', 'p99', 'ms'],
    ['frames over 20 ms at 4×: minigun held, per 10 s / time bomb, in 3 blasts / taser held, per 10 s', 'late', ''],
    ['canvas resolution at the end of a held taser / minigun, 1×', 'ratio', ''],
    ['pointer event → sound start at 4× (`event.timeStamp` to `start`), p50', 'tap', 'ms'],
    ['first blast at 4×: pictures drawn while it plays', 'art', ''],
  ];
  console.log(`\n| Figure (median of ${opts.runs} runs) | ${painters.map((p) => (p === '2d' ? '2D canvas' : p === 'webgl' ? 'WebGL' : p)).join(' | ')} | Empty page |`);
  console.log(`|---|${painters.map(() => '---|').join('')}---|`);
  for (const [name, key, unit] of rows)
    console.log(`| ${name} | ${painters.map((p) => figure(p, key, unit)).join(' | ')} | ${key === 'ratio' ? PHONE.deviceScaleFactor : figure('empty', key, unit)} |`);
  console.log(`| offline bundle gzipped / every file but source maps | ${painters.map(() => `${kb(bundle.gz)} / ${kb(bundle.everyGz)}`).join(' | ')} | |`);
}

// --- report ----------------------------------------------------------------------

// The canvas ratios of several runs, as "3" or "3, 2, 2".
const ratios = (list) => (list.every((r) => r === list[0]) ? `${list[0]}` : list.join(', '));

const framesLine = (f, seconds) =>
  `p50 ${ms(f.p50)}  p99 ${ms(f.p99)}  ${f.fps.toFixed(1)} fps  ${Math.round((f.late * 10000) / Math.max(1, seconds * 1000))} over ${LATE_MS} ms per 10 s (longest gap ${ms(f.longest)})`;

async function reportStart(site, empty, rate) {
  const s = await startUp(site, empty, rate);
  const first = median(s.cold.map((c) => c.firstFrame)), blank = median(s.blank.map((c) => c.firstFrame));
  console.log(`first painted frame        ${ms(first)} (empty page ${ms(blank)}: ${(first / blank).toFixed(2)}x)`);
  const fcp = median(s.cold.map((c) => c.firstPaint)), blankFcp = median(s.blank.map((c) => c.firstPaint));
  const fresh = median(s.fresh), freshBlank = median(s.freshBlank);
  console.log(`  in a browser just started ${ms(fresh)} (empty page ${ms(freshBlank)}: ${(fresh / freshBlank).toFixed(2)}x)`);
  console.log(`first contentful paint     ${ms(fcp)} (empty page ${ms(blankFcp)}: ${(fcp / blankFcp).toFixed(2)}x; the app's launch screen)`);
  console.log(`first whole screen         ${ms(median(s.cold.map((c) => c.firstCompleteFrame)))} (the core's frame with every picture of the splash)`);
  console.log(`  warm start               ${ms(median(s.warm.map((c) => c.firstFrame)))}`);
  const late = s.cold.map((c) => c.late);
  console.log(`frames over ${LATE_MS} ms in start  ${median(late)} (longest gap ${ms(median(s.cold.map((c) => c.longest)))}; worst run ${Math.max(...late)}; ratio at the end ${ratios(s.cold.map((c) => c.ratio))})`);
  console.log(`  warm start               ${median(s.warm.map((c) => c.late))} (longest gap ${ms(median(s.warm.map((c) => c.longest)))}; ratio at the end ${ratios(s.warm.map((c) => c.ratio))})`);
  console.log(`  a canvas in motion       ${median(s.moving.map((f) => f.late))} (longest gap ${ms(median(s.moving.map((f) => f.longest)))}; the empty page painting a strip each frame for as long: the browser's own)`);
  console.log(`sounds ready               cold ${ms(median(s.cold.map((c) => c.soundsReady)))}, warm ${ms(median(s.warm.map((c) => c.soundsReady)))}`);
  const synth = s.cold.map((c) => c.synth || { ms: 0, longest: 0 });
  console.log(`  main-thread synthesis    ${ms(median(synth.map((x) => x.ms)))} in all, longest step ${ms(median(synth.map((x) => x.longest)))}`);
  const worker = s.cold.map((c) => (c.sounds ? c.sounds.workerMs : 0));
  if (Math.max(...worker) > 0) console.log(`  in the sound worker      ${ms(median(worker))} of synthesis`);
}

async function reportModes(site, empty, rate) {
  const modes = await steady(site.url, rate, toModeList);
  const idle = await steady(empty.url, rate, (pg) => pg.waitForTimeout(1500));
  console.log(`mode list                  ${framesLine(modes, opts.seconds)}  (ratio ${modes.ratio})`);
  const share = (xs) => `p50 ${pct(xs, 50).toFixed(3)} ms  p99 ${pct(xs, 99).toFixed(3)} ms`;
  console.log(`  the core's share         ${share(modes.core)} (C++ step and draw list)`);
  if (modes.paint) console.log(`  the painter's calls      ${share(modes.paint)}`);
  console.log(`  script allocation        ${kb(await allocation(site.url, rate))} a frame (sampled by the heap profiler over 3 s)`);
  console.log(`empty page                 ${framesLine(idle, opts.seconds)}`);
}

async function reportHeld(site, rate) {
  for (const [name, script, finger] of HELD) {
    const f = await steady(site.url, rate, holding(script, finger));
    console.log(`${name.padEnd(26)} ${framesLine(f, opts.seconds)}  (ratio at the end ${f.ratio})`);
  }
}

async function reportExplosion(site, rate) {
  const e = await explosion(site.url, rate);
  console.log(`time bomb explosion        p50 ${ms(e.p50)}  p99 ${ms(e.p99)}  ${e.fps.toFixed(1)} fps  (${e.late} frames over ${LATE_MS} ms in 3 blasts; ratio after each ${ratios(e.ratios)})`);
  const m = e.madeInBlast;
  console.log(`  pictures made in the first blast  ${m.here} here, ${m.worker} in the art workers, ${m.files} from files (goal: none, its art made before the blast)`);
}

if (only.has('start') && !only.has('table')) printBundleSize(siteDir);
const bundle = only.has('table') ? printBundleSize(siteDir) : null;
const site = await serve(siteDir);
if (opts.painter !== 'auto') site.url = `${site.url}?painter=${opts.painter}`;
const empty = await serve(emptyDir);
browser = await launch();
try {
  const isolated = await (async () => {
    const p = await open(site.url);
    const v = await p.page.evaluate(() => window.crossOriginIsolated);
    await p.close();
    return v;
  })();
  const chosen = await (async () => {
    const p = await open(site.url);
    await p.page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstFrame > 0);
    const s = await appStats(p.page);
    await p.close();
    return s;
  })();
  const why = chosen.painterChoice; // (a build from before the choice tells none)
  console.log(`painter: ${chosen.painter} (${opts.painter}${why ? `: ${why.why}; renderer ${why.renderer || 'not asked'}` : ''})`);
  console.log(`timer: ${isolated ? 'cross-origin isolated (fine-grained)' : 'coarse (not isolated)'}; ${opts.runs} cold starts per figure, medians`);

  if (only.has('table')) await reportTable(site, empty, bundle);
  for (const rate of RATES) {
    if (only.size === 1 && only.has('table')) break;
    console.log(`\n== CPU ${rate}x`);
    if (only.has('start')) await reportStart(site, empty, rate);
    if (only.has('modes')) await reportModes(site, empty, rate);
    if (only.has('held')) await reportHeld(site, rate);
    if (only.has('explosion')) await reportExplosion(site, rate);
  }

  if (['pixels', 'tour', 'visit'].some((k) => only.has(k))) console.log('\n== CPU 1x, once');
  if (only.has('pixels')) {
    const px = await blastPixels(site.url);
    console.log(`explosion pixels per frame median ${(px.median / 1e6).toFixed(1)} Mpx, most ${(px.max / 1e6).toFixed(1)} Mpx (the screen is ${(px.screen / 1e6).toFixed(1)} Mpx)`);
  }
  if (only.has('tour')) {
    const tour = await bitmapTour(site.url);
    console.log(`painter bitmaps after a tour of every screen ${tour.last.count}, ${mib(tour.last.bytes)} (most during it ${mib(tour.peak.bytes)}; ratio at the end ${tour.ratio})`);
  }
  if (only.has('visit')) {
    const visit = await firstVisit(site);
    console.log(`first visit                ${kb(visit.bytes)} sent in ${visit.requests} requests`);
  }
} finally {
  await browser.close();
}
