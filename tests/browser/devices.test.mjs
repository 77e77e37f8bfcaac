// Devices in the page: missing sensors and refused permissions never break
// a screen; sound starts from a tap; coming back to the foreground reaches
// the app.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, countAudioStarts, launch, overlap, pickVariant, run, sceneLoad, screen, tapOn, waitForEvent, waitForText, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { if (browser) await browser.close(); });

async function toModeList(app) {
  await run(app.page, 'wait 3');
  await waitForEvent(app, sceneLoad('ModeSelection'));
}

describe('motion sensor', () => {
  const cases = [
    ['there is no motion sensor API', `delete window.DeviceMotionEvent; delete window.ondevicemotion;`, null],
    [
      'motion access is refused (iOS)',
      `window.__asked = 0;
       DeviceMotionEvent.requestPermission = () => { window.__asked++; return Promise.resolve('denied'); };`,
      1,
    ],
    [
      'asking for motion access throws',
      `window.__asked = 0;
       DeviceMotionEvent.requestPermission = () => { window.__asked++; throw new TypeError('not from a gesture'); };`,
      1,
    ],
  ];
  for (const [name, init, asks] of cases) {
    test(`the menus and a shake-fire gun work when ${name}`, async () => {
      await withApp(browser, { init: [init] }, async (app) => {
        await run(app.page, 'prefs set FireModeValue 3'); // shake fire: the gun reads the motion
        await toModeList(app);
        await pickVariant(app, 'mode_handgun', 'Revolver', 'Game');
        if (asks !== null) assert.equal(await app.page.evaluate(() => window.__asked), 0, 'not asked on the menus');
        await app.page.waitForFunction(() => JSON.parse(window.prankbox.run('get gamemanager.GamePlayMode')[0]).value,
          null, { timeout: 5000 }); // the gun reads the motion once in play
        for (let i = 0; i < 2; i++) await app.page.touchscreen.tap(195, 400);
        await run(app.page, 'accel 0 -1 0\nwait 0.5');
        if (asks !== null) assert.equal(await app.page.evaluate(() => window.__asked), asks, 'asked from the first tap on it, once');
        assert.deepEqual(app.errors, []);
      });
    });
  }
});

describe('motion refused', () => {
  const HINT = 'Allow motion to shake-fire';
  // The hint's control against the screen's other controls (the fire area
  // under them all aside) and the banners.
  async function coveredByHint(page) {
    const items = await screen(page);
    const hint = items.find((r) => r.kind === 'control' && r.name === 'MotionHintLine');
    assert.ok(hint && hint.reachable, 'the hint is a control a finger reaches');
    return items.filter((r) => (r.kind === 'banner' || (r.kind === 'control' && r.name !== 'FireArea')) && r !== hint && overlap(r, hint))
      .map((r) => r.name);
  }

  test('shake fire with motion refused shows the hint; its tap asks again, and motion coming takes it away', async () => {
    const init = `window.__asked = []; window.__answer = 'denied';
      DeviceMotionEvent.requestPermission = () => { window.__asked.push(navigator.userActivation.isActive); return Promise.resolve(window.__answer); };`;
    await withApp(browser, { init: [init] }, async (app) => {
      await run(app.page, 'prefs set FireModeValue 3');
      await toModeList(app);
      await pickVariant(app, 'mode_handgun', 'Revolver', 'Game');
      await app.page.waitForFunction(() => JSON.parse(window.prankbox.run('get gamemanager.GamePlayMode')[0]).value,
        null, { timeout: 5000 });
      await app.page.touchscreen.tap(195, 400); // the first tap on the screen asks, and the user refuses
      await waitForText(app.page, HINT);
      assert.deepEqual(await coveredByHint(app.page), []);
      await app.page.evaluate(() => { window.__answer = 'granted'; });
      await tapOn(app.page, (r) => r.kind === 'control' && r.name === 'MotionHintLine', 'the hint');
      await waitForEvent(app, (e) => e.ev === 'motion.ask' && e.access === 'refused');
      await app.page.waitForFunction(() => window.__asked.length === 2, null, { timeout: 2000 });
      assert.deepEqual(await app.page.evaluate(() => window.__asked), [true, true], 'asked again, inside the tap');
      await app.page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
        accelerationIncludingGravity: { x: 0, y: -9.8, z: 0 },
      })));
      await waitForText(app.page, HINT, { gone: true });
      assert.deepEqual(app.errors, []);
    });
  });

  // Where the browser has no motion at all the hint shows as well (on a
  // computer it names the key that stands in), clear of every control and
  // banner on both shake-fire screens.
  for (const context of [PHONE, { ...PHONE, viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 }]) {
    const { width, height } = context.viewport;
    test(`without motion the hint keeps clear of the controls at ${width} x ${height}`, async () => {
      await withApp(browser, { context, init: ['delete window.DeviceMotionEvent; delete window.ondevicemotion;'] }, async (app) => {
        await run(app.page, 'prefs set FirstTimeFire 1\nprefs set FireModeValue 3');
        await toModeList(app);
        for (const script of ['open hand-guns/pistol', 'open sci-fi-gun/blaster\nframes 2\ncall SciFiGun.ToogleFunc 3']) {
          await run(app.page, script);
          await app.page.waitForFunction(() => window.prankbox.screen().some((r) => r.kind === 'control' && r.name === 'MotionHintLine'),
            null, { timeout: 6000 });
          assert.deepEqual(await coveredByHint(app.page), [], script);
        }
        assert.deepEqual(app.errors, []);
      });
    });
  }
});

describe('sound', () => {
  // The phone's rule, kept whatever the test's own calls do (the browser
  // counts each of them as a user's activation, so an output opened after
  // one would start running): an AudioContext starts suspended and resumes
  // only inside a real tap, click or key.
  const phoneRule = `(() => {
    let inGesture = false;
    for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
      window.addEventListener(type, (e) => {
        if (!e.isTrusted) return;
        inGesture = true;
        setTimeout(() => { inGesture = false; }, 0);
      }, { capture: true });
    const Ctx = window.AudioContext;
    window.AudioContext = class extends Ctx {
      constructor(...a) { super(...a); if (!inGesture) super.suspend(); }
      resume() { return inGesture ? super.resume() : Promise.resolve(); }
    };
  })();`;
  // With the phone's rule the first tap both unlocks the sound and plays its
  // own; nothing from before it plays late.
  for (const [name, autoplay] of [['after the first tap unlocks it', false], ['when sound may start at once', true]]) {
    test(`a tap plays its sound on Web Audio, ${name}`, async () => {
      // The flag: the case where the browser lets sound start before any gesture.
      const b = autoplay ? await launch({ autoplay: true }) : browser;
      try {
        await withApp(b, { init: autoplay ? [countAudioStarts] : [countAudioStarts, phoneRule] }, async (app) => {
          await toModeList(app);
          await app.page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 10000 });
          const before = await app.page.evaluate(() => ({ state: window.prankbox.stats().audio.state, n: window.__started.length }));
          assert.equal(before.state, autoplay ? 'running' : 'suspended');
          assert.equal(before.n, 0, 'nothing played before the first tap');
          await tapOn(app.page, (r) => r.sprite === 'mode_trimmer', 'the trimmer tile');
          await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'select');
          await app.page.waitForFunction(() => window.__started.length > 0, null, { timeout: 2000 });
          const played = await app.page.evaluate(() => window.__started);
          assert.ok(played.some((d) => Math.abs(d - 0.14) < 0.01), `the 0.14 s select sound played: ${played}`);
          await app.page.waitForFunction(() => window.prankbox.stats().audio.state === 'running');
        });
      } finally {
        if (autoplay) await b.close();
      }
    });
  }
});

describe('lifecycle', () => {
  test('coming back to the foreground reaches the app, once per return', async () => {
    const init = `window.__visibility = 'visible';
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => window.__visibility });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => window.__visibility !== 'visible' });`;
    await withApp(browser, { init: [init] }, async (app) => {
      await toModeList(app);
      const flip = (state) =>
        app.page.evaluate((s) => {
          window.__visibility = s;
          document.dispatchEvent(new Event('visibilitychange'));
        }, state);
      await flip('visible'); // already visible: not a return
      await flip('hidden');
      await flip('visible');
      await flip('visible'); // no second return without leaving
      // Into the back/forward cache and out of it.
      await app.page.evaluate(() => {
        window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
        window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
        window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: false }));
      });
      await run(app.page, 'frames 2');
      await waitForEvent(app, (e) => e.ev === 'app.foreground');
      const returns = app.events
        .concat((await app.page.evaluate(() => window.prankbox.trace())).map((l) => JSON.parse(l)))
        .filter((e) => e.ev === 'app.foreground');
      assert.equal(returns.length, 2, 'after being hidden, and after the back/forward cache');
    });
  });
});

describe('screen', () => {
  const wakeLockStub = `
    window.__locks = [];
    window.__visibility = 'visible';
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => window.__visibility });
    Object.defineProperty(navigator, 'wakeLock', {
      configurable: true,
      value: {
        request(type) {
          const sentinel = new EventTarget();
          sentinel.released = false;
          sentinel.release = () => {
            sentinel.released = true;
            sentinel.dispatchEvent(new Event('release'));
            return Promise.resolve();
          };
          window.__locks.push({ type, sentinel });
          return Promise.resolve(sentinel);
        },
      },
    });
    window.__orientation = [];
    screen.orientation.lock = (o) => { window.__orientation.push(o); return Promise.resolve(); };`;

  test('the screen is kept awake, again after the page comes back', async () => {
    await withApp(browser, { init: [wakeLockStub] }, async (app) => {
      await waitForEvent(app, (e) => e.ev === 'screen.sleep' && e.timeout === -1);
      await app.page.waitForFunction(() => window.__locks.length === 1);
      // Hidden: the browser releases the lock; visible again: asked anew.
      await app.page.evaluate(() => {
        window.__visibility = 'hidden';
        window.__locks[0].sentinel.release();
        document.dispatchEvent(new Event('visibilitychange'));
        window.__visibility = 'visible';
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await app.page.waitForFunction(() => window.__locks.length === 2);
      assert.deepEqual(await app.page.evaluate(() => window.__locks.map((l) => l.type)), ['screen', 'screen']);
      assert.deepEqual(await app.page.evaluate(() => window.__orientation), ['portrait-primary']);
      assert.deepEqual(app.errors, []);
    });
  });

  test('without the wake lock API one log line says so and the app goes on', async () => {
    await withApp(browser, { init: ['delete Navigator.prototype.wakeLock;'] }, async (app) => {
      await toModeList(app);
      const notes = app.events.filter((e) => e.ev === 'log' && e.text.includes('keeping the screen awake'));
      assert.equal(notes.length, 1);
      // Desktop Chromium refuses the orientation lock: quietly.
      assert.deepEqual(app.errors, []);
    });
  });
});
