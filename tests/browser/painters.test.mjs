// The WebGL painter (?painter=webgl) beside the 2D one: every screen the
// app lists drawn the same by both (the same frame painted by each, a
// small difference allowed for filtering), a lost WebGL context restored
// without a reload, its textures made again, and the 2D painter taking
// over where there is no WebGL or a lost context never comes back; the
// painter chosen at start from the renderer the device reports.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PAINTERS_APART_MOST, PAINTERS_MEAN_MOST, canvasVariety, compared, launch, openSubMenu, run, sceneLoad, shutdown, waitForEvent, waitForWhole, withApp,
} from './harness.mjs';
import { isSoftware } from '../../platform/web/js/painter_choice.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const WEBGL = { query: '?painter=webgl' };
// A blast may show more apart than a screen (PAINTERS_MEAN_MOST), its soft
// sprites being scaled up in one step rather than on a layer in two.
const MEAN_MOST = PAINTERS_MEAN_MOST, APART_MOST = PAINTERS_APART_MOST, BLAST_MEAN_MOST = 3, BLAST_APART_MOST = 0.02;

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

// A page script that makes the browser give no WebGL context at all.
const NO_WEBGL = `{
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
  };
}`;
// ... one whose WebGL reports `renderer` as its GPU.
const rendererIs = (renderer) => `{
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    const get = C.prototype.getParameter;
    C.prototype.getParameter = function (p) { return p === 0x9246 ? ${JSON.stringify(renderer)} : get.call(this, p); };
  }
}`;

const stats = (page) => page.evaluate(() => window.prankbox.stats());

describe('the painter chosen', () => {
  test('software renderers are told from GPUs by the name the context reports', () => {
    const cases = [
      ['ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)', true],
      ['Google SwiftShader', true],
      ['llvmpipe (LLVM 15.0.6, 256 bits)', true],
      ['Mesa OffScreen', true],
      ['Microsoft Basic Render Driver', true],
      ['Adreno (TM) 640', false],
      ['Mali-G78 MC14', false],
      ['Apple GPU', false],
      ['ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)', false],
      ['', false],
    ];
    for (const [renderer, software] of cases) assert.equal(isSoftware(renderer), software, renderer);
  });

  test('at start, from what the device offers, unless the address asks for one', async () => {
    const cases = [
      // [what the page is given, the painter, why]
      [{ init: [rendererIs('Adreno (TM) 640')] }, 'webgl', 'hardware renderer'],
      [{ init: [rendererIs('llvmpipe (LLVM 15.0.6, 256 bits)')] }, '2d', 'software renderer'],
      [{ init: [NO_WEBGL] }, '2d', 'no webgl'],
      [{ init: [NO_WEBGL], query: '?painter=webgl' }, '2d', 'no webgl'],
      [{ init: [rendererIs('llvmpipe')], query: '?painter=webgl' }, 'webgl', 'asked'],
      [{ init: [rendererIs('Adreno (TM) 640')], query: '?painter=2d' }, '2d', 'asked'],
    ];
    for (const [given, painter, why] of cases) {
      await withApp(browser, { ...given, painter: null }, async (app) => {
        const { page } = app;
        await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
        await waitForWhole(page);
        const s = await stats(page);
        const what = `${JSON.stringify(given)}`;
        assert.deepEqual([s.painter, s.painterChoice.why], [painter, why], what);
        // The screen is painted, whichever painter paints it.
        if (painter === '2d') assert.ok(await canvasVariety(page) > 3, `${what}: the screen is painted`);
        else assert.equal(s.gl.lost, false);
        // The comparison names the painter it really drew with.
        if (why === 'no webgl') {
          const c = await page.evaluate(() => window.prankbox.comparePainters());
          assert.deepEqual(c.painters, ['2d', '2d'], what);
        }
        assert.deepEqual(app.errors, [], what);
      });
    }
  });

  // [the loss, what the page then does to the context, the errors it logs]
  const losses = [
    ['a lost context that never comes back', () => {}, []],
    ['a lost context whose restore fails', () => { window.__noPrograms = true; window.__lose.restoreContext(); },
      [/the restored WebGL context could not be set up/]],
  ];
  // A program the context cannot make once the page says so (a restore that fails).
  const FAILING = `{
    const make = WebGL2RenderingContext.prototype.createProgram;
    WebGL2RenderingContext.prototype.createProgram = function () { return window.__noPrograms ? null : make.call(this); };
  }`;
  for (const [loss, then, errors] of losses) {
    test(`${loss}: the 2D painter paints the whole screen for the rest of the visit`, async () => {
      await withApp(browser, { ...WEBGL, init: [FAILING] }, async (app) => {
        const { page } = app;
        await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
        await waitForWhole(page);
        await page.evaluate(() => {
          window.__lose = document.getElementById('screen').getContext('webgl2').getExtension('WEBGL_lose_context');
          window.__lose.loseContext();
        });
        await page.waitForFunction(() => window.prankbox.stats().gl.lost);
        await page.evaluate(then);
        await page.waitForFunction(() => window.prankbox.stats().painter === '2d', null, { timeout: 15000 });
        assert.equal((await stats(page)).painterChoice.why, 'context lost');
        await page.evaluate(() => { window.__noPrograms = false; }); // WebGL again, for the comparison
        await waitForWhole(page);
        // Painted again, as the WebGL painter would paint it (compared at 2x:
        // at 3x the 2D painter's base layer and full-screen picture fill the
        // bitmaps' budget, and the two painters' bitmaps side by side push
        // each other out).
        assert.ok(await canvasVariety(page) > 3, 'the screen is painted again');
        await page.evaluate(() => window.prankbox.ratio(2));
        const c = await compared(page, 'the mode list in 2D after the loss');
        assert.deepEqual(c.painters, ['2d', 'webgl']);
        assert.ok(c.mean <= MEAN_MOST && c.apart <= APART_MOST, `${c.mean.toFixed(2)} apart on average`);
        // The new canvas takes the taps: a tile opens its sub-menu.
        await openSubMenu(app, 'mode_handgun');
        assert.equal(app.errors.length, errors.length, app.errors.join('\n'));
        errors.forEach((e, i) => assert.match(app.errors[i], e));
      });
    });
  }
});
