// The app for screen readers and keyboards: every screen's controls as real
// HTML controls over the canvas, named, with their role and state, each over
// its control; Tab, Enter, Space (held) and Escape doing what a finger and
// the back gesture do.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { PHONE, launch, openApp, run, sceneLoad, screen, shot, shutdown, waitForEvent, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// A dozen animation frames: the page's layer follows a control that moved
// once it has stayed put for a few.
const nextFrames = (page) => page.evaluate(() => new Promise((r) => {
  let n = 12;
  const next = () => (--n ? requestAnimationFrame(next) : r());
  requestAnimationFrame(next);
}));

// The layer as the browser exposes it: role, name, state and box of each
// control, in document (tab) order; with `andScreen`, the screen in the same
// moment (a moving control between the two would look misplaced).
const mirror = (page, andScreen = false) => page.evaluate((both) => {
  const shown = [...document.querySelectorAll('#controls > *')].map((el) => {
    const r = el.getBoundingClientRect();
    const role = el.getAttribute('role') || el.tagName.toLowerCase();
    return { role, name: el.getAttribute('aria-label') || '', checked: el.getAttribute('aria-checked'),
      x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height };
  });
  return both ? { shown, items: window.prankbox.screen() } : shown;
}, andScreen);

// What is wrong with the layer on the screen now, one line per fault.
async function faults(page, where) {
  await nextFrames(page);
  const { shown, items } = await mirror(page, true);
  const controls = items.filter((r) => r.kind === 'control' && r.press).sort((a, b) => a.order - b.order);
  const out = [];
  if (shown.length !== controls.length) out.push(`${where}: ${shown.length} mirrored of ${controls.length} controls`);
  controls.forEach((c, i) => {
    const m = shown[i];
    if (!m) return;
    const what = `${where}: ${c.path}`;
    if (!['button', 'switch', 'slider'].includes(m.role)) out.push(`${what} has role ${m.role}`);
    if (m.role !== c.role) out.push(`${what} is a ${m.role}, not a ${c.role}`);
    if (!m.name.trim()) out.push(`${what} has no name`);
    if (c.role === 'switch' && m.checked !== String(c.checked)) out.push(`${what} says ${m.checked}, is ${c.checked}`);
    const off = Math.max(...['x', 'y', 'w', 'h'].map((k) => Math.abs(m[k] - c[k])));
    if (off > 1.5) out.push(`${what} lies ${off.toFixed(1)} px off its control`);
  });
  return out;
}

const settle = (page) => run(page, 'wait 2.5');

// The page's faults an audit (axe-core) counts as serious or critical.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function audit(page) {
  await nextFrames(page);
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
  return page.evaluate(async () => (await window.axe.run(document)).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

describe('controls for screen readers and keyboards', () => {
  test('every screen shows each of its controls as a named control with its role, over it', async () => {
    // With reduced motion nothing pulses: every control rests where the layer puts it.
    await withApp(browser, { context: { ...PHONE, reducedMotion: 'reduce' } }, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await settle(page);
      const found = await faults(page, 'the mode list');
      const visited = new Set(['Splash', 'ModeSelection']);
      for (const address of await page.evaluate(() => window.prankbox.routes())) {
        for (const l of await run(page, `open "${address}"`)) if (l.ev === 'scene.load') visited.add(l.name);
        await settle(page);
        found.push(...(await faults(page, address || 'the mode list')));
        if ((await screen(page)).some((r) => r.kind === 'control' && r.name === 'SettingsButton')) {
          await run(page, 'click SettingsButton\nframes 2');
          found.push(...(await faults(page, `${address} (settings open)`)));
          await run(page, 'back\nframes 2');
        }
      }
      const scenes = await page.evaluate(() => window.prankbox.scenes());
      for (const name of scenes.filter((s) => !visited.has(s))) {
        await run(page, `load ${name}`);
        await settle(page);
        found.push(...(await faults(page, `scene ${name}`)));
      }
      await run(page, 'call AdsManager.ShowInterstitial\nframes 2');
      found.push(...(await faults(page, 'a full-screen ad')));
      assert.deepEqual(found, []);
      assert.deepEqual(app.errors, []);
    });
  });

  test('Tab reaches every control of the mode list, with a ring; Enter opens a sub-menu; Escape goes back', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await settle(page);
      await nextFrames(page);
      const names = (await mirror(page)).map((m) => m.name);
      assert.ok(names.length >= 10, `the mode list's controls: ${names}`);
      const reached = [];
      for (let i = 0; i < names.length; i++) {
        await page.keyboard.press('Tab');
        reached.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label')));
      }
      assert.deepEqual(reached, names, 'in reading order');
      const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      assert.notEqual(ring, 'none', 'the focused control shows a ring');
      await shot(page, 'access-focus-390x844@3x.png');

      while ((await page.evaluate(() => document.activeElement.getAttribute('aria-label'))) !== 'Time Bomb')
        await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => [...document.querySelectorAll('#controls > *')]
        .some((el) => el.getAttribute('aria-label') === 'Dynamite'), null, { timeout: 6000 });
      assert.ok(await page.evaluate(() => document.getElementById('said').textContent.includes('Time Bomb')),
        'the sub-menu is announced');

      await run(page, 'open "time-bomb/dynamite"\nwait 1');
      await page.keyboard.press('Escape');
      await waitForEvent(app, sceneLoad('ModeSelection'));
      assert.deepEqual(app.errors, []);
    });
  });

  test('Space held on the light saber lights it, and letting go puts it out', async () => {
    const app = await openApp(browser);
    try {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await run(page, 'open "light-saber/blue-saber"\nwait 1.5');
      await nextFrames(page);
      await page.evaluate(() => [...document.querySelectorAll('#controls > *')]
        .find((el) => el.getAttribute('aria-label') === 'Light saber').focus());
      await page.keyboard.down('Space');
      await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'laser');
      await page.waitForFunction(() => window.prankbox.screen().some((r) => r.sprite === 'saber_blade' && r.fill >= 0.999),
        null, { timeout: 3000 });
      await page.keyboard.up('Space');
      await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'laserStop');
      await page.waitForFunction(() => !window.prankbox.screen().some((r) => r.sprite === 'saber_blade'), null,
        { timeout: 3000 });
      assert.deepEqual(app.errors, []);
    } finally {
      await app.ctx.close();
    }
  });

  test('an audit finds nothing serious on the mode list, a gun screen with its settings open and the saber; pinch zoom only where no finger holds the screen', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
      await settle(page);
      const zoom = () => page.evaluate(() => document.getElementById('screen').style.touchAction);
      const screens = [
        ['the mode list', '', 'pinch-zoom'],
        ['a gun screen with its settings open', 'open "hand-guns/pistol"\nwait 1.5\nclick SettingsButton\nframes 2', 'none'],
        ['the light saber', 'open "light-saber/blue-saber"\nwait 1.5', 'none'],
      ];
      const found = [];
      for (const [where, script, pinch] of screens) {
        if (script) await run(page, script);
        found.push(...(await audit(page)).map((f) => `${where}: ${f}`));
        assert.equal(await zoom(), pinch, `pinch zoom on ${where}`);
      }
      assert.deepEqual(found, []);
      assert.deepEqual(app.errors, []);
    });
  });
});
