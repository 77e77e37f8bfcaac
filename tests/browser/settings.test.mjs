// The settings panel on a phone-sized page: a switch turned on stays on
// after the page is reloaded.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  launch, pickVariant, ready, run, sceneLoad, shutdown, tapOn, waitForEvent, waitForFrames, waitForSprite, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

async function openSettings(app) {
  await pickVariant(app, 'mode_handgun', 'Pistol', 'Game');
  await tapOn(app.page, (r) => r.sprite === 'icon_settings', 'the settings button');
  await waitForSprite(app.page, 'toggle_off'); // the panel's switches
}

test('a settings switch turned on is still on after a reload', async () => {
  await withApp(browser, async (app) => {
    await openSettings(app);
    const [before] = await run(app.page, 'show Setting.Haptic');
    assert.equal(before.isOn, false, 'first launch: every switch is off');
    await tapOn(app.page, (r) => r.sprite === 'toggle_off', 'the first switch');
    const stored = await waitForEvent(app, (e) => e.ev === 'prefs.set' && e.key === 'HapticCheck');
    assert.equal(stored.value, 1);

    // The reload stays on the shooting screen (its address); the panel
    // opens again from its control.
    await app.page.reload();
    await ready(app.page);
    app.events.length = 0;
    await waitForEvent(app, sceneLoad('Game'), 8000);
    await waitForFrames(app.page, 9); // its starts run and its controls settle
    await tapOn(app.page, (r) => r.sprite === 'icon_settings', 'the settings button');
    await waitForSprite(app.page, 'toggle_off'); // the panel's switches, the others still off
    const [after] = await run(app.page, 'show Setting.Haptic');
    assert.equal(after.isOn, true, 'the switch comes back on');
    const [flash] = await run(app.page, 'show Setting.Flash');
    assert.equal(flash.isOn, false, 'the others stay off');
    assert.deepEqual(app.errors, []);
  });
});
