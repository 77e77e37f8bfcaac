// A screen's effect pictures are made as it opens, before the user can set
// an effect off: from the first trigger on, while the effect plays in real
// frames, no bitmap of a picture is made (a time bomb's and a grenade's
// blast with the cracked screen after it and the screen shaking, a rifle's
// first shots, a rocket, the sci-fi gun's first projectile, the light saber
// lit).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, run, shutdown, waitForEvent, waitForFrames, waitForWhole, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const crack = (e) => e.ev === 'sound.oneshot' && e.clip === 'crack';
const GUN = 'prefs set FirstTimeFire 1\nprefs set FireModeValue 2\ncall SelectionManager.SelectGunType';
// Touches in CSS px from the bottom-left: over a gun, on the sci-fi gun's
// fire area, on the saber's screen.
const OVER_GUN = '195 444', FIRE_AREA = '281 422', MIDDLE = '195 422';

// [effect, the selection that opens its screen, the trigger, what ends the
// effect: a trace event, or a count of frames]
const CASES = [
  ['the time bomb\'s blast', 'call SelectionManager.SelectTimeBomb 0', 'call GamePlay.OnClickScreen', crack],
  ['a grenade\'s blast', 'call SelectionManager.SelectSciFiGrenade 1', 'click Grenade', crack],
  ['a rifle\'s first shots', `${GUN} 3\ncall SelectionManager.SelectGunShooting 0`, `touch 0 began ${OVER_GUN}`, 60],
  ['the rocket launcher\'s rocket', `${GUN} 5\ncall SelectionManager.SelectGunShooting 1`, `touch 0 began ${OVER_GUN}`, 60],
  ['the sci-fi gun\'s first projectile', 'call SelectionManager.SelectSciFiGun 1', `touch 0 began ${FIRE_AREA}`, 60],
  ['the light saber lit', 'call SelectionManager.SelectLightSaber 0', `touch 0 began ${MIDDLE}`, 90],
];

describe('effect art', () => {
  test('each screen\'s effect pictures are made before the first trigger, none while the effect plays', async () => {
    await withApp(browser, {}, async (app) => {
      const { page } = app;
      await run(page, 'wait 3');
      await page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 15000 });
      for (const [name, open, trigger, end] of CASES) {
        await run(page, `load ModeSelection\nframes 2\n${open}\nframes 2`);
        await page.waitForFunction(() => {
          const { art } = window.prankbox.stats();
          return art.listed > 0 && art.pending === 0;
        }, null, { timeout: 10000 }).catch(async (e) => {
          throw new Error(`${name}: its art not ready: ${JSON.stringify((await page.evaluate(() => window.prankbox.stats())).art)}`);
        });
        await waitForFrames(page, 10);
        await waitForWhole(page);
        const before = (await page.evaluate(() => window.prankbox.stats())).art;
        await page.evaluate(() => window.prankbox.trace());
        app.events.length = 0;
        await run(page, trigger);
        if (typeof end === 'number') await waitForFrames(page, end);
        else await waitForEvent(app, end, 15000);
        await waitForFrames(page, 5);
        const made = (await page.evaluate(() => window.prankbox.stats())).art.work - before.work;
        assert.equal(made, 0, `${name}: ${made} bitmaps made after the trigger (${before.listed} pictures listed)`);
        await run(page, 'touch 0 ended 0 0\nframes 2');
      }
      assert.deepEqual(app.errors, []);
    });
  });
});
