// The app as a new user meets it, in three browser engines (Chromium,
// WebKit, Firefox: engines/drivers.mjs), under each one's own autoplay and
// activation rules: it loads with no script error, the splash leads to the
// mode list, a tile opens its sub-menu, a gun opened by its address is heard
// from the first tap, a gun screen is painted whole (as the other painter
// paints it), the time bomb blows, the saber's first press is heard,
// the service worker controls the page, a setting survives a reload, back
// leaves a mode screen, and sharing copies the link. Prints the engine x
// check table at the end. PRANKBOX_SITE names another built site folder to
// check instead of build/web/site.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { PAINTERS_MEAN_MOST, PAINTERS_ROWS_MOST, serve, site } from './harness.mjs';
import { ENGINES } from './engines/drivers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The site with the probe loaded before the app's own code.
function probedSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pb-engines-'));
  fs.cpSync(process.env.PRANKBOX_SITE || site, dir, { recursive: true });
  fs.copyFileSync(path.join(here, 'engines/probe.js'), path.join(dir, 'probe.js'));
  const index = path.join(dir, 'index.html');
  const html = fs.readFileSync(index, 'utf8');
  assert.ok(html.includes('<script type="module"'), 'the page loads its module');
  fs.writeFileSync(index, html.replace('<script type="module"', '<script src="probe.js"></script>\n<script type="module"'));
  return dir;
}

let server, siteDir;
before(async () => {
  siteDir = probedSite();
  server = await serve(siteDir);
});
after(async () => {
  if (server) await server.close();
  if (siteDir) fs.rmSync(siteDir, { recursive: true, force: true });
  console.log(`\n${table()}`);
});

const results = new Map(); // engine -> Map(check -> 'ok' | 'FAIL')
function table() {
  const checks = [...new Set([...results.values()].flatMap((m) => [...m.keys()]))];
  const engines = [...results.keys()];
  const rows = checks.map((c) => `| ${c} | ${engines.map((e) => results.get(e).get(c) || '-').join(' | ')} |`);
  return [`| check | ${engines.join(' | ')} |`, `|---|${engines.map(() => '---').join('|')}|`, ...rows].join('\n');
}

// ---- helpers over a driver --------------------------------------------------

async function waitFor(d, fn, args = [], ms = 10000, what = fn) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await d.evaluate(fn, ...args).catch(() => null);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

async function waitEvent(d, pred, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const lines = await d.evaluate(() => window.prankbox.trace());
    for (const l of lines) d.events.push(JSON.parse(l));
    const hit = d.events.find(pred);
    if (hit) return hit;
    if (Date.now() > end) throw new Error(`timed out waiting for a trace event; saw ${d.events.map((e) => e.ev).join(', ')}`);
    await sleep(100);
  }
}
const sceneLoad = (name) => (e) => e.ev === 'scene.load' && e.name === name;
const oneShot = (clip) => (e) => e.ev === 'sound.oneshot' && e.clip === clip;

const run = (d, script) => d.evaluate((s) => window.prankbox.run(s).map((l) => JSON.parse(l)), script);
const screenNow = (d) => d.evaluate(() => window.prankbox.screen());
const size = (d) => d.evaluate(() => ({ w: innerWidth, h: innerHeight }));

async function tapOn(d, pred, what) {
  const rec = (await screenNow(d)).find(pred);
  if (!rec) throw new Error(`nothing on screen is ${what}`);
  await d.tap(rec.x, rec.y);
}

// A new document at `address`: no gesture in it has unlocked anything yet.
async function fresh(d, address = '') {
  if (d.fresh) await d.fresh();
  await d.goto('about:blank');
  await d.goto(`${server.url}${address ? `#/${address}` : ''}`);
  await waitFor(d, () => window.prankbox && window.prankbox.stats().firstFrame > 0, [], 20000, 'the first frame');
  d.events = [];
}

const errors = (d) => d.evaluate(() => window.__probe.errors);
const starts = (d) => d.evaluate(() => window.__probe.starts);
const soundsIn = (d) => waitFor(d, () => !window.prankbox.stats().loading, [], 20000, 'the sounds');

// ---- the checks, in order ---------------------------------------------------

const CHECKS = [
  ['loads with no script error or unhandled rejection', async (d) => {
    await fresh(d);
    await sleep(1000);
    assert.deepEqual(await errors(d), []);
  }],
  ['splash, then the mode list', async (d) => {
    await waitEvent(d, sceneLoad('Splash'));
    await waitEvent(d, sceneLoad('ModeSelection'), 15000);
  }],
  ["a tile's sub-menu", async (d) => {
    await run(d, 'wait 1');
    await tapOn(d, (r) => r.sprite === 'mode_handgun', 'the hand gun tile');
    await waitEvent(d, oneShot('select'));
    await waitFor(d, () => window.prankbox.screen().some((r) => r.kind === 'text' && r.text === 'Revolver'), [], 6000, 'Revolver');
  }],
  ['a gun at its address: the first tap starts a sound', async (d) => {
    await fresh(d, 'hand-guns/revolver');
    await soundsIn(d);
    await waitEvent(d, sceneLoad('Game'));
    await run(d, 'wait 0.5');
    const before = await starts(d);
    const { w, h } = await size(d);
    await d.tap(w / 2, h * 0.47);
    await waitFor(d, (n) => window.__probe.starts > n, [before], 3000, 'a sound source');
  }],
  ['a gun screen painted whole, by whichever painter the engine gets', async (d) => {
    await fresh(d, 'hand-guns/pistol');
    await waitEvent(d, sceneLoad('Game'));
    const c = await waitFor(d, () => {
      const c = window.prankbox.stats().paint.whole && window.prankbox.comparePainters();
      return c && c.whole && c;
    }, [], 10000, 'both painters with every picture');
    const apart = `${c.painters[0]} beside ${c.painters[1]}: ${c.mean.toFixed(2)} apart on average, ${c.rows.toFixed(1)} rows far apart`;
    assert.ok(c.mean <= PAINTERS_MEAN_MOST && c.rows <= PAINTERS_ROWS_MOST, apart);
  }],
  ["the time bomb's blast", async (d) => {
    await fresh(d, 'time-bomb/dynamite');
    await waitEvent(d, sceneLoad('GamePlay_Timerbomb'));
    await run(d, 'wait 0.5');
    await tapOn(d, (r) => r.sprite === 'icon_play', 'the play button');
    await waitEvent(d, (e) => e.ev === 'channel.start' && e.channel === 'timerCountDown');
    await run(d, 'wait 3.6');
    await waitEvent(d, oneShot('explosion'), 3000);
  }],
  ["the saber's first press is heard", async (d) => {
    await fresh(d, 'light-saber/blue-saber');
    await soundsIn(d);
    await waitEvent(d, sceneLoad('LightSaberScene'));
    await run(d, 'wait 0.5');
    const { w, h } = await size(d);
    const before = await starts(d);
    await d.press(w / 2, h / 2);
    try {
      await waitEvent(d, oneShot('laser'), 3000);
      await waitFor(d, (n) => window.__probe.starts > n, [before], 1500, 'a sound source while held');
    } finally {
      await d.release();
    }
  }],
  ['the service worker controls the page', async (d) => {
    await waitFor(d, () => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true), [], 15000, 'the worker');
    await d.reload();
    await waitFor(d, () => !!(navigator.serviceWorker && navigator.serviceWorker.controller), [], 10000, 'a controller');
  }],
  ['a setting survives a reload', async (d) => {
    await waitFor(d, () => window.prankbox && window.prankbox.stats().firstFrame > 0, [], 20000, 'the first frame');
    await run(d, 'prefs set FireModeValue 2');
    await d.reload();
    await waitFor(d, () => window.prankbox && window.prankbox.stats().firstFrame > 0, [], 20000, 'the first frame');
    const [dump] = await run(d, 'prefs dump');
    assert.equal(dump.prefs.FireModeValue, 2);
    await run(d, 'prefs set FireModeValue 0');
  }],
  ['back from a mode screen', async (d) => {
    // Reached by taps, as a user does: history entries a page adds with no
    // gesture since may be skipped by a browser's back.
    await fresh(d);
    await waitEvent(d, sceneLoad('ModeSelection'), 15000);
    await run(d, 'wait 1');
    await tapOn(d, (r) => r.sprite === 'mode_timebomb', 'the time bomb tile');
    await waitFor(d, () => window.prankbox.screen().some((r) => r.kind === 'text' && r.text === 'Dynamite'), [], 6000, 'Dynamite');
    await waitFor(d, () => !window.prankbox.screen().some((r) => r.kind === 'text' && r.text === 'Loading'), [], 6000, 'the overlay gone');
    await tapOn(d, (r) => r.kind === 'text' && r.text === 'Dynamite', 'Dynamite');
    await waitEvent(d, sceneLoad('GamePlay_Timerbomb'));
    await waitFor(d, () => location.hash === '#/time-bomb/dynamite', [], 5000, 'the bomb\'s address');
    await d.back();
    await waitFor(d, () => location.hash === '#/time-bomb', [], 5000, 'the sub-menu\'s address');
  }],
  ['share or copy shows "Link copied"', async (d) => {
    await fresh(d, 'rifles/carbine');
    await waitFor(d, () => window.prankbox.screen().some((r) => r.kind === 'control' && r.name === 'Share'), [], 10000,
      'the share control');
    await run(d, 'wait 0.5');
    await tapOn(d, (r) => r.kind === 'control' && r.name === 'Share', 'the share control');
    const shown = await waitFor(d, () => {
      const el = document.getElementById('notice');
      return el && !el.hidden && el.textContent;
    }, [], 3000, 'the notice');
    assert.equal(shown, 'Link copied');
  }],
  ['no script error all along', async (d) => {
    assert.deepEqual(await errors(d), []);
  }],
];

for (const [engine, open] of Object.entries(ENGINES)) {
  describe(engine, () => {
    let d = null;
    const marks = new Map();
    results.set(engine, marks);
    before(async () => {
      d = await open();
      d.events = [];
    });
    after(async () => { if (d) await d.close(); });
    for (const [name, check] of CHECKS) {
      test(name, async () => {
        marks.set(name, 'FAIL');
        assert.ok(d, `${engine} did not start`);
        await check(d);
        marks.set(name, 'ok');
      });
    }
  });
}
