// The painter in the page: an unchanged screen is not painted again, a
// change is painted in the frame that follows it, a change painted in part
// gives the same pixels as painting everything, and the bitmaps of a screen
// left behind are released.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, run, sceneLoad, shutdown, waitForEvent, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Waits until the sounds are ready and nothing has been painted for a while
// (pictures loaded, bitmaps made).
async function settled(page) {
  let last = -1;
  for (let i = 0; i < 60; i++) {
    const s = await page.evaluate(() => window.prankbox.stats());
    if (!s.loading && s.paint.painted === last) return s;
    last = s.paint.painted;
    await page.waitForTimeout(400);
  }
  throw new Error('the screen never settled');
}

// Every pixel of the canvas, as a string to compare.
const PIXELS = () => {
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 0x811c9dc5;
  for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
  return `${c.width}x${c.height}:${h >>> 0}`;
};

describe('painting only what changed', () => {
  test('an unchanged screen is not painted again; a change is painted in the next frame', async () => {
    await withApp(browser, async (app) => {
      // A still screen (the mode list has looping decorations): the time bomb, set.
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      const a = await settled(app.page);
      await app.page.waitForTimeout(500);
      const b = await app.page.evaluate(() => window.prankbox.stats());
      assert.ok(b.frames - a.frames > 10, `frames went on (${b.frames - a.frames})`);
      assert.equal(b.paint.painted, a.paint.painted, 'none of them painted');

      const changed = await app.page.evaluate((pixels) => new Promise((done) => {
        const hash = new Function(`return (${pixels})()`);
        const before = { ...window.prankbox.stats(), pixels: hash() };
        window.prankbox.run('call GamePlay.Increment'); // the countdown's value changes
        requestAnimationFrame(() => {
          const now = window.prankbox.stats();
          done({
            frames: now.frames - before.frames,
            painted: now.paint.painted - before.paint.painted,
            pixelsChanged: hash() !== before.pixels,
          });
        });
      }), PIXELS.toString());
      assert.deepEqual(changed, { frames: 1, painted: 1, pixelsChanged: true });
      assert.deepEqual(app.errors, []);
    });
  });

  test('a change painted in part gives the pixels of painting everything', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await settled(app.page);
      const before = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      // The countdown's value changes: a small part of the screen.
      await run(app.page, 'call GamePlay.Increment\nframes 1');
      await settled(app.page);
      const partly = await app.page.evaluate(PIXELS);
      const mid = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      assert.ok(mid.partial > before.partial, 'painted in part');
      // A resize paints everything anew.
      await app.page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await settled(app.page);
      const after = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      assert.ok(after.painted > mid.painted);
      assert.equal(await app.page.evaluate(PIXELS), partly);
      assert.deepEqual(app.errors, []);
    });
  });

  test('the bitmaps of a screen left behind are released', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await settled(app.page);
      await run(app.page, 'call GamePlay.OnClickScreen');
      await app.page.waitForTimeout(1200); // the blast, with its fire and smoke
      const blast = (await app.page.evaluate(() => window.prankbox.stats())).paint.bitmaps;
      await run(app.page, 'load AdTest\nframes 2');
      await settled(app.page);
      await app.page.waitForTimeout(2000);
      const later = (await app.page.evaluate(() => window.prankbox.stats())).paint.bitmaps;
      assert.ok(later.count < blast.count && later.bytes < blast.bytes, `${JSON.stringify(blast)} then ${JSON.stringify(later)}`);
      assert.ok(later.bytes <= 24 * 1024 * 1024, `within the budget: ${later.bytes}`);
      assert.deepEqual(app.errors, []);
    });
  });
});
