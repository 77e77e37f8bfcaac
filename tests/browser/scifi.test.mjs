// The sci-fi gun on a phone-sized page, by real touches: the fire area
// fires glowing projectiles that fly up the screen with the gun's sound,
// automatic fire goes on while the finger stays down, and the screen fits
// small phones and landscape.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import {
  PHONE, artifacts, countAudioStarts, labelPixels, launch, pickVariant, run, screen, shutdown, tapOn, waitForEvent, waitForFrames,
  withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const oneShot = (clip) => (e) => e.ev === 'sound.oneshot' && e.clip === clip;
const shotsOf = (app, clip) => app.events.filter(oneShot(clip)).length;

// From the mode list, by real taps: the sci-fi gun tile, then the gun; the
// sounds are ready.
async function pick(app, gun) {
  await pickVariant(app, 'mode_scifigun', gun, 'SciFiGun');
  await app.page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 10000 });
  await waitForFrames(app.page, 9); // the gun settles
}

// The shells the gun holds now.
const shells = async (page) => (await run(page, 'get SciFiGun.shellCount'))[0].value;

// The middle of the fire area: below the barrel, clear of every control. On
// the app's upright screen, then onto the page (which may turn it a quarter).
async function fireSpot(page) {
  const { width, turn } = await page.evaluate(() => window.prankbox.fit());
  const view = page.viewportSize();
  const dx = width * 0.22, a = (turn * Math.PI) / 180; // from the centre, to the right
  return { x: view.width / 2 + dx * Math.cos(a), y: view.height / 2 + dx * Math.sin(a) };
}

// A drawn record's box as it lies on the page: records keep their own axes
// and rotation (a quarter more where the page turns the canvas).
function pageBox(r) {
  const a = ((r.rotation || 0) * Math.PI) / 180;
  const w = Math.abs(r.w * Math.cos(a)) + Math.abs(r.h * Math.sin(a));
  const h = Math.abs(r.w * Math.sin(a)) + Math.abs(r.h * Math.cos(a));
  return { x: r.x, y: r.y, w, h };
}

// Waits for at least `n` sprites named `sprite` with trails, on their way
// up, higher than `maxY` (CSS pixels from the top); takes the screenshot
// `picture` at once, while they fly; returns them.
async function inFlight(page, sprite, n, picture, maxY = Infinity) {
  await page.waitForFunction(
    ([s, k, top]) => {
      const r = window.prankbox.screen();
      return r.filter((x) => x.sprite === s && x.y < top).length >= k && r.some((x) => x.sprite === 'fx_glow');
    },
    [sprite, n, maxY],
    { timeout: 3000, polling: 'raf' },
  );
  if (picture) await canvasShot(page, picture);
  return (await screen(page)).filter((r) => r.sprite === sprite);
}

// The canvas as it is now, into build/web/artifacts: a page screenshot takes
// long enough for a projectile to cross the screen meanwhile.
async function canvasShot(page, name) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.mkdirSync(artifacts, { recursive: true });
  fs.writeFileSync(path.join(artifacts, name), Buffer.from(url.split(',')[1], 'base64'));
}

// The screen height above a gun's muzzle (it points up): its top edge.
const muzzleY = (gun) => gun.y - gun.w / 2;

// Adds the trace lines recorded so far to app.events.
async function collect(app) {
  for (const l of await app.page.evaluate(() => window.prankbox.trace())) app.events.push(JSON.parse(l));
}

describe('sci-fi gun', () => {
  test('a tap on the fire area fires glowing projectiles up the screen with the gun\'s sound', async () => {
    await withApp(browser, { init: [countAudioStarts] }, async (app) => {
      await pick(app, 'Plasma Gun');
      const gun = (await screen(app.page)).find((r) => r.sprite === 'scifi_gun_plasma');
      assert.ok(gun, 'the plasma gun is on the screen');
      const full = await shells(app.page);
      const { x, y } = await fireSpot(app.page);
      await app.page.touchscreen.tap(x, y);
      // The spread: the ball and five pellets with their glowing trails, on
      // their way up out of the barrel.
      const high = muzzleY(gun) - app.page.viewportSize().height * 0.08;
      const balls = await inFlight(app.page, 'proj_plasma', 6, 'scifi-plasma-in-flight-390x844@3x.png', high);
      await waitForEvent(app, oneShot('scifi_1'));
      assert.ok(balls.every((b) => b.y < muzzleY(gun)), 'above the gun');
      await app.page.waitForFunction(() => window.__started.some((d) => Math.abs(d - 0.5) < 0.01), null, {
        timeout: 2000,
      });
      const texts = (await screen(app.page)).filter((r) => r.kind === 'text').map((r) => r.text);
      assert.ok(texts.includes(String(full - 1)), `the shell counter runs down from ${full}: ${texts}`);
      // They leave the screen and are gone.
      await app.page.waitForFunction(() => !window.prankbox.screen().some((r) => r.sprite === 'proj_plasma'), null, {
        timeout: 4000,
      });
      assert.deepEqual(app.errors, []);
    });
  });

  test('the shell counter is painted whole after each of three shots', async () => {
    await withApp(browser, async (app) => {
      await pick(app, 'Blaster');
      const full = await shells(app.page);
      const { x, y } = await fireSpot(app.page);
      for (let n = 1; n <= 3; n++) {
        await app.page.touchscreen.tap(x, y);
        const { now, whole } = await labelPixels(app.page, String(full - n));
        assert.ok(whole > 0 && Math.abs(now - whole) <= whole * 0.01,
          `after shot ${n} the counter reads ${full - n} as painting everything shows it (${now} of ${whole} pixels)`);
      }
      assert.deepEqual(app.errors, []);
    });
  });

  test('in automatic mode the pulse rifle fires while the finger stays down', async () => {
    await withApp(browser, { init: [countAudioStarts] }, async (app) => {
      await pick(app, 'Pulse Rifle');
      await tapOn(app.page, (r) => r.sprite === 'icon_mode_auto', 'the automatic mode button');
      await waitForEvent(app, oneShot('click'));
      const full = await shells(app.page);
      const { x, y } = await fireSpot(app.page);
      const cdp = await app.ctx.newCDPSession(app.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      // Held for a second and more: four shots a second.
      await waitForEvent(app, () => shotsOf(app, 'scifi_2') >= 4, 6000);
      await inFlight(app.page, 'proj_pulse', 1, 'scifi-pulse-automatic-390x844@3x.png');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await waitForFrames(app.page, 24); // the release reaches the core
      await collect(app);
      const fired = shotsOf(app, 'scifi_2');
      await waitForFrames(app.page, 36); // time for two more shots, were it still firing
      await collect(app);
      assert.equal(shotsOf(app, 'scifi_2'), fired, 'nothing more once the finger is up');
      assert.equal(await shells(app.page), full - fired);
      assert.deepEqual(app.errors, []);
    });
  });

  for (const [name, size] of [['small phone', { width: 320, height: 568 }], ['landscape', { width: 844, height: 390 }]]) {
    test(`fits a ${name}: every control on the screen and clear of the banners`, async () => {
      await withApp(browser, { context: { ...PHONE, viewport: size } }, async (app) => {
        await pick(app, 'Ray Gun');
        const left = (await shells(app.page)) - 1; // after the shot
        const { x, y } = await fireSpot(app.page);
        await app.page.touchscreen.tap(x, y);
        await inFlight(app.page, 'proj_ring', 1, `scifi-ray-${size.width}x${size.height}@3x.png`);
        await waitForEvent(app, oneShot('scifi_3'));
        const records = await screen(app.page);
        // The banners' strips: fills across the page's short side or along its long one.
        const banners = records.filter((r) => r.kind === 'fill').map(pageBox).filter((b) =>
          (b.w >= size.width * 0.9 && b.h < size.height / 4) || (b.h >= size.height * 0.9 && b.w < size.width / 4));
        const controls = records.filter((r) =>
          ['icon_mode_single', 'icon_mode_auto', 'icon_mode_shake', 'shell_cell'].includes(r.sprite) ||
          (r.kind === 'text' && ['SINGLE', 'AUTO', 'SHAKE', 'SHELLS', String(left)].includes(r.text)));
        assert.equal(controls.length, 9, 'the mode buttons, their captions and the counter show');
        for (const c of controls.map((r) => ({ what: r.sprite || r.text, ...pageBox(r) }))) {
          const { what } = c;
          assert.ok(c.x - c.w / 2 >= 0 && c.x + c.w / 2 <= size.width, `${what} fits across`);
          assert.ok(c.y - c.h / 2 >= 0 && c.y + c.h / 2 <= size.height, `${what} fits up and down`);
          for (const b of banners)
            assert.ok(Math.abs(c.y - b.y) >= (c.h + b.h) / 2 || Math.abs(c.x - b.x) >= (c.w + b.w) / 2,
              `${what} is clear of the banner at ${b.x},${b.y}`);
        }
        assert.deepEqual(app.errors, []);
      });
    });
  }
});
