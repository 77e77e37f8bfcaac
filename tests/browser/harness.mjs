// Shared set-up of the browser tests: headless Chromium through
// playwright-core (the system's browser, no download), a phone-sized page of
// the app, and helpers over the page's test hook (window.prankbox).
//
// Each test process serves the site itself (the same static server as
// `make run`, in process, on a free port); PRANKBOX_URL points the tests at
// another server instead.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../platform/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = path.join(root, 'build/web/site');
export const artifacts = path.join(root, 'build/web/artifacts');

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
}

// Serves a built folder on a free port; resolves once it listens, with
// { url, counts, close() } (serve.mjs). The server never keeps the process
// alive on its own.
export async function serve(dir) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`no page in ${dir}: run scripts/build-web.sh`);
  const server = await startServer({ root: dir });
  server.server.unref();
  return server;
}

let server = null;

// The site's address: the one given, or a server of our own on a free port.
export async function siteUrl() {
  if (process.env.PRANKBOX_URL) return process.env.PRANKBOX_URL;
  return (await siteServer()).url;
}

// Our own server of the site (its counts), or null when PRANKBOX_URL names another.
export async function siteServer() {
  if (process.env.PRANKBOX_URL) return null;
  if (!server) server = serve(site);
  return server;
}

// The browser's own rule by default: sound starts only after a gesture.
// `autoplay: true` lets it start at once (a test that says why beside it).
export async function launch({ autoplay = false } = {}) {
  const args = ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}

export async function shutdown(browser) {
  if (browser) await browser.close();
  if (server) {
    const s = server;
    server = null;
    await (await s).close();
  }
}

// Keeps the app's canvas in the pages of `ctx` at `ratio` ('device' or a
// number) whatever its frames cost, so that a loaded machine does not change
// the pictures under a test (a test about the resolution lets it go with
// prankbox.ratio('auto')).
export async function holdRatio(ctx, ratio = 'device') {
  await ctx.addInitScript((r) => { window.prankboxOptions = { ...window.prankboxOptions, ratio: r }; }, ratio);
}

// A page of the app in a new context. `init`: scripts run before the page's
// own (stubs of browser APIs); `context`: the context's options (a phone
// unless given); `routes`: [pattern, handler] pairs for ctx.route;
// `started`: false opens the page without waiting for the core's first
// frame; `query`: the page address's query (as '?painter=webgl', which
// wins over `painter`); `painter`: '2d' (the default, whatever the device
// offers, so that the tests read the canvas the same everywhere), 'webgl',
// or null for the page's own choice. The canvas stays at the device's
// ratio (holdRatio). Collects console errors and uncaught errors.
export async function openApp(browser, { init = [], context = PHONE, routes = [], started = true, query = '', painter = '2d' } = {}) {
  const ctx = await browser.newContext(context);
  for (const [pattern, handler] of routes) await ctx.route(pattern, handler);
  await holdRatio(ctx);
  if (painter) await ctx.addInitScript((p) => { window.prankboxOptions = { ...window.prankboxOptions, painter: p }; }, painter);
  for (const script of init) await ctx.addInitScript(script);
  const page = await ctx.newPage();
  const app = { ctx, page, errors: [], logs: [], events: [] };
  page.on('console', (m) => {
    app.logs.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') app.errors.push(m.text());
  });
  page.on('pageerror', (e) => app.errors.push(`uncaught: ${e.message}`));
  await page.goto(`${await siteUrl()}${query}`);
  if (started) await ready(page);
  return app;
}

// A route (for openApp's `routes`) serving the page's modules as they are
// in the source tree under src/, for a test that builds one of them in the
// page: the site has them joined into main.js.
export const sourceModules = ['**/src/*.js', (route) => route.fulfill({
  path: path.join(root, 'platform/web/js', path.basename(new URL(route.request().url()).pathname)),
  contentType: 'text/javascript',
})];

// Opens the app (openApp's options), runs `fn(app)` and closes the app's
// context, whatever happens; returns what `fn` returns.
export async function withApp(browser, options, fn) {
  if (typeof options === 'function') [options, fn] = [{}, options];
  const app = await openApp(browser, options);
  try {
    return await fn(app);
  } finally {
    await app.ctx.close();
  }
}

export async function ready(page) {
  await page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstFrame > 0, null, {
    timeout: 15000,
  });
}

// Runs scenario commands through the hook; returns the printed lines, parsed.
export async function run(page, script) {
  const lines = await page.evaluate((s) => window.prankbox.run(s), script);
  return lines.map((l) => JSON.parse(l));
}

// Collects trace events into app.events until `pred(event)` holds for one
// of them; returns that event.
export async function waitForEvent(app, pred, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const lines = await app.page.evaluate(() => window.prankbox.trace());
    for (const l of lines) app.events.push(JSON.parse(l));
    const hit = app.events.find(pred);
    if (hit) return hit;
    if (Date.now() > end) {
      const seen = app.events.map((e) => e.ev + (e.name ? `:${e.name}` : '')).join(', ');
      throw new Error(`timed out waiting for a trace event; saw ${seen}`);
    }
    await waitForFrames(app.page, 3); // events come with the core's steps, one a frame
  }
}

// Waits until the app has run `n` more frames (it steps the core and
// paints once in each animation frame; its own count, so that a test's
// hooks on requestAnimationFrame see none of the harness's): time for what
// a step starts to reach the screen, counted in frames rather than
// wall-clock time (a frame is at least a 60th of a second of the app's
// time, however loaded the machine).
export async function waitForFrames(page, n = 1, timeout = Math.max(15000, n * 200)) {
  const frames = () => window.prankbox.stats().frames;
  const to = (await page.evaluate(frames)) + n;
  await page.waitForFunction((k) => window.prankbox.stats().frames >= k, to, { polling: 10, timeout });
}

// Waits until the last painted frame showed every picture whole (none
// still waiting for its bitmap): what a screenshot or a pixel check needs.
export async function waitForWhole(page, timeout = 10000) {
  await page.waitForFunction(() => window.prankbox.stats().paint.whole, null, { timeout });
}

// Waits until the screen shows a text record `text` (`prefix`: one that
// starts with it), or with `gone`, until none does.
export async function waitForText(page, text, { prefix = false, gone = false, timeout = 6000 } = {}) {
  await page.waitForFunction(([t, p, g]) => g !== window.prankbox.screen()
    .some((r) => r.kind === 'text' && (p ? r.text.startsWith(t) : r.text === t)), [text, prefix, gone], { timeout });
}

// Waits until the screen shows sprite `sprite`, or with `gone`, until it does not.
export async function waitForSprite(page, sprite, { gone = false, timeout = 6000 } = {}) {
  await page.waitForFunction(([s, g]) => g !== window.prankbox.screen().some((r) => r.sprite === s), [sprite, gone], { timeout });
}

export const sceneLoad = (name) => (e) => e.ev === 'scene.load' && e.name === name;


// An init script that records the length of every sound Web Audio starts,
// in window.__started (seconds).
export const countAudioStarts = `window.__started = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    if (this.buffer && this.buffer.length > 1) window.__started.push(this.buffer.duration);
    return start.apply(this, a);
  };`;

// How many pixels of the label reading `text` (in its box, a line height
// taller) have its colour, as painted now and as painting everything anew
// (after a resize) paints them: they differ when a change was painted
// short and the old text shows through. Its colour alone is counted, so
// that what moves behind it does not count.
export async function labelPixels(page, text) {
  await waitForText(page, text);
  await waitForFrames(page, 3);
  const label = (await screen(page)).find((r) => r.kind === 'text' && r.text === text);
  const count = () => page.evaluate((r) => {
    const c = document.getElementById('screen');
    const k = c.width / c.getBoundingClientRect().width;
    const x = Math.max(0, Math.floor((r.x - r.w / 2) * k)), y = Math.max(0, Math.floor((r.y - r.h) * k));
    const d = c.getContext('2d').getImageData(x, y, Math.ceil(r.w * k), Math.ceil(2 * r.h * k)).data;
    const [cr, cg, cb] = r.color.map((v) => v * 255);
    let n = 0;
    for (let i = 0; i < d.length; i += 4)
      if (Math.abs(d[i] - cr) < 40 && Math.abs(d[i + 1] - cg) < 40 && Math.abs(d[i + 2] - cb) < 40) n++;
    return n;
  }, label);
  const now = await count();
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await waitForFrames(page, 3);
  await waitForWhole(page);
  return { now, whole: await count() };
}

// Whether two records of screen() (centre and size, CSS px) overlap by more
// than half a pixel each way.
export const overlap = (a, b) =>
  Math.min(a.x + a.w / 2, b.x + b.w / 2) - Math.max(a.x - a.w / 2, b.x - b.w / 2) > 0.5 &&
  Math.min(a.y + a.h / 2, b.y + b.h / 2) - Math.max(a.y - a.h / 2, b.y - b.h / 2) > 0.5;

// The draw list now, as plain records (CSS pixels, origin top-left).
export async function screen(page) {
  return page.evaluate(() => window.prankbox.screen());
}

// Taps the centre of the first record matching `pred`, with a real touch.
export async function tapOn(page, pred, what) {
  const rec = (await screen(page)).find(pred);
  if (!rec) throw new Error(`nothing on screen is ${what}`);
  await page.touchscreen.tap(rec.x, rec.y);
  return rec;
}

// From the hub's mode list, by real taps: opens the sub-menu of `tile` (a
// tile's sprite) and waits until its loading overlay has gone.
export async function openSubMenu(app, tile) {
  await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
  await tapOn(app.page, (r) => r.sprite === tile, tile);
  // The sub-menu opens (with its select sound) under the loading overlay; wait for it to go.
  await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'select');
  await waitForText(app.page, 'Loading', { gone: true });
}

// From the mode list, by real taps: a mode's tile, then one of its variants;
// resolves once the variant's scene has loaded.
export async function pickVariant(app, tile, variant, scene) {
  await openSubMenu(app, tile);
  await tapOn(app.page, (r) => r.kind === 'text' && r.text === variant, variant);
  await waitForEvent(app, sceneLoad(scene));
  await waitForFrames(app.page, 9); // its starts run and its controls settle
}

// A finger that goes down at (x, y) and stays until the returned function
// lifts it (a real touch, through the browser's input pipeline).
export async function touchHold(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

export async function shot(page, name) {
  fs.mkdirSync(artifacts, { recursive: true });
  const file = path.join(artifacts, name);
  await page.screenshot({ path: file });
  return file;
}

// The painters a test of what the screen shows runs with, each in turn.
export const PAINTERS = ['2d', 'webgl'];
// The mean difference (of 255) and the share of pixels far apart
// (painter_check.js) the two painters' pictures of a screen may show at 3x;
// at any ratio, pixels far apart as many as this many canvas rows (a
// rectangle's edge inside a pixel is blended by the 2D canvas, whole by a
// quad: a row at the inner edge of each banner strip).
export const PAINTERS_MEAN_MOST = 1.5, PAINTERS_APART_MOST = 0.002, PAINTERS_ROWS_MOST = 5;

// The screen painted by both painters (prankbox.comparePainters()) once
// both have every bitmap.
export async function compared(page, what) {
  for (let tries = 0; tries < 20; tries++) {
    const c = await page.evaluate(() => window.prankbox.comparePainters());
    if (c.whole) return c;
    await waitForFrames(page, 9); // the bitmaps still missing are made meanwhile
  }
  throw new Error(`${what}: the painters never had every bitmap`);
}

// What is wrong with the two painters' pictures of the screen now: a line,
// or none when they agree.
export async function paintersApart(page, what) {
  const c = await compared(page, what);
  if (c.mean <= PAINTERS_MEAN_MOST && c.rows <= PAINTERS_ROWS_MOST) return [];
  return [`${what}: the painters ${c.mean.toFixed(2)} apart on average, ${(c.apart * 100).toFixed(2)} % of pixels far apart, within ${c.box}`];
}

// How varied the canvas is: the number of distinct colours in a coarse grid
// of samples (a blank or single-colour screen gives 1).
export async function canvasVariety(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const x = c.getContext('2d');
    const seen = new Set();
    for (let gy = 0; gy < 24; gy++)
      for (let gx = 0; gx < 12; gx++) {
        const d = x.getImageData(Math.floor(((gx + 0.5) * c.width) / 12), Math.floor(((gy + 0.5) * c.height) / 24), 1, 1).data;
        seen.add(`${d[0] >> 4},${d[1] >> 4},${d[2] >> 4}`);
      }
    return seen.size;
  });
}
