// Every screen at every size, as a finger meets it: no control under an ad
// banner or outside the screen, and every touch area at least 44 CSS pixels
// both ways. The screens come from the app itself: every address (each
// sub-menu and variant of the mode list), every other scene, and the states
// that show more controls (an open settings panel, a blast's reload, a
// full-screen ad). Each size with each painter, one screenshot of each in
// build/web/artifacts/; with WebGL, its picture of the last screen is
// checked against the 2D painter's.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PAINTERS, launch, paintersApart, run, sceneLoad, screen, shot, shutdown, waitForEvent, waitForFrames, waitForWhole, withApp,
} from './harness.mjs';

const SIZES = [[320, 568], [360, 640], [390, 844], [412, 915], [820, 1180], [844, 390], [915, 412]];
const MIN_TOUCH = 44;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const overlap = (a, b) =>
  Math.min(a.x + a.w / 2, b.x + b.w / 2) - Math.max(a.x - a.w / 2, b.x - b.w / 2) > 0.5 &&
  Math.min(a.y + a.h / 2, b.y + b.h / 2) - Math.max(a.y - a.h / 2, b.y - b.h / 2) > 0.5;

// The smallest touch area met at this size, for the test's diagnostics.
let smallest = null;

// What is wrong with the screen now, one line per fault.
async function faults(page, where, [width, height]) {
  const items = await screen(page);
  const banners = items.filter((r) => r.kind === 'banner');
  const controls = items.filter((r) => r.kind === 'control');
  const out = [];
  for (const name of ['AdBannerTop', 'AdBannerBottom'])
    if (!banners.some((b) => b.name === name)) out.push(`${where}: no ${name} on screen (nothing to check against)`);
  if (!controls.length) out.push(`${where}: no control on screen`);
  for (const c of controls) {
    const what = `${where}: ${c.path}`;
    if (c.fullScreen) continue; // a press area over the whole screen
    if (c.x - c.w / 2 < -0.5 || c.y - c.h / 2 < -0.5 || c.x + c.w / 2 > width + 0.5 || c.y + c.h / 2 > height + 0.5)
      out.push(`${what} reaches outside the screen (${[c.x, c.y, c.w, c.h].map(Math.round)})`);
    for (const b of banners) if (overlap(c, b)) out.push(`${what} lies under ${b.name}`);
    // A control under an open panel cannot be reached: nothing to measure.
    if (c.reachable && (c.touch[0] < MIN_TOUCH || c.touch[1] < MIN_TOUCH))
      out.push(`${what} catches only ${c.touch.map(Math.round).join(' x ')} px`);
    const least = Math.min(...c.touch);
    if (c.reachable && (!smallest || least < smallest.least)) smallest = { least, what, touch: c.touch };
  }
  return out;
}

// Lets the screen settle: overlays go, tweens end, the banners come.
const settle = (page) => run(page, 'wait 2.5');

describe('every screen at every size', () => {
  for (const painter of PAINTERS) for (const size of SIZES) {
    const [width, height] = size;
    test(`${width} x ${height}, painted with ${painter}`, async (t) => {
      smallest = null;
      const context = { viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
      await withApp(browser, { context, painter }, async (app) => {
        const { page } = app;
        await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
        await settle(page);
        const found = await faults(page, 'the mode list', size);

        if (width > height) {
          // A portrait app on a phone held across: upright with the phone, not a column.
          const fit = await page.evaluate(() => window.prankbox.fit());
          assert.notEqual(fit.turn, 0, 'the canvas is turned to stay upright');
        }

        const addresses = await page.evaluate(() => window.prankbox.routes());
        assert.ok(addresses.length > 20, `the app lists its addresses (${addresses.length})`);
        const visited = new Set(['Splash', 'ModeSelection']);
        for (const address of addresses) {
          const lines = await run(page, `open "${address}"`);
          for (const l of lines) if (l.ev === 'scene.load') visited.add(l.name);
          await settle(page);
          for (const l of await run(page, 'frames 1')) if (l.ev === 'scene.load') visited.add(l.name);
          found.push(...(await faults(page, address || 'the mode list', size)));
          const settings = (await screen(page)).find((r) => r.kind === 'control' && r.name === 'SettingsButton');
          if (settings) {
            await run(page, 'click SettingsButton\nframes 2');
            found.push(...(await faults(page, `${address} (settings open)`, size)));
            await run(page, 'back\nframes 2');
          }
        }

        // The screens no address opens.
        const scenes = await page.evaluate(() => window.prankbox.scenes());
        for (const name of scenes.filter((s) => !visited.has(s))) {
          await run(page, `load ${name}`);
          await settle(page);
          found.push(...(await faults(page, `scene ${name}`, size)));
        }

        // More controls: a blast's reload, a full-screen ad's close.
        await run(page, 'open time-bomb/dynamite\nwait 1\ncall GamePlay.Decrement\ncall GamePlay.DoExplode\nwait 2');
        found.push(...(await faults(page, 'time-bomb/dynamite (exploded)', size)));
        await run(page, 'call AdsManager.ShowInterstitial\nframes 2');
        found.push(...(await faults(page, 'a full-screen ad', size)));
        await run(page, 'click AdClose\nopen time-bomb/dynamite\nwait 1.5');

        await waitForFrames(page, 2); // the display catches up with the fast-forward
        await waitForWhole(page);
        await shot(page, `layout-${width}x${height}${painter === '2d' ? '' : `-${painter}`}.png`);
        if (painter !== '2d') found.push(...(await paintersApart(page, 'time-bomb/dynamite')));
        const fit = await page.evaluate(() => window.prankbox.fit());
        const strip = (await screen(page)).find((r) => r.kind === 'banner' && r.name === 'AdBannerTop');
        t.diagnostic(`app screen ${fit.width} x ${fit.height} (turned ${fit.turn}), banner strips ` +
          `${Math.round(Math.min(strip.w, strip.h))} px, smallest touch area ` +
          `${smallest.touch.map(Math.round).join(' x ')} px (${smallest.what})`);
        assert.deepEqual(found, []);
        assert.deepEqual(app.errors, []);
      });
    });
  }
});
