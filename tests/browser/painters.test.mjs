// The WebGL painter (?painter=webgl) beside the 2D one: every screen the
// app lists drawn the same by both (the same frame painted by each, a
// small difference allowed for filtering), and a lost WebGL context
// restored without a reload, its textures made again.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, run, sceneLoad, shutdown, waitForEvent, waitForFrames, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const WEBGL = { query: '?painter=webgl' };
// The mean difference (of 255) and the share of pixels far apart a screen
// may show; a blast more, its soft sprites being scaled up in one step
// rather than on a layer in two.
const MEAN_MOST = 1.5, APART_MOST = 0.002, BLAST_MEAN_MOST = 3, BLAST_APART_MOST = 0.02;

// The screen painted by both painters once both have every bitmap.
async function compared(page, what) {
  for (let tries = 0; tries < 20; tries++) {
    const c = await page.evaluate(() => window.prankbox.comparePainters());
    if (c.whole) return c;
    await waitForFrames(page, 9); // the bitmaps still missing are made meanwhile
  }
  throw new Error(`${what}: the painters never had every bitmap`);
}

describe('the WebGL painter', () => {
  test('paints every listed screen as the 2D painter does', async (t) => {
    await withApp(browser, WEBGL, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      assert.equal((await page.evaluate(() => window.prankbox.stats())).painter, 'webgl');
      const addresses = await page.evaluate(() => window.prankbox.routes());
      const far = [];
      let worst = { mean: 0 };
      for (const address of addresses) {
        await run(page, `open "${address}"\nwait 1.5`);
        const c = await compared(page, address || 'the mode list');
        if (c.mean > worst.mean) worst = { ...c, address };
        if (c.mean > MEAN_MOST || c.apart > APART_MOST) far.push(`${address}: ${c.mean.toFixed(2)} apart on average, ${(c.apart * 100).toFixed(2)} % of pixels far apart, within ${c.box}`);
      }
      // A blast, the dearest screen the soft sprites make.
      await run(page, 'open time-bomb/dynamite\nwait 1\ncall GamePlay.Decrement\ncall GamePlay.DoExplode\nwait 0.3');
      const blast = await compared(page, 'a blast');
      if (blast.mean > BLAST_MEAN_MOST || blast.apart > BLAST_APART_MOST) far.push(`a blast: ${blast.mean.toFixed(2)} apart, ${(blast.apart * 100).toFixed(2)} % far apart`);
      t.diagnostic(`${addresses.length} screens; the most apart ${worst.address || 'the mode list'} (${worst.mean.toFixed(2)} of 255 on average); a blast ${blast.mean.toFixed(2)}`);
      assert.deepEqual(far, []);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a lost context is restored without a reload: its textures made again and the screen painted again', async () => {
    await withApp(browser, WEBGL, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await page.waitForFunction(() => window.prankbox.stats().paint.whole);
      const before = (await page.evaluate(() => window.prankbox.stats())).gl;
      await page.evaluate(() => {
        window.__lose = document.getElementById('screen').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.__lose.loseContext();
      });
      await page.waitForFunction(() => window.prankbox.stats().gl.lost);
      // Frames go on while the context is away.
      const frames = (await page.evaluate(() => window.prankbox.stats())).frames;
      await page.waitForFunction((n) => window.prankbox.stats().frames > n + 10, frames);
      await page.evaluate(() => window.__lose.restoreContext());
      await page.waitForFunction(() => !window.prankbox.stats().gl.lost);
      // Its pictures uploaded again, the screen painted whole again.
      await page.waitForFunction((n) => {
        const s = window.prankbox.stats();
        return s.gl.uploads > n + 10 && s.paint.whole;
      }, before.uploads);
      assert.equal((await page.evaluate(() => window.prankbox.stats())).gl.restores, 1);
      // What the restored context shows is what the 2D painter paints.
      const c = await compared(page, 'the mode list after the restore');
      assert.ok(c.mean <= MEAN_MOST && c.apart <= APART_MOST, `${c.mean.toFixed(2)} apart on average after the restore`);
      assert.deepEqual(app.errors, []);
    });
  });
});
