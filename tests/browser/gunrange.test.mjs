// The gun range on a phone-sized page, by real taps: a tap fires the gun
// with its shot started inside the same pointer event and the screen flash
// (screenshot mid-shot), the catalogue opens from the hub and plays a gun,
// and the fake camera's picture shows behind the gun.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  launch, openSubMenu, run, sceneLoad, screen, shot, shutdown, tapOn, waitForEvent, waitForFrames, waitForText, waitForWhole, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Records every audio source start (and whether a pointer-down was being
// dispatched), and can hold the animation frames after the next painted
// one, so a screenshot catches a shot's first frame.
const GUN_PROBE = `(() => {
  const g = window.__gun = { starts: [], hold: 0, holding: false, arm: false, inDown: false };
  const raf = window.requestAnimationFrame.bind(window);
  const held = [];
  window.requestAnimationFrame = (cb) => raf((ts) => {
    if (g.holding) { held.push(cb); return; }
    if (g.hold > 0 && --g.hold === 0) g.holding = true;
    cb(ts);
  });
  g.release = () => { g.holding = false; for (const cb of held.splice(0)) raf(cb); };
  addEventListener('pointerdown', () => { g.inDown = true; if (g.arm) { g.arm = false; g.hold = 1; } }, true);
  addEventListener('pointerdown', () => { g.inDown = false; });
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    g.starts.push({ t: performance.now(), inDown: g.inDown });
    return start.apply(this, args);
  };
})();`;

const text = (t) => (r) => r.kind === 'text' && r.text === t;

// From the hub, by real taps: a tile, then an entry of its sub-menu.
async function pick(app, tile, entry) {
  await openSubMenu(app, tile);
  await tapOn(app.page, text(entry), entry);
}

// A spot over the gun, away from every control (CSS px of a 390 x 844 page).
const OPEN = { x: 195, y: 400 };

describe('gun range', () => {
  test('a tap fires the gun: its shot starts inside the pointer event, with the flash', async () => {
    await withApp(browser, { init: [GUN_PROBE] }, async (app) => {
      await app.page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 15000 });
      await pick(app, 'mode_handgun', 'Revolver');
      await waitForEvent(app, sceneLoad('Game'));
      await waitForFrames(app.page, 18); // the gun is drawn and ready
      const startsBefore = await app.page.evaluate(() => window.__gun.starts.length);
      await app.page.evaluate(() => { window.__gun.arm = true; });
      await app.page.touchscreen.tap(OPEN.x, OPEN.y);
      // Polled by a timer: the probe holds the page's animation frames once it holds.
      await app.page.waitForFunction(() => window.__gun.holding, null, { timeout: 3000, polling: 20 });
      const flash = (await screen(app.page)).find((r) => r.kind === 'fill' && r.fullScreen);
      await shot(app.page, 'gun-revolver-mid-shot-390x844@3x.png');
      const starts = await app.page.evaluate((n) => window.__gun.starts.slice(n), startsBefore);
      await app.page.evaluate(() => window.__gun.release());

      const fired = await waitForEvent(app, (e) => e.ev === 'audio.play' && e.clip === 'shot_revolver');
      assert.equal(fired.object, 'Revolver');
      assert.ok(starts.length >= 1 && starts[0].inDown, `the shot's source started inside the pointer-down (${JSON.stringify(starts)})`);
      assert.ok(flash, 'the white screen flash is on screen in the shot\'s first frame');
      await waitForEvent(app, (e) => e.ev === 'haptic' && e.preset === 'warning');
      const [row] = await run(app.page, 'get gamemanager.bulletPool');
      assert.deepEqual(row.value.map((b) => b.active), [true, true, true, true, true, false]);
      assert.deepEqual(app.errors, []);
    });
  });

  test('the catalogue opens from the hub and plays the gun on view', async () => {
    await withApp(browser, async (app) => {
      await pick(app, 'mode_rifle', 'All guns');
      await waitForEvent(app, sceneLoad('Scene7'));
      await waitForText(app.page, 'SMGs');
      await tapOn(app.page, text('SMGs'), 'the SMGs category');
      // The category's guns show from the frame after the tap.
      await waitForText(app.page, 'Machine Pistol');
      await tapOn(app.page, text('Machine Pistol'), 'the machine pistol');
      await waitForFrames(app.page, 24); // it comes into view
      await waitForWhole(app.page);
      await shot(app.page, 'gun-catalogue-390x844@3x.png');
      const [number] = await run(app.page, 'show AmmoNumber');
      assert.equal(number.text, '20');
      await tapOn(app.page, text('Play'), 'the play control');
      await waitForEvent(app, sceneLoad('Game'));
      await waitForFrames(app.page, 2); // its starts have run
      const [gun] = await run(app.page, 'get gamemanager.getGun');
      assert.equal(gun.value.name, 'Machine Pistol');
      assert.deepEqual(app.errors, []);
    });
  });

  test('the camera control shows the rear camera behind the gun', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'load Game\nframes 2');
      assert.ok(!(await screen(app.page)).some((r) => r.kind === 'camera'), 'no camera before the control');
      await tapOn(app.page, (r) => r.sprite === 'icon_camera', 'the camera control');
      await app.page.waitForFunction(() => {
        const v = document.querySelector('video');
        return v && !v.paused && v.readyState >= 2 && v.videoWidth > 0;
      }, null, { timeout: 10000 });
      await app.page.waitForFunction(() => window.prankbox.screen().some((r) => r.kind === 'camera'));
      await waitForWhole(app.page);
      const records = await screen(app.page);
      const feed = records.find((r) => r.kind === 'camera');
      assert.ok(feed, 'the camera picture is drawn');
      assert.ok(feed.w >= 389 && feed.h >= 843, `it covers the screen (${feed.w} x ${feed.h})`);
      assert.ok(!records.some((r) => r.sprite === 'bg_range'), 'the range backdrop gives way');
      assert.ok(records.some((r) => r.sprite === 'gun_pistol'), 'the gun is drawn over it');
      await shot(app.page, 'gun-camera-background-390x844@3x.png');
      await tapOn(app.page, (r) => r.sprite === 'icon_camera', 'the camera control');
      await waitForEvent(app, (e) => e.ev === 'camera.stop');
      assert.deepEqual(app.errors, []);
    });
  });
});
