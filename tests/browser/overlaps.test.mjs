// What a user reads is never under something else, reached by real taps on a
// phone and a small phone: a locked gun's row names it once, the sub-menus'
// back control keeps clear of the heading, and the shooting screen's
// hide-controls control keeps clear of the target picture, which lies whole
// on screen and clear of the banners on every screen shape.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, launch, openSubMenu, overlap, sceneLoad, screen, shutdown, tapOn, waitForEvent, waitForSprite, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const SIZES = [PHONE, { ...PHONE, viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 },
  { ...PHONE, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 }];

// The target picture of the range's backdrop (768 x 960): its paper and post.
const TARGET = { x: 384, y: 186, w: 100, h: 218 };
const PAPER = { x: 384, y: 186, w: 99, h: 136 };
function inBackdrop(backdrop, r) {
  const k = backdrop.w / 768;
  return { x: backdrop.x + (r.x - 384) * k, y: backdrop.y + (r.y - 480) * k, w: r.w * k, h: r.h * k };
}

describe('nothing covers what a user reads', () => {
  for (const context of SIZES) {
    const { width, height } = context.viewport;
    test(`${width} x ${height}`, async () => {
      await withApp(browser, { context }, async (app) => {
        await openSubMenu(app, 'mode_handgun');
        let items = await screen(app.page);
        const texts = items.filter((r) => r.kind === 'text');
        assert.equal(texts.filter((r) => r.text.includes('Desert Eagle')).length, 1,
          `the locked gun is named once: ${JSON.stringify(texts.map((r) => r.text))}`);
        const heading = texts.find((r) => r.text === 'Choose your prank');
        const back = items.find((r) => r.kind === 'control' && r.name === 'Back');
        assert.ok(heading && back, 'the heading and the back control are on screen');
        assert.ok(!overlap(heading, back), `the back control ${JSON.stringify(back)} is clear of the heading ${JSON.stringify(heading)}`);

        await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'Pistol', 'Pistol');
        await waitForEvent(app, sceneLoad('Game'));
        await waitForSprite(app.page, 'bg_range');
        items = await screen(app.page);
        const backdrop = items.find((r) => r.sprite === 'bg_range');
        const eye = items.find((r) => r.kind === 'control' && r.name === 'ControlsButton');
        assert.ok(backdrop && eye, 'the range and the hide-controls control are on screen');
        const target = inBackdrop(backdrop, TARGET);
        assert.ok(!overlap(eye, target), `the control ${JSON.stringify(eye)} is clear of the target ${JSON.stringify(target)}`);
        // The paper is in sight; its wire may run up under the banner.
        const paper = inBackdrop(backdrop, PAPER);
        assert.ok(paper.y - paper.h / 2 >= 0 && paper.y + paper.h / 2 <= height, `the target ${JSON.stringify(paper)} is whole on screen`);
        await app.page.waitForFunction(() => window.prankbox.screen().some((r) => r.kind === 'banner'), null, { timeout: 6000 });
        for (const banner of (await screen(app.page)).filter((r) => r.kind === 'banner'))
          assert.ok(!overlap(banner, paper), `the target ${JSON.stringify(paper)} is clear of ${banner.name}`);
        // It still does its job: a tap hides the other controls.
        await app.page.touchscreen.tap(eye.x, eye.y);
        await app.page.waitForFunction(() => {
          const b = window.prankbox.screen().find((r) => r.kind === 'control' && r.name === 'Back');
          return !b || !b.reachable;
        }, null, { timeout: 3000 });
        assert.deepEqual(app.errors, []);
      });
    });
  }
});
