// What a phone's browser allows only from a user's gesture, under the
// browser's own autoplay rule: a page opened at a mode's address is heard
// from its first tap; copying, a refused wake lock and motion access run
// inside the gesture (stubs here refuse them outside a trusted event's
// handler, as WebKit does).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, launch, openSubMenu, ready, run, sceneLoad, siteUrl, shutdown, tapOn, waitForEvent,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Sources Web Audio starts (the 1-sample unlock buffer aside).
const countStarts = `window.__starts = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    if (this.buffer && this.buffer.length > 1) window.__starts++;
    return start.apply(this, a);
  };`;

// Only inside a trusted event's handler, as WebKit grants it.
const inEvent = '(window.event && window.event.isTrusted)';
const refused = () => Promise.reject(new DOMException('outside a gesture', 'NotAllowedError'));

// A new page opened at `address`: no earlier gesture unlocked anything.
async function openAt(address, init = []) {
  const ctx = await browser.newContext(PHONE);
  for (const script of [countStarts, ...init]) await ctx.addInitScript(script);
  const page = await ctx.newPage();
  const app = { ctx, page, errors: [], events: [] };
  page.on('pageerror', (e) => app.errors.push(`uncaught: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') app.errors.push(m.text()); });
  await page.goto(`${await siteUrl()}#/${address}`);
  await ready(page);
  await page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 15000 });
  return app;
}

async function withPageAt(address, init, fn) {
  const app = await openAt(address, init);
  try {
    return await fn(app);
  } finally {
    await app.ctx.close();
  }
}

const starts = (page) => page.evaluate(() => window.__starts);

describe('sound from the first tap', () => {
  test('a gun opened by its address fires a heard shot at every tap, the first one too', async () => {
    await withPageAt('hand-guns/revolver', [], async (app) => {
      await waitForEvent(app, sceneLoad('Game'));
      await run(app.page, 'wait 0.5');
      const counts = [];
      for (let i = 0; i < 3; i++) {
        const before = await starts(app.page);
        await app.page.touchscreen.tap(195, 400);
        await app.page.waitForFunction((n) => window.__starts > n, before, { timeout: 1500 }).catch(() => {});
        counts.push((await starts(app.page)) - before);
        await run(app.page, 'wait 0.6');
      }
      assert.ok(counts.every((n) => n >= 1), `each tap started its shot: ${counts}`);
      assert.deepEqual(app.errors, []);
    });
  });

  test("a tap's shot waits for a slow output to come up, though not for long", async () => {
    // The output runs `ms` after it is asked to resume (a slow sound device);
    // suspended by the page's own call, no started source resumes it sooner.
    const slowResume = (ms) => `(() => {
      const Ctx = window.AudioContext;
      window.AudioContext = class extends Ctx {
        constructor(...a) { super(...a); super.suspend(); }
        resume() { return new Promise((done) => setTimeout(done, ${ms})).then(() => super.resume()); }
      };
    })();`;
    for (const [ms, heard] of [[1800, true], [4000, false]]) {
      await withPageAt('hand-guns/revolver', [slowResume(ms)], async (app) => {
        await waitForEvent(app, sceneLoad('Game'));
        await run(app.page, 'wait 0.5');
        await app.page.touchscreen.tap(195, 400);
        await app.page.waitForFunction(() => window.prankbox.stats().audio.state === 'running', null, { timeout: 7000 });
        await run(app.page, 'wait 0.2');
        const { unlocked } = await app.page.evaluate(() => window.prankbox.stats().audio);
        assert.equal((await starts(app.page)) > 0, heard, `resumed after ${ms} ms: ${JSON.stringify(unlocked)}`);
        if (!heard) assert.ok(unlocked.skipped >= 1, 'skipped, not played late');
      });
    }
  });

  test('the saber ignites with its sound at the first press, held', async () => {
    await withPageAt('light-saber/blue-saber', [], async (app) => {
      await waitForEvent(app, sceneLoad('LightSaberScene'));
      await run(app.page, 'wait 0.5');
      // A mouse press is an activation as it lands (a touch only as it lifts).
      await app.page.mouse.move(195, 422);
      await app.page.mouse.down();
      await app.page.waitForTimeout(2000); // the press is held this long: the sound must come during it
      const during = await starts(app.page);
      await app.page.mouse.up();
      assert.ok(during >= 1, `the ignition was heard while held (${during} sources)`);
      const { unlocked } = await app.page.evaluate(() => window.prankbox.stats().audio);
      assert.ok(unlocked.played >= 1, `the press's sound was kept while the output came up: ${JSON.stringify(unlocked)}`);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('inside the gesture', () => {
  const strictCopy = `
    delete Navigator.prototype.share; delete navigator.share;
    window.__copied = [];
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
      writeText: (t) => (${inEvent} ? (window.__copied.push(t), Promise.resolve()) : (${refused})()),
    } });
    const exec = document.execCommand.bind(document);
    document.execCommand = (c, ...a) => (${inEvent} ? exec(c, ...a) : false);`;
  const notice = (page) => page.evaluate(() => {
    const el = document.getElementById('notice');
    return el && !el.hidden ? { text: el.textContent, link: el.classList.contains('notice-link') } : null;
  });

  test('the share control copies the link inside the tap; a refused share copies instead', async () => {
    const refusedShare = `window.__asked = 0;
      navigator.share = () => { window.__asked++; return (${refused})(); };`;
    const cases = [
      ['no share sheet', [strictCopy]],
      ['a share sheet that refuses', [strictCopy, refusedShare]],
    ];
    for (const [name, init] of cases) {
      await withPageAt('rifles/carbine', init, async (app) => {
        await run(app.page, 'wait 1');
        await tapOn(app.page, (r) => r.kind === 'control' && r.name === 'Share', 'the share control');
        await app.page.waitForFunction(() => document.getElementById('notice') && !document.getElementById('notice').hidden,
          null, { timeout: 3000 });
        assert.deepEqual(await notice(app.page), { text: 'Link copied', link: false }, name);
        const [copied] = await app.page.evaluate(() => window.__copied);
        assert.equal(new URL(copied).hash, '#/rifles/carbine', name);
        assert.deepEqual(app.errors, []);
      });
    }
  });

  test('a link that cannot be copied stays on screen to select', async () => {
    const noCopy = `delete Navigator.prototype.share; delete navigator.share;
      Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: ${refused} } });
      document.execCommand = () => false;`;
    await withPageAt('rifles/carbine', [noCopy], async (app) => {
      await run(app.page, 'wait 1');
      await tapOn(app.page, (r) => r.kind === 'control' && r.name === 'Share', 'the share control');
      await app.page.waitForFunction(() => document.getElementById('notice') && !document.getElementById('notice').hidden,
        null, { timeout: 3000 });
      const shown = await notice(app.page);
      assert.equal(new URL(shown.text).hash, '#/rifles/carbine');
      assert.ok(shown.link, 'shown as a link to select');
      const box = await app.page.evaluate(() => {
        const r = document.getElementById('notice').getBoundingClientRect();
        return { left: r.left, right: r.right, select: getComputedStyle(document.getElementById('notice')).userSelect };
      });
      assert.ok(box.left >= 0 && box.right <= PHONE.viewport.width, `the whole link is on screen: ${JSON.stringify(box)}`);
      assert.equal(box.select, 'text');
    });
  });

  test('a wake lock refused at load is asked for again at the next tap, and kept', async () => {
    const strictWakeLock = `window.__locks = 0; window.__asks = 0;
      Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
        request() {
          window.__asks++;
          if (!${inEvent}) return (${refused})();
          window.__locks++;
          const s = new EventTarget();
          s.release = () => Promise.resolve();
          return Promise.resolve(s);
        },
      } });`;
    await withPageAt('time-bomb/c4', [strictWakeLock], async (app) => {
      await waitForEvent(app, (e) => e.ev === 'screen.sleep' && e.timeout === -1);
      await app.page.waitForFunction(() => window.__asks >= 1);
      assert.equal(await app.page.evaluate(() => window.__locks), 0, 'refused outside a gesture');
      await app.page.touchscreen.tap(195, 300);
      await app.page.waitForFunction(() => window.__locks === 1, null, { timeout: 2000 });
      await app.page.touchscreen.tap(195, 300);
      await run(app.page, 'wait 0.3');
      assert.equal(await app.page.evaluate(() => window.__locks), 1, 'one lock, not one a tap');
      assert.deepEqual(app.errors, []);
    });
  });

  test('motion access is asked at the first tap on a screen that uses motion, not before', async () => {
    const askMotion = `window.__asked = [];
      DeviceMotionEvent.requestPermission = () => {
        window.__asked.push(${inEvent} ? 'in a gesture' : 'outside');
        return Promise.resolve('granted');
      };`;
    await withPageAt('', [askMotion], async (app) => {
      await run(app.page, 'prefs set FireModeValue 3\nwait 3'); // shake fire: the gun reads the motion
      await openSubMenu(app, 'mode_handgun');
      assert.deepEqual(await app.page.evaluate(() => window.__asked), [], 'not asked on the menus');
      await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'Revolver', 'Revolver');
      await waitForEvent(app, sceneLoad('Game'));
      await app.page.waitForFunction(() => JSON.parse(window.prankbox.run('get gamemanager.GamePlayMode')[0]).value,
        null, { timeout: 5000 }); // the gun reads the motion once in play
      for (let i = 0; i < 2; i++) await app.page.touchscreen.tap(195, 400);
      await app.page.waitForFunction(() => window.__asked.length > 0, null, { timeout: 2000 });
      assert.deepEqual(await app.page.evaluate(() => window.__asked), ['in a gesture'], 'asked once, inside the press');
      assert.deepEqual(app.errors, []);
    });
  });
});
