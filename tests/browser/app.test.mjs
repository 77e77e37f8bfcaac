// The app in a phone-sized page: start-up, the menus by real taps, and the
// test hook.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, canvasVariety, launch, ready, root, run, sceneLoad, screen, shot, shutdown, siteServer, siteUrl, tapOn, waitForEvent,
  waitForText, waitForWhole, withApp,
} from './harness.mjs';

const cspWatch = `window.__csp = [];
  document.addEventListener('securitypolicyviolation', (e) => window.__csp.push(e.violatedDirective + ' ' + e.blockedURI));`;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

describe('start-up', () => {
  test('the splash leads to the mode list, with no console error', async () => {
    const origin = new URL(await siteUrl()).origin;
    await withApp(browser, { init: [cspWatch] }, async (app) => {
      const elsewhere = [];
      app.page.on('request', (r) => {
        if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) elsewhere.push(r.url());
      });
      const splash = await waitForEvent(app, sceneLoad('Splash'));
      assert.equal(splash.f, 0, 'the first scene loads before the first frame');
      // In real time: the splash shows for its own few seconds.
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await waitForWhole(app.page);
      const sprites = (await screen(app.page)).filter((r) => r.kind === 'sprite').map((r) => r.sprite);
      for (const tile of ['mode_handgun', 'mode_timebomb', 'mode_trimmer']) assert.ok(sprites.includes(tile), tile);
      assert.ok((await canvasVariety(app.page)) > 8, 'the canvas shows a picture, not a blank');
      await shot(app.page, 'mode-list-390x844@3x.png');
      assert.deepEqual(app.errors, []);
      assert.deepEqual(await app.page.evaluate(() => window.__csp), [], 'nothing breaks the content security policy');
      assert.deepEqual(elsewhere, [], 'no request leaves the site');
    });
  });
});

describe('the launch screen', () => {
  // The core held back: the browser paints the launch screen on its own,
  // turned as the canvas is on a phone held across; taps reach the canvas;
  // the first whole frame of the core hides it.
  for (const [name, viewport] of [['upright', PHONE.viewport], ['held across', { width: 844, height: 390 }]]) {
    test(`shows the splash background before the core runs, ${name}`, async () => {
      let release;
      const held = new Promise((done) => { release = done; });
      const hold = ['**/prankbox.wasm', async (route) => { await held; await route.continue(); }];
      await withApp(browser, { context: { ...PHONE, viewport }, routes: [hold], started: false }, async ({ page }) => {
        try {
          await page.waitForFunction(() => performance.getEntriesByType('paint').some((e) => e.name === 'first-contentful-paint')
            && document.getElementById('launch').getBoundingClientRect().height > 0 && document.querySelector('.turn-hint'));
          const before = await page.evaluate(() => {
            const box = (el) => {
              const r = el.getBoundingClientRect();
              return [r.x, r.y, r.width, r.height].map(Math.round).concat(getComputedStyle(el).transform);
            };
            const launch = document.getElementById('launch'), canvas = document.getElementById('screen');
            return {
              core: !!window.prankbox,
              picture: launch.querySelector('svg') ? box(launch.querySelector('svg')) : null,
              launch: box(launch),
              canvas: box(canvas),
              tapped: document.elementFromPoint(innerWidth / 2, innerHeight / 2).id,
            };
          });
          assert.equal(before.core, false, 'the core has not started');
          assert.deepEqual(before.picture.slice(0, 4), before.launch.slice(0, 4), 'the background fills it');
          assert.deepEqual(before.launch, before.canvas, 'the launch screen lies where the canvas does');
          assert.deepEqual(before.launch.slice(0, 4), [0, 0, viewport.width, viewport.height]);
          assert.equal(before.launch[4] !== 'none', viewport.width > viewport.height, 'turned on a phone held across');
          assert.equal(before.tapped, 'screen', 'a tap goes to the canvas');
          release();
          await page.waitForFunction(() => window.prankbox && window.prankbox.stats().firstCompleteFrame > 0, null, { timeout: 15000 });
          assert.equal(await page.evaluate(() => document.getElementById('launch').hidden), true);
        } finally {
          release();
        }
      });
    });
  }
});

describe('installable and offline', () => {
  test('the manifest and its icons load, each icon compressed and the same to the eye as its source', async () => {
    await withApp(browser, async (app) => {
      const result = await app.page.evaluate(async () => {
        const href = document.querySelector('link[rel=manifest]').href;
        const m = await (await fetch(href)).json();
        const icons = [];
        for (const i of m.icons) icons.push([i.sizes, (await fetch(new URL(i.src, href))).status]);
        return { name: m.name, display: m.display, start: m.start_url, icons };
      });
      assert.equal(result.display, 'fullscreen');
      assert.ok(result.icons.some(([s]) => s === '512x512') && result.icons.some(([s]) => s === '192x192'));
      assert.deepEqual(result.icons.map(([, st]) => st), result.icons.map(() => 200));

      const sourceDir = path.join(root, 'platform/web/site');
      for (const name of fs.readdirSync(sourceDir).filter((f) => f.endsWith('.png'))) {
        const source = fs.readFileSync(path.join(sourceDir, name));
        const served = await app.page.evaluate(async ([file, b64]) => {
          const pixels = async (blob) => {
            const bmp = await createImageBitmap(blob);
            const c = new OffscreenCanvas(bmp.width, bmp.height);
            const g = c.getContext('2d');
            g.drawImage(bmp, 0, 0);
            return { w: bmp.width, h: bmp.height, data: g.getImageData(0, 0, bmp.width, bmp.height).data };
          };
          const body = await (await fetch(file)).blob();
          const a = await pixels(body);
          const b = await pixels(new Blob([Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0))]));
          let diff = 0;
          for (let i = 0; i < a.data.length; i++) diff += Math.abs(a.data[i] - b.data[i]);
          return { bytes: body.size, size: [a.w, a.h], sourceSize: [b.w, b.h], meanDiff: diff / a.data.length };
        }, [name, source.toString('base64')]);
        assert.deepEqual(served.size, served.sourceSize, name);
        assert.ok(served.bytes < source.length * 0.6, `${name}: ${served.bytes} bytes served, ${source.length} in its source`);
        assert.ok(served.meanDiff < 2, `${name}: ${served.meanDiff.toFixed(2)} of 255 apart from its source on average`);
      }
    });
  });

  test("the service worker's first fill downloads nothing the page already has", async (t) => {
    const server = await siteServer();
    if (!server) return t.skip('another server serves the site');
    const before = new Map(server.counts.bodies);
    await withApp(browser, async (app) => {
      await app.page.evaluate(() => navigator.serviceWorker.ready);
      await app.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
      // The page itself comes twice: the browser keeps a navigation apart in its cache.
      const twice = [...server.counts.bodies].filter(([f, n]) => n - (before.get(f) || 0) > 1).map(([f]) => f);
      assert.deepEqual(twice.filter((f) => f !== '/index.html'), [], 'no file sent twice in the first visit');
      assert.ok(server.counts.bodies.get('/prankbox.wasm') > (before.get('/prankbox.wasm') || 0), 'this visit was counted');
    });
  });

  test('after the first visit the app starts offline', async () => {
    await withApp(browser, async (app) => {
      await app.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
      const cacheName = await app.page.evaluate(async () => (await caches.keys()).find((k) => k.startsWith('prankbox-')));
      assert.match(cacheName, /^prankbox-[0-9a-f]{16}$/, 'a cache named after the bundle');
      await app.ctx.setOffline(true);
      await app.page.reload();
      await ready(app.page);
      app.events.length = 0;
      await run(app.page, 'wait 3');
      await waitForEvent(app, sceneLoad('ModeSelection'));
      await waitForWhole(app.page);
      const sprites = (await screen(app.page)).filter((r) => r.kind === 'sprite').length;
      assert.ok(sprites > 5 && (await canvasVariety(app.page)) > 8, 'the mode list shows, pictures included');
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('menus by touch', () => {
  test('a tile opens its sub-menu and a variant loads its scene', async () => {
    await withApp(browser, async (app) => {
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await tapOn(app.page, (r) => r.sprite === 'mode_timebomb', 'the time bomb tile');
      await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'select');
      const [menu] = await run(app.page, 'show Canvas/SubMenus/TimeBomb');
      assert.equal(menu.active, true, 'the time bomb sub-menu is open');
      const [tiles] = await run(app.page, 'show Canvas/Modes');
      assert.equal(tiles.active, false, 'the mode list is hidden');

      // The loading overlay covers the sub-menu for a moment.
      await waitForText(app.page, 'Loading', { gone: true });
      await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'C4', 'the C4 button');
      await waitForEvent(app, sceneLoad('GamePlay_Timerbomb'));
      const [picked] = await run(app.page, 'get SelectionManager.selectedNum');
      assert.equal(picked.value, 1, 'the second variant was picked');
      await waitForWhole(app.page);
      await shot(app.page, 'timebomb-scene-390x844@3x.png');
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('test hook', () => {
  test('run returns the lines a command printed, and throws on a bad one', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3');
      await waitForEvent(app, sceneLoad('ModeSelection'));
      const lines = await run(app.page, 'call SelectionManager.SelectModeType 7');
      assert.ok(lines.some((l) => l.ev === 'sound.oneshot' && l.clip === 'select'), JSON.stringify(lines));
      const [got] = await run(app.page, 'get SelectionManager._ModeName');
      assert.deepEqual([got.get, typeof got.f], ['SelectionManager._ModeName', 'number']);

      const failures = [
        ['no such command', 'unknown command "fly"'],
        ['start', 'reload the page'],
        ['call SelectionManager.Nope', 'no operation "Nope"'],
        ['wait 1\nbogus', 'line 2'],
      ];
      for (const [script, message] of failures) {
        const err = await app.page.evaluate((s) => {
          try {
            window.prankbox.run(s);
            return null;
          } catch (e) {
            return { message: e.message, lines: e.lines };
          }
        }, script === 'no such command' ? 'fly away' : script);
        assert.ok(err, `"${script}" fails`);
        assert.ok(err.message.includes(message), `"${script}": ${err.message}`);
        assert.ok(Array.isArray(err.lines));
      }
    });
  });

  test('wait fast-forwards the engine at 1/60 s per frame', async () => {
    await withApp(browser, async (app) => {
      const t0 = Date.now();
      const lines = await run(app.page, 'get SelectionManager._ModeName\nwait 2\nget SelectionManager._ModeName');
      const [first, last] = [lines[0], lines[lines.length - 1]];
      assert.equal(last.f - first.f, 120, 'two seconds are 120 frames');
      assert.ok(Math.abs(last.t - first.t - 2) < 1e-3, 'of 1/60 s each');
      assert.ok(Date.now() - t0 < 1500, 'run at once, not in real time');
    });
  });

  test('trace returns each line once, and keeps only the newest when unread', async () => {
    await withApp(browser, async (app) => {
      await app.page.evaluate(() => window.prankbox.trace());
      await run(app.page, 'wait 3');
      const first = await app.page.evaluate(() => window.prankbox.trace());
      assert.ok(first.some((l) => l.includes('"scene.load"') && l.includes('ModeSelection')));
      assert.deepEqual(await app.page.evaluate(() => window.prankbox.trace()), []);

      // Far more lines than the ring holds: the oldest are dropped and counted.
      const script = Array.from({ length: 2500 }, () => 'call SelectionManager.BackClick').join('\n');
      await app.page.evaluate((s) => window.prankbox.run(s), script);
      const lines = (await app.page.evaluate(() => window.prankbox.trace())).map((l) => JSON.parse(l));
      assert.equal(lines[0].ev, 'trace.dropped');
      assert.ok(lines[0].count > 0);
      assert.equal(lines.length - 1, 2000, 'the ring holds 2000 lines');
      const frames = lines.slice(1).map((l) => l.f);
      assert.deepEqual(frames, [...frames].sort((a, b) => a - b), 'oldest first');
    });
  });
});
