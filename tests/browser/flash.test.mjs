// The three-flash limit: whatever the scene asks, a full-screen flash reaches
// the canvas at full strength at most three times in any one second. The
// page's own painter paints synthetic draw lists at several display rates;
// the test reads back what reached the canvas.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, run, sceneLoad, sourceModules, waitForEvent, waitForFrames, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { if (browser) await browser.close(); });

// Paints `seconds` of frames at `hz` with the painter in `page`; frame i holds one full-screen fill of
// `color` when i is in [from, to) and i % period < width. Returns, per frame, its time and the
// luminance that reached the canvas' centre.
async function paintFrames(page, { hz, seconds, color, period, width, from = 0, to = 1e9, fullScreen = true }) {
  return page.evaluate(
    async ({ hz, seconds, color, period, width, from, to, fullScreen }) => {
      const { Painter } = await import('./src/painter.js');
      const on = (i) => i >= from && i < to && i % period < width;
      const canvas = document.createElement('canvas');
      const painter = new Painter(canvas);
      painter.resize(40, 40, 1);
      const buf = new ArrayBuffer(64);
      const i32 = new Int32Array(buf), f32 = new Float32Array(buf);
      i32[0] = 2; // fill
      i32[3] = fullScreen ? 8 : 0;
      f32.set([20, 20, 40, 40, 0, ...color, 1, 0], 4);
      const heap = { i32, f32, u8: new Uint8Array(buf) };
      const ctx = canvas.getContext('2d');
      const lin = (c) => ((c /= 255) <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      const frames = [];
      const start = 1000;
      for (let i = 0; i < Math.round(hz * seconds); i++) {
        const t = start + (i * 1000) / hz;
        painter.paint(heap, 0, on(i) ? 1 : 0, t);
        const [r, g, b] = ctx.getImageData(20, 20, 1, 1).data;
        frames.push({ t, asked: on(i), lum: 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) });
      }
      return frames;
    },
    { hz, seconds, color, period, width, from, to, fullScreen },
  );
}

const FLASH = 0.1; // a 10 % change of relative luminance

function onsets(frames) {
  const out = [];
  for (let i = 0; i < frames.length; i++)
    if (frames[i].lum >= FLASH && (i === 0 || frames[i - 1].lum < FLASH)) out.push(frames[i].t);
  return out;
}

function mostInOneSecond(times) {
  let most = 0;
  for (let i = 0; i < times.length; i++) {
    let n = 0;
    for (let j = i; j < times.length && times[j] < times[i] + 1000; j++) n++;
    most = Math.max(most, n);
  }
  return most;
}

describe('three-flash limit', () => {
  const WHITE = [1, 1, 1], RED = [1, 0, 0];
  const strobes = [
    ['white every other frame at 60 Hz', { hz: 60, seconds: 3, color: WHITE, period: 2, width: 1 }],
    ['white every other frame at 120 Hz', { hz: 120, seconds: 3, color: WHITE, period: 2, width: 1 }],
    ['white 2 on, 2 off at 90 Hz', { hz: 90, seconds: 3, color: WHITE, period: 4, width: 2 }],
    ['white every other frame at 30 Hz', { hz: 30, seconds: 3, color: WHITE, period: 2, width: 1 }],
    ['saturated red at 60 Hz', { hz: 60, seconds: 3, color: RED, period: 6, width: 3 }],
  ];
  test('a strobe reaches the screen at most 3 times a second', async () => {
    await withApp(browser, { routes: [sourceModules] }, async ({ page }) => {
      for (const [name, run] of strobes) {
        const frames = await paintFrames(page, run);
        const shown = onsets(frames);
        assert.ok(mostInOneSecond(shown) <= 3, `${name}: onsets at ${shown.map((t) => t.toFixed(0))}`);
        assert.ok(shown.length >= 3 * 2, `${name}: flashes still show, three a second`);
        const dimmed = frames.filter((f) => f.asked && f.lum < FLASH);
        assert.ok(dimmed.length > 0 && dimmed.every((f) => f.lum > 0), `${name}: the rest are drawn faintly, not skipped`);
      }
    });
  });

  const untouched = [
    ['two flashes a second', { hz: 60, seconds: 3, color: WHITE, period: 30, width: 4 }],
    ['one long flash', { hz: 60, seconds: 2, color: WHITE, period: 1, width: 1, from: 10, to: 100 }],
    ['a dark grey strobe (not a flash)', { hz: 60, seconds: 2, color: [0.25, 0.25, 0.25], period: 2, width: 1 }],
    ['a white strobe that is not full-screen', { hz: 60, seconds: 2, color: WHITE, period: 2, width: 1, fullScreen: false }],
  ];
  test('what is no strobe is painted as asked', async () => {
    await withApp(browser, { routes: [sourceModules] }, async ({ page }) => {
      for (const [name, run] of untouched) {
        const frames = await paintFrames(page, run);
        const full = frames.filter((f) => f.asked).map((f) => f.lum);
        const asked = Math.max(...full);
        assert.ok(full.every((l) => Math.abs(l - asked) < 0.01), `${name}: every asked frame at the same strength`);
        assert.ok(frames.filter((f) => !f.asked).every((f) => f.lum < 0.01), `${name}: and black between`);
      }
    });
  });
});

describe('flashes of the app', () => {
  test("the time bomb's explosion flash reaches the screen through the limit", async () => {
    await withApp(browser, async (bomb) => {
      await run(bomb.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await waitForEvent(bomb, sceneLoad('GamePlay_Timerbomb'));
      // Sample the canvas centre every displayed frame.
      await bomb.page.evaluate(() => {
        window.__bright = 0;
        const c = document.getElementById('screen');
        const x = c.getContext('2d');
        const sample = () => {
          const d = x.getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
          if (d[0] > 230 && d[1] > 230 && d[2] > 230) window.__bright++;
          requestAnimationFrame(sample);
        };
        requestAnimationFrame(sample);
      });
      const before = (await bomb.page.evaluate(() => window.prankbox.stats())).flashes;
      await run(bomb.page, 'call GamePlay.OnClickScreen'); // the blast follows half a second later
      await waitForEvent(bomb, (e) => e.ev === 'sound.oneshot' && e.clip === 'explosion', 5000);
      await bomb.page.waitForFunction((n) => window.prankbox.stats().flashes.painted > n && window.__bright > 0, before.painted);
      await waitForFrames(bomb.page, 36); // the rest of the blast's light
      const after = (await bomb.page.evaluate(() => window.prankbox.stats())).flashes;
      assert.ok(after.painted > before.painted, 'the white blast counts as a flash');
      assert.equal(after.dimmed, before.dimmed, 'one flash is well within the limit');
      assert.ok((await bomb.page.evaluate(() => window.__bright)) > 0, 'and reached the canvas white');
      assert.deepEqual(bomb.errors, []);
    });
  });
});
