// The first playable modes on a phone-sized page: a bomb counts down and
// explodes into a cracked screen, a grenade goes off when tapped.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, openApp, pickVariant, run, screen, shot, shutdown, tapOn, waitForEvent } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const oneShot = (clip) => (e) => e.ev === 'sound.oneshot' && e.clip === clip;

const pick = (app, tile, variant) => pickVariant(app, tile, variant, 'GamePlay_Timerbomb');

describe('time bomb', () => {
  test('counts down, explodes with its sound and cracks the screen', async () => {
    const app = await openApp(browser);
    try {
      await pick(app, 'mode_timebomb', 'Dynamite');
      await tapOn(app.page, (r) => r.sprite === 'icon_play', 'the play button');
      const ticking = await waitForEvent(app, (e) => e.ev === 'channel.start' && e.channel === 'timerCountDown');
      const boom = await waitForEvent(app, oneShot('explosion'), 8000);
      assert.ok(Math.abs(boom.t - ticking.t - 3.5) < 0.1, `the blast comes 3.5 s after play (${boom.t - ticking.t})`);
      await waitForEvent(app, oneShot('crack'), 4000);
      await app.page.waitForTimeout(200);
      const sprites = (await screen(app.page)).map((r) => r.sprite);
      assert.ok(sprites.includes('crack_screen'), 'the cracked glass is over the screen');
      await shot(app.page, 'bomb-cracked-390x844@3x.png');

      // The interstitial follows; closing it and reloading puts the bomb back.
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'fallback.interstitial.show', 4000);
      await app.page.waitForTimeout(100);
      const close = (await screen(app.page)).find((r) => r.kind === 'text' && r.text === 'X');
      if (close) await app.page.touchscreen.tap(close.x, close.y);
      await app.page.waitForTimeout(300);
      await tapOn(app.page, (r) => r.sprite === 'icon_reload', 'the reload button');
      await waitForEvent(app, oneShot('click'));
      const [count] = await run(app.page, 'get GamePlay.countValue');
      assert.equal(count.value, 3);
      const [crack] = await run(app.page, 'show CrackScreen');
      assert.equal(crack.active, false);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.ctx.close();
    }
  });
});

describe('grenade', () => {
  test('a tap pulls the pin and it goes off half a second later', async () => {
    const app = await openApp(browser);
    try {
      await pick(app, 'mode_grenade', 'Plasma Grenade');
      await tapOn(app.page, (r) => r.sprite === 'grenade_plasma', 'the grenade');
      const pin = await waitForEvent(app, oneShot('pin'));
      // Real-time waits as long as the bomb's: a loaded machine paints the
      // blast slowly (the times checked are game times).
      const boom = await waitForEvent(app, oneShot('explosion'), 8000);
      assert.ok(Math.abs(boom.t - pin.t - 0.5) < 0.1, `the blast comes 0.5 s after the pin (${boom.t - pin.t})`);
      await waitForEvent(app, oneShot('crack'), 8000);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.ctx.close();
    }
  });
});
