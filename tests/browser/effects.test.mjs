// The shots' and blasts' effects on a phone-sized page: each caught in
// flight in a screenshot with its picture drawn (casings, a shotgun's
// shell, the rocket and its trail, the flame, the bolt, the blast's shock
// ring, the grenade's hint), a sheet of the twenty guns firing side by
// side, and the system's reduced-motion setting reaching the app (at the
// start and when it changes) so that a heavy gun no longer shakes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { artifacts, launch, PHONE, run, screen, shot, shutdown, waitForFrames, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Holds the page's animation frames, letting one through on request, so a
// screenshot shows the state a script left (the script steps the app
// itself, frames held or not; the painted frame steps it once more, by the
// time since the last step, at most the core's longest frame).
const FREEZE = `(() => {
  const f = window.__freeze = { holding: false, pass: 0, held: [] };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((ts) => {
    if (f.holding && f.pass === 0) { f.held.push(cb); return; }
    if (f.pass > 0) f.pass--;
    cb(ts);
  });
  f.hold = () => { f.holding = true; };
  f.release = () => { f.holding = false; for (const cb of f.held.splice(0)) raf(cb); };
  f.paintOne = () => { f.pass = 1; for (const cb of f.held.splice(0)) raf(cb); };
})();`;

// A spot over the gun, away from the controls: CSS px from the bottom-left.
const TRIGGER = '195 444';

async function toHub(page) {
  await page.evaluate(() => window.__freeze.hold());
  await run(page, 'wait 3');
}

async function toGun(page, category, gun, extra = '') {
  await run(page, `load ModeSelection\nframes 2\n${extra}call SelectionManager.SelectGunType ${category}\n` +
    `call SelectionManager.SelectGunShooting ${gun}\nframes 20`);
}

// Paints the state the app is in now and waits for the painted frame,
// giving the pictures not made yet two more chances to come (each painted
// frame steps the app by up to a twentieth of a second: a blast's soft
// pictures change size every frame and are never all whole).
async function paintNow(page) {
  for (let i = 0; i < 3; i++) {
    const frames = await page.evaluate(() => window.prankbox.stats().frames);
    await page.evaluate(() => window.__freeze.paintOne());
    await page.waitForFunction((k) => window.prankbox.stats().frames > k, frames, { polling: 20, timeout: 5000 });
    if (await page.evaluate(() => window.prankbox.stats().paint.whole)) return;
    await page.waitForTimeout(250);
  }
}

const drawn = async (page, sprite) => (await screen(page)).filter((r) => r.sprite === sprite).length;

describe('effects', () => {
  test('each effect, caught in flight, is drawn with its own picture', async () => {
    await withApp(browser, { init: [FREEZE] }, async (app) => {
      const { page } = app;
      await toHub(page);
      const cases = [
        // [name, category, gun, after the trigger goes down, sprite, screenshot]
        ['a pistol casing', 0, 0, 'frames 1\ntouch 0 ended 195 444\nframes 14', 'fx_casing', 'effect-casing'],
        ['a shotgun shell', 2, 1, 'frames 1\ntouch 0 ended 195 444\nframes 12', 'fx_hull', 'effect-shell'],
        ['the rocket', 5, 1, 'frames 1\ntouch 0 ended 195 444\nframes 12', 'fx_rocket', 'effect-rocket'],
        // The bolt is fast: shot in the painted frame itself (a first shot has its picture made).
        ['the bolt', 7, 1, 'frames 1\ntouch 0 ended 195 444\nframes 90\ntouch 0 began 195 444', 'fx_bolt', 'effect-bolt'],
        ['the flame', 7, 0, 'frames 40', 'fx_fire', 'effect-flame'],
      ];
      for (const [name, category, gun, script, sprite, file] of cases) {
        await toGun(page, category, gun, 'prefs set FirstTimeFire 1\nprefs set FireModeValue 2\n');
        await run(page, `touch 0 began ${TRIGGER}\n${script}`);
        await paintNow(page);
        await shot(page, `${file}-390x844@3x.png`);
        assert.ok(await drawn(page, sprite) > 0, `${name}: ${sprite} is on screen`);
        await run(page, `touch 0 ended ${TRIGGER}\nframes 120`);
      }

      await run(page, 'load ModeSelection\nframes 2\ncall SelectionManager.SelectSciFiGrenade 1\nframes 10');
      await paintNow(page);
      await shot(page, 'effect-grenade-hint-390x844@3x.png');
      assert.ok((await screen(page)).some((r) => r.kind === 'text' && r.text === 'Tap to pull the pin'));
      // A first blast has its pictures made; the second is caught as its ring sweeps out.
      await run(page, 'click Grenade\nwait 3\nclick AdClose\nframes 2\ncall GamePlay.Reload\nwait 0.5\nclick Grenade\nwait 0.56');
      await paintNow(page);
      await shot(page, 'effect-blast-shock-ring-390x844@3x.png');
      assert.ok(await drawn(page, 'fx_shock_ring') > 0, 'the shock ring is on screen');
      assert.ok(await drawn(page, 'fx_debris') > 0, 'and the debris');
      await page.evaluate(() => window.__freeze.release());
      assert.deepEqual(app.errors, []);
    });
  });

  test('a sheet of the twenty guns firing, side by side', async () => {
    const tiles = [];
    await withApp(browser, { init: [FREEZE] }, async (app) => {
      const { page } = app;
      await toHub(page);
      // The white screen flash off, so that each muzzle flash shows.
      await run(page, 'prefs set EffectCheck 1');
      const sizes = [3, 2, 2, 4, 2, 3, 2, 2];
      for (let c = 0; c < sizes.length; c++)
        for (let g = 0; g < sizes[c]; g++) {
          // A first shot has the gun's pictures made; the second fires in the painted frame,
          // whose muzzle flash lasts no more than three frames.
          await toGun(page, c, g);
          await run(page, `touch 0 began ${TRIGGER}\nframes 1\ntouch 0 ended ${TRIGGER}\nframes 110\ntouch 0 began ${TRIGGER}`);
          await paintNow(page);
          const name = (await screen(page)).find((r) => r.kind === 'text' && r.y > 240 && r.y < 300);
          const png = await page.screenshot({ clip: { x: 0, y: 240, width: 390, height: 280 } });
          tiles.push({ name: name ? name.text : `${c}/${g}`, png: png.toString('base64') });
          await run(page, `touch 0 ended ${TRIGGER}\nframes 60`);
        }
      await page.evaluate(() => window.__freeze.release());
      assert.deepEqual(app.errors, []);
    });
    assert.equal(tiles.length, 20);
    const sheet = await browser.newPage({ viewport: { width: 5 * 260, height: 4 * 210 } });
    const cells = tiles.map((t) => `<figure><img src="data:image/png;base64,${t.png}"><figcaption>${t.name}</figcaption></figure>`);
    await sheet.setContent(`<style>body{margin:0;background:#111;display:grid;grid-template-columns:repeat(5,260px);
      font:14px sans-serif;color:#eee}figure{margin:0;padding:4px;text-align:center}img{width:252px;height:181px}
      figcaption{padding-top:2px}</style>${cells.join('')}`);
    fs.mkdirSync(artifacts, { recursive: true });
    await sheet.screenshot({ path: path.join(artifacts, 'effect-sheet-20-guns.png'), fullPage: true });
    await sheet.close();
  });

  test('the system\'s reduced motion reaches the app at the start and on change: no shake then', async () => {
    const shakes = async (app) => {
      await toGun(app.page, 5, 0);
      await run(app.page, `touch 0 began ${TRIGGER}\nframes 2\ntouch 0 ended ${TRIGGER}\nframes 30`);
      return (await app.page.evaluate(() => window.prankbox.trace())).filter((l) => l.includes('"screen.shake"')).length;
    };
    // The page's frames run: the browser reports a media change as it updates the rendering.
    await withApp(browser, { context: { ...PHONE, reducedMotion: 'reduce' } }, async (app) => {
      await run(app.page, 'wait 3');
      await app.page.evaluate(() => window.prankbox.trace());
      assert.equal(await shakes(app), 0, 'reduced from the start');
      await app.page.emulateMedia({ reducedMotion: 'no-preference' });
      await waitForFrames(app.page, 3); // the change is reported as the page next renders
      assert.ok(await shakes(app) > 0, 'shakes once the setting is off');
      await app.page.emulateMedia({ reducedMotion: 'reduce' });
      await waitForFrames(app.page, 3);
      assert.equal(await shakes(app), 0, 'and none once it is on again');
      assert.deepEqual(app.errors, []);
    });
  });
});
