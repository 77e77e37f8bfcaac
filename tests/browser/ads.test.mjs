// The simulated ad networks on a phone-sized page: a test ad after a back
// action, a rewarded unlock that survives a reload, and the screen's
// picture following an ad that a tap opens and a tap closes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  launch, openSubMenu, ready, run, sceneLoad, screen, shot, shutdown, tapOn, waitForEvent, waitForFrames, waitForSprite, waitForText,
  withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const onScreen = async (page, text) => (await screen(page)).some((r) => r.kind === 'text' && r.text.startsWith(text));

test('an interstitial requested by a back action shows the test ad, which closes', async () => {
  await withApp(browser, async (app) => {
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.loaded', 10000);
    await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
    await run(app.page, 'call SelectionManager.SelectTimeBomb 0');
    await waitForEvent(app, sceneLoad('GamePlay_Timerbomb'));
    await waitForSprite(app.page, 'back');
    await tapOn(app.page, (r) => r.sprite === 'back', 'the back control');
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.show');
    await waitForText(app.page, 'TEST AD  -  interstitial', { prefix: true });
    assert.ok(await onScreen(app.page, 'TEST AD  -  banner'), 'the banners are on screen too');
    await shot(app.page, 'interstitial-390x844@3x.png');
    // Its paid impression is in the device's analytics log, six parameters in order.
    const logged = await app.page.evaluate(() => window.prankbox.analytics());
    const inter = logged.find((e) => e.name === 'ad_impression' && e.params[2].value === 'interstitial');
    assert.ok(inter, 'the interstitial impression is logged');
    assert.deepEqual(inter.params.map((p) => p.name), ['ad_platform', 'ad_source', 'ad_unit_name', 'ad_format', 'value', 'currency']);
    await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'X', 'the close control');
    await waitForEvent(app, (e) => e.ev === 'ads.interstitial.hidden');
    await waitForText(app.page, 'TEST AD  -  interstitial', { prefix: true, gone: true });
    assert.deepEqual(app.errors, []);
  });
});

test('a rewarded unlock unlocks and survives a reload', async () => {
  await withApp(browser, async (app) => {
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.loaded', 10000);
    await run(app.page, 'load AdTest');
    await waitForText(app.page, 'Watch a video to unlock');
    await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'Watch a video to unlock', 'the unlock overlay');
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.show');
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.reward', 6000);
    await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'X', 'the close control');
    await waitForEvent(app, (e) => e.ev === 'prefs.set' && e.key === 'AdTestUnlock' && e.value === 1);

    await app.page.reload();
    await ready(app.page);
    await run(app.page, 'load AdTest');
    await waitForFrames(app.page, 2); // its starts have run
    const [overlay] = await run(app.page, 'show AdTestUnlock');
    assert.equal(overlay.active, false, 'the overlay hides itself at start');
    const [button] = await run(app.page, 'show UnlockedFeature');
    assert.equal(button.interactable, true, 'the control under it works');
    assert.deepEqual(app.errors, []);
  });
});

// The canvas's colour at page point (x, y), as [r, g, b] of 255.
const pixel = (page, x, y) => page.evaluate(([px, py]) => {
  const c = document.getElementById('screen');
  const k = c.width / c.getBoundingClientRect().width;
  return [...c.getContext('2d').getImageData(Math.floor(px * k), Math.floor(py * k), 1, 1).data.slice(0, 3)];
}, [x, y]);
const isOrange = ([r, g, b]) => r > 180 && g > 60 && b < 80;

test('the picture shows an ad as soon as a tap opens it, and the screen again once a tap closes it', async () => {
  await withApp(browser, async (app) => {
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.loaded', 10000);
    await openSubMenu(app, 'mode_handgun');
    const pistol = (await screen(app.page)).find((r) => r.kind === 'text' && r.text === 'Pistol');
    await waitForFrames(app.page, 5);
    assert.ok(isOrange(await pixel(app.page, pistol.x, pistol.y)), 'the Pistol row shows');

    // The taps' own steps open and close the ad; the frames after them paint it.
    await tapOn(app.page, (r) => r.kind === 'text' && r.text.startsWith('Desert Eagle'), 'the locked row');
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.show');
    await waitForFrames(app.page, 5);
    assert.ok(!isOrange(await pixel(app.page, pistol.x, pistol.y)), 'the ad lies over the Pistol row');
    await waitForEvent(app, (e) => e.ev === 'ads.rewarded.reward', 6000);
    await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'X', 'the close control');
    await waitForText(app.page, 'X', { gone: true });
    await waitForFrames(app.page, 5);
    assert.ok(isOrange(await pixel(app.page, pistol.x, pistol.y)), 'the Pistol row shows again');
    assert.deepEqual(app.errors, []);
  });
});
