// The first playable modes on a phone-sized page: a bomb counts down and
// explodes into a cracked screen, a grenade goes off when tapped. Taps are
// real; the seconds that follow are fast-forwarded in game time (`wait`),
// so a slow machine cannot make a timing miss its turn.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  labelPixels, launch, pickVariant, run, screen, shot, shutdown, tapOn, waitForEvent, waitForFrames, waitForText, waitForWhole,
  withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const oneShot = (clip) => (e) => e.ev === 'sound.oneshot' && e.clip === clip;

// From the mode list, by real taps: a tile, then a variant of its sub-menu
// (the splash passed in game time first).
async function pick(app, tile, variant) {
  await run(app.page, 'wait 3');
  await pickVariant(app, tile, variant, 'GamePlay_Timerbomb');
}

describe('time bomb', () => {
  test('counts down, explodes with its sound and cracks the screen', async () => {
    await withApp(browser, async (app) => {
      await pick(app, 'mode_timebomb', 'Dynamite');
      await tapOn(app.page, (r) => r.sprite === 'icon_play', 'the play button');
      const ticking = await waitForEvent(app, (e) => e.ev === 'channel.start' && e.channel === 'timerCountDown');
      await run(app.page, 'wait 3.6');
      const boom = await waitForEvent(app, oneShot('explosion'), 0);
      assert.ok(Math.abs(boom.t - ticking.t - 3.5) < 0.1, `the blast comes 3.5 s after play (${boom.t - ticking.t})`);
      await run(app.page, 'wait 1.1');
      await waitForEvent(app, oneShot('crack'), 0);
      await waitForWhole(app.page);
      const sprites = (await screen(app.page)).map((r) => r.sprite);
      assert.ok(sprites.includes('crack_screen'), 'the cracked glass is over the screen');
      await shot(app.page, 'bomb-cracked-390x844@3x.png');

      // The interstitial follows; closing it and reloading puts the bomb back.
      await run(app.page, 'wait 1.1');
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'fallback.interstitial.show', 0);
      await waitForFrames(app.page, 6); // the ad is laid over the screen
      const close = (await screen(app.page)).find((r) => r.kind === 'text' && r.text === 'X');
      if (close) {
        await app.page.touchscreen.tap(close.x, close.y);
        await waitForText(app.page, 'X', { gone: true });
      }
      await tapOn(app.page, (r) => r.sprite === 'icon_reload', 'the reload button');
      await waitForEvent(app, oneShot('click'));
      const [count] = await run(app.page, 'get GamePlay.countValue');
      assert.equal(count.value, 3);
      const [crack] = await run(app.page, 'show CrackScreen');
      assert.equal(crack.active, false);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('time bomb countdown', () => {
  test('set by taps, its value is painted whole as it grows to two digits and shrinks back', async () => {
    await withApp(browser, async (app) => {
      await pick(app, 'mode_timebomb', 'Dynamite');
      const steps = [['icon_plus', '6'], ['icon_plus', '9'], ['icon_plus', '12'], ['icon_minus', '9'], ['icon_minus', '6']];
      for (const [icon, value] of steps) {
        await tapOn(app.page, (r) => r.sprite === icon, icon);
        const { now, whole } = await labelPixels(app.page, value);
        assert.ok(whole > 0 && Math.abs(now - whole) <= whole * 0.01,
          `${value} after ${icon} looks as painting everything shows it (${now} of ${whole} pixels)`);
      }
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('grenade', () => {
  test('a tap pulls the pin and it goes off half a second later', async () => {
    await withApp(browser, async (app) => {
      await pick(app, 'mode_grenade', 'Plasma Grenade');
      await tapOn(app.page, (r) => r.sprite === 'grenade_plasma', 'the grenade');
      const pin = await waitForEvent(app, oneShot('pin'));
      await run(app.page, 'wait 0.6');
      const boom = await waitForEvent(app, oneShot('explosion'), 0);
      assert.ok(Math.abs(boom.t - pin.t - 0.5) < 0.1, `the blast comes 0.5 s after the pin (${boom.t - pin.t})`);
      await run(app.page, 'wait 1.1');
      await waitForEvent(app, oneShot('crack'), 0);
      assert.deepEqual(app.errors, []);
    });
  });
});
