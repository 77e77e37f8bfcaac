// The gadgets on a phone-sized page, held by a real finger: the light saber
// ignites with the torch, the taser sparks and buzzes as one continuous
// vibration, the trimmer runs with its blade moving.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, launch, pickVariant, run, screen, shot, shutdown, touchHold, waitForEvent, waitForFrames, waitForSprite, waitForText, waitForWhole,
  withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// navigator.vibrate, recorded with the engine frame just run (the page's
// count of core steps: one a display frame and one in each pointer-down, as
// the trace numbers them), and the torch's camera track.
const devicesStub = `
  window.__vibrate = [];
  Object.defineProperty(navigator, 'vibrate', {
    configurable: true,
    value: (p) => {
      window.__vibrate.push({ at: performance.now(), frame: window.prankbox ? window.prankbox.stats().steps : 0, p });
      return true;
    },
  });
  window.__torch = [];
  const track = {
    getCapabilities: () => ({ torch: true }),
    applyConstraints: (c) => { window.__torch.push(c.advanced[0].torch); return Promise.resolve(); },
    stop: () => window.__torch.push('stop'),
  };
  navigator.mediaDevices.getUserMedia = async () => ({ getVideoTracks: () => [track], getTracks: () => [track] });`;

const CENTRE = { x: PHONE.viewport.width / 2, y: PHONE.viewport.height / 2 };
const channel = (ev, name) => (e) => e.ev === ev && e.channel === name;

// Runs `fn(app)` on a gadget's scene, opened from the mode list by real taps.
async function withGadget(tile, variant, scene, fn) {
  await withApp(browser, { init: [devicesStub] }, async (app) => {
    await pickVariant(app, tile, variant, scene);
    await fn(app);
  });
}

describe('light saber', () => {
  test('a held finger ignites the blade with the torch; the hum starts when it is full', async () => {
    await withGadget('mode_saber', 'Blue Saber', 'LightSaberScene', async (app) => {
      const lift = await touchHold(app.page, CENTRE.x, CENTRE.y);
      await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'laser');
      await waitForEvent(app, channel('channel.start', 'laserIdle'));
      await waitForSprite(app.page, 'fx_glow');
      await waitForWhole(app.page);
      const blade = (await screen(app.page)).find((r) => r.sprite === 'saber_blade');
      assert.ok(blade && blade.fill >= 0.999, `the blade is out: ${JSON.stringify(blade)}`);
      assert.ok(blade.color[2] > blade.color[0], 'and blue');
      assert.ok((await screen(app.page)).some((r) => r.sprite === 'fx_glow'), 'its particles play');
      await shot(app.page, 'saber-lit-390x844@3x.png');
      assert.deepEqual(await app.page.evaluate(() => window.__torch), [true], 'the torch came on with the press');

      await lift();
      await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'laserStop');
      await app.page.waitForFunction(() => window.__torch.includes('stop'), null, { timeout: 3000 });
      assert.deepEqual(await app.page.evaluate(() => window.__torch), [true, false, 'stop'], 'and went off with the release');
      // The blade goes back into the hilt as the bar falls.
      await app.page.waitForFunction(() => !window.prankbox.screen().some((r) => r.sprite === 'saber_blade'), null, {
        timeout: 3000,
      });
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('light saber with an empty battery', () => {
  test('its panel lies over the palette: its title whole, its taps its own, Recharge working', async () => {
    await withGadget('mode_saber', 'Blue Saber', 'LightSaberScene', async (app) => {
      await run(app.page, 'down PressArea\nframes 540\nup PressArea\nframes 30');
      const recs = await screen(app.page);
      const title = recs.findIndex((r) => r.kind === 'text' && r.text === 'Battery empty');
      const hue = recs.findIndex((r) => r.sprite === 'picker_hue');
      assert.ok(title >= 0 && hue >= 0, 'the panel and the palette are both on screen');
      assert.ok(title > hue, 'the title is drawn over the palette');
      const card = recs.find((r) => r.sprite === 'panel');
      const strip = recs[hue];
      const colour = async () => (await run(app.page, 'get ColorPicker.color'))[0].value;
      const before = await colour();
      // A tap on the hue strip where the panel's card lies over it.
      await app.page.touchscreen.tap(card.x - card.w / 2 + 10, strip.y + strip.h / 4);
      await waitForFrames(app.page, 3);
      assert.deepEqual(await colour(), before, 'the palette under the panel took no tap');
      const recharge = (await screen(app.page)).find((r) => r.kind === 'control' && r.name === 'Recharge');
      assert.ok(recharge && recharge.reachable, `Recharge is reachable: ${JSON.stringify(recharge)}`);
      await app.page.touchscreen.tap(recharge.x, recharge.y);
      await waitForText(app.page, 'Battery empty', { gone: true });
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('taser', () => {
  test('held, it sparks and vibrates as one continuous buzz that stops with the release', async () => {
    await withGadget('mode_taser', 'Black Taser', 'TeaserScene', async (app) => {
      const lift = await touchHold(app.page, CENTRE.x, CENTRE.y);
      await waitForEvent(app, channel('channel.start', 'TeaserSound'));
      // Held for forty frames' requests, however slowly a loaded machine paints them.
      await waitForEvent(app, () => app.events.filter((e) => e.ev === 'vibrate').length >= 40, 15000);
      const drawn = (await screen(app.page)).map((r) => r.sprite);
      assert.ok(drawn.some((s) => s && s.startsWith('spark_arc_')), 'arcs between the prongs');
      assert.ok(drawn.includes('fx_glow'), 'sparks flying');
      await shot(app.page, 'taser-sparks-390x844@3x.png');

      await lift();
      await waitForEvent(app, channel('channel.stop', 'TeaserSound'));
      await app.page.waitForFunction(() => window.__vibrate.at(-1).p === 0, null, { timeout: 3000 });

      const calls = await app.page.evaluate(() => window.__vibrate);
      const length = (p) => (Array.isArray(p) ? p.reduce((a, b) => a + b, 0) : p);
      assert.equal(calls[0].p, 1000, 'a long buzz from the first request');
      // A long buzz renewed before it runs out (every half second or so), then the stop.
      const heldMs = calls.at(-1).at - calls[0].at;
      assert.ok(calls.length >= 2 && calls.length <= 3 + Math.ceil(heldMs / 400),
        `${heldMs} ms of requests in a few calls: ${JSON.stringify(calls)}`);
      for (let k = 1; k < calls.length; k++)
        assert.ok(calls[k].at <= calls[k - 1].at + length(calls[k - 1].p) + 1, `no gap before call ${k}`);
      // The trace still records every request, one a frame; the buzz stops
      // in the first painted frame after the last (the release's own steps,
      // in its pointer-up and click, may come between).
      const requests = app.events.filter((e) => e.ev === 'vibrate');
      assert.ok(requests.length >= 40, `every frame's request is traced (${requests.length})`);
      const stop = calls.at(-1);
      assert.equal(stop.p, 0, 'stopped');
      const after = stop.frame - requests.at(-1).f;
      assert.ok(after >= 1 && after <= 3, `in the frame after the last request (${after} steps later)`);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('trimmer', () => {
  test('held, it runs with its blade moving and buzzes; released, it rests', async () => {
    await withGadget('mode_trimmer', 'Gold Trimmer', 'TrimmerScene', async (app) => {
      assert.ok((await screen(app.page)).some((r) => r.sprite === 'trimmer_still_2'), 'the still gold trimmer');
      const lift = await touchHold(app.page, CENTRE.x, CENTRE.y);
      await waitForEvent(app, channel('channel.start', 'TrimmerSound'));
      await waitForSprite(app.page, 'trimmer_run_2');
      const xs = new Set();
      for (let i = 0; i < 6; i++) {
        const recs = await screen(app.page);
        assert.ok(recs.some((r) => r.sprite === 'trimmer_run_2') && !recs.some((r) => r.sprite === 'trimmer_still_2'));
        xs.add(Math.round(recs.find((r) => r.sprite === 'trimmer_blade_2').x * 10));
        await waitForFrames(app.page, 2);
      }
      assert.ok(xs.size > 1, 'the blade slides to and fro');
      await shot(app.page, 'trimmer-running-390x844@3x.png');
      await lift();
      await waitForEvent(app, channel('channel.stop', 'TrimmerSound'));
      await waitForSprite(app.page, 'trimmer_still_2');
      assert.ok((await screen(app.page)).some((r) => r.sprite === 'trimmer_still_2'), 'at rest again');
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('gadget screens at other sizes', () => {
  const sizes = [
    ['320x568', { width: 320, height: 568 }],
    ['844x390', { width: 844, height: 390 }],
  ];
  const screens = [['LightSaberScene', 'saber'], ['TeaserScene', 'taser'], ['TrimmerScene', 'trimmer']];
  for (const [label, viewport] of sizes)
    test(`every control is on screen at ${label}`, async () => {
      await withApp(browser, { context: { ...PHONE, viewport } }, async (app) => {
        await run(app.page, 'wait 3');
        for (const [scene, name] of screens) {
          await run(app.page, `load ${scene}\nframes 2`);
          await waitForFrames(app.page, 48); // its controls come in
          await waitForWhole(app.page);
          const controls = (await screen(app.page)).filter(
            (r) => r.sprite && (r.sprite.startsWith('icon_') || r.sprite === 'back' || r.sprite.startsWith('picker_')),
          );
          assert.ok(controls.length >= 4, `${name}: its controls are drawn`);
          for (const c of controls) {
            // A drawn record keeps its own axes and its rotation (a quarter more where the
            // page turns the canvas): measure its box as it lies on the page.
            const a = (c.rotation * Math.PI) / 180;
            const w = Math.abs(c.w * Math.cos(a)) + Math.abs(c.h * Math.sin(a));
            const h = Math.abs(c.w * Math.sin(a)) + Math.abs(c.h * Math.cos(a));
            const inside = c.x - w / 2 >= -1 && c.x + w / 2 <= viewport.width + 1 && c.y - h / 2 >= -1 &&
              c.y + h / 2 <= viewport.height + 1;
            assert.ok(inside, `${name}: ${c.sprite} at ${c.x},${c.y} is on the ${label} screen`);
          }
          await shot(app.page, `${name}-${label}.png`);
        }
        assert.deepEqual(app.errors, []);
      });
    });
});
