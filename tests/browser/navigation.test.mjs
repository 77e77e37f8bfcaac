// Back means back, and every mode screen has an address: the browser's back
// (the phone's back gesture) does what the screen's back control does, the
// history stays in step with the app's own controls, a link opens its
// variant, a reload stays, a bad address opens the mode list, and the share
// control shares the screen's address.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  launch, ready, run, sceneLoad, screen, shutdown, siteUrl, tapOn, waitForEvent, waitForFrames, waitForText, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Waits until the app shows `address` and the address bar says so.
async function shows(page, address, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let seen;
  for (;;) {
    seen = await page.evaluate(() => ({ route: JSON.parse(window.prankbox.run('route')[0]).route, hash: location.hash }));
    if (seen.route === address && seen.hash === (address ? `#/${address}` : '')) return;
    if (Date.now() > end) break;
    await waitForFrames(page, 1);
  }
  throw new Error(`waiting for "${address}": the app shows ${JSON.stringify(seen.route)} at ${JSON.stringify(seen.hash)}`);
}
// The object at `path` (a `show` line) once it is `active` or not as
// wanted, or as it is after `timeoutMs`: the screen follows the address a
// frame later (a sub-menu opens, a panel closes, in the next frame).
async function showing(page, path, active, timeoutMs = 3000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const [o] = await run(page, `show ${path}`);
    if (o.active === active || Date.now() > end) return o;
    await waitForFrames(page, 1);
  }
}
const back = async (page) => {
  await page.evaluate(() => history.back());
};
const noLoading = (page) => waitForText(page, 'Loading', { gone: true });

describe('back means back', () => {
  test('mode screen, sub-menu, mode list, then out of the app', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      const entries = await page.evaluate(() => history.length);
      await tapOn(page, (r) => r.sprite === 'mode_timebomb', 'the time bomb tile');
      await shows(page, 'time-bomb');
      await noLoading(page);
      await tapOn(page, (r) => r.kind === 'text' && r.text === 'C4', 'the C4 button');
      await waitForEvent(app, sceneLoad('GamePlay_Timerbomb'));
      await shows(page, 'time-bomb/c4');
      assert.equal(await page.evaluate(() => history.length), entries + 2, 'one entry per level');

      await back(page);
      await shows(page, 'time-bomb');
      const menu = await showing(page, 'Canvas/SubMenus/TimeBomb', true);
      assert.equal(menu.active, true, 'back from the bomb reopens its sub-menu');
      // The bomb's own back asked for its interstitial: the browser's back did the same.
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'fallback.interstitial.show');
      await run(page, 'click AdClose');

      await back(page);
      await shows(page, '');
      const list = await showing(page, 'Canvas/Modes', true);
      assert.equal(list.active, true, 'back from the sub-menu shows the mode list');

      await page.goBack();
      assert.equal(page.url(), 'about:blank', 'back at the mode list leaves the app');
      assert.deepEqual(app.errors, []);
    });
  });

  test("the app's own back controls keep the history in step, and back closes the settings panel", async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      const entries = await page.evaluate(() => history.length);
      await tapOn(page, (r) => r.sprite === 'mode_grenade', 'the grenade tile');
      await shows(page, 'sci-fi-grenade'); // the sub-menu is open, under its loading overlay
      await noLoading(page);
      await tapOn(page, (r) => r.kind === 'text' && r.text === 'Pulse Grenade', 'the pulse grenade');
      await shows(page, 'sci-fi-grenade/pulse-grenade');

      await tapOn(page, (r) => r.kind === 'control' && r.name === 'SettingsButton', 'the settings control');
      await shows(page, 'sci-fi-grenade/pulse-grenade/settings');
      await back(page);
      await shows(page, 'sci-fi-grenade/pulse-grenade');
      const panel = await showing(page, 'SettingPanel', false);
      assert.equal(panel.active, false, 'back closed the panel');
      const [still] = await run(page, 'get GamePlay.grenadeMode');
      assert.equal(still.value, true, 'and stayed on the grenade');

      // The screen's own back control: history goes back with it.
      await tapOn(page, (r) => r.kind === 'control' && r.name === 'Back', 'the back control');
      await shows(page, 'sci-fi-grenade');
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'fallback.interstitial.show');
      await run(page, 'click AdClose');
      await tapOn(page, (r) => r.kind === 'control' && r.name === 'Back', 'the sub-menu back control');
      await shows(page, '');
      assert.equal(await page.evaluate(() => history.state.pb.length), 1, 'the mode list is the first entry');
      assert.ok((await page.evaluate(() => history.length)) <= entries + 3, 'no entries pile up');
      await page.goBack();
      assert.equal(page.url(), 'about:blank', 'no back entry that goes nowhere');
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('screens with addresses', () => {
  test('a link opens its variant, a reload stays, back walks up to the mode list', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      const url = await siteUrl();
      await page.goto(`${url}#/sci-fi-grenade/void-grenade`);
      await ready(page);
      await waitForEvent(app, sceneLoad('GamePlay_Timerbomb'), 8000);
      await shows(page, 'sci-fi-grenade/void-grenade');
      const check = async () => {
        // The grenade is set up a frame or two after its scene loads.
        await page.waitForFunction(() => window.prankbox.screen().some((r) => r.sprite === 'grenade_void'), null,
          { timeout: 5000 }).catch(() => {});
        const [mode] = await run(page, 'get SelectionManager._ModeName');
        const [num] = await run(page, 'get SelectionManager.selectedNum');
        const grenade = (await screen(page)).find((r) => r.sprite === 'grenade_void');
        assert.deepEqual([mode.value, num.value, !!grenade], ['SciFi', 2, true], 'the void grenade shows');
      };
      await check();

      await page.reload();
      await ready(page);
      app.events.length = 0;
      await waitForEvent(app, sceneLoad('GamePlay_Timerbomb'), 8000);
      await shows(page, 'sci-fi-grenade/void-grenade');
      await check();
      // The interstitial in: the back below shows it rather than its stand-in.
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.loaded', 8000);

      await back(page);
      await shows(page, 'sci-fi-grenade');
      // The grenade's back asks for its interstitial: the next back closes the ad, as on a phone.
      await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show' || e.ev === 'fallback.interstitial.show');
      await back(page);
      await page.waitForFunction(() => !window.prankbox.screen().some((r) => r.kind === 'control' && r.name === 'AdClose'),
        null, { timeout: 3000 });
      await shows(page, 'sci-fi-grenade');
      await back(page);
      await shows(page, '');
      assert.deepEqual(app.errors, []);
    });
  });

  test('a bad or stale address opens the mode list', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      const url = await siteUrl();
      for (const bad of ['#/nope', '#/time-bomb/nope', '#/time-bomb/c4/extra/more', '#/%E0%A4%A']) {
        await page.goto('about:blank');
        await page.goto(`${url}${bad}`);
        await ready(page);
        app.events.length = 0;
        await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
        await shows(page, '');
        const list = await showing(page, 'Canvas/Modes', true);
        assert.equal(list.active, true, `${bad}: the mode list`);
      }
      // Typed while the app runs: the same.
      await page.evaluate(() => { location.hash = '#/time-bomb/dynamite'; });
      await shows(page, 'time-bomb/dynamite');
      await page.evaluate(() => { location.hash = '#/no/such/thing'; });
      await shows(page, '');
      assert.deepEqual(app.errors, []);
    });
  });

  test('the share control shares the address, or copies it', async () => {
    const shareStub = `window.__shared = [];
      navigator.share = (data) => { window.__shared.push(data); return Promise.resolve(); };`;
    await withApp(browser, { init: [shareStub] }, async (app) => {
      const { page } = app;
      await run(page, 'open time-bomb/classic-bomb\nwait 2');
      await shows(page, 'time-bomb/classic-bomb');
      await tapOn(page, (r) => r.kind === 'control' && r.name === 'Share', 'the share control');
      await page.waitForFunction(() => window.__shared.length > 0, null, { timeout: 3000 });
      const [shared] = await page.evaluate(() => window.__shared);
      assert.equal(new URL(shared.url).hash, '#/time-bomb/classic-bomb');
      assert.match(shared.title, /Classic Bomb/);
    });

    // No share sheet: the link is copied and a notice says so.
    const noShare = 'delete Navigator.prototype.share; delete navigator.share;';
    await withApp(browser, { init: [noShare] }, async (copy) => {
      const { page } = copy;
      await copy.ctx.grantPermissions(['clipboard-read', 'clipboard-write']);
      await run(page, 'open rifles/carbine\nwait 2');
      await shows(page, 'rifles/carbine');
      await tapOn(page, (r) => r.kind === 'control' && r.name === 'Share', 'the share control');
      await page.waitForFunction(() => document.getElementById('notice') && !document.getElementById('notice').hidden,
        null, { timeout: 3000 });
      assert.equal(await page.evaluate(() => document.getElementById('notice').textContent), 'Link copied');
      const text = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(new URL(text).hash, '#/rifles/carbine');
      assert.deepEqual(copy.errors, []);
    });
  });
});
