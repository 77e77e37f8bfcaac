// The preference store on localStorage: values survive a reload, damaged
// values read as 0 and are reported once, and storage that throws (blocked
// site data, a full quota) leaves the app working on values in memory.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, ready, run, sceneLoad, shot, tapOn, waitForEvent, waitForFrames, waitForText, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(); });
async function shutdown() { if (browser) await browser.close(); }

async function dump(page) {
  const lines = await run(page, 'prefs dump');
  return lines[lines.length - 1].prefs;
}

const quote = (s) => JSON.stringify(s);

// An init script that counts the page's reads of the app's own keys.
const countReads = `window.__reads = 0;
  const getItem = Storage.prototype.getItem;
  Storage.prototype.getItem = function (key) {
    if (/^prankbox[:#]/.test(String(key))) window.__reads++;
    return getItem.call(this, key);
  };`;

async function openPistol(app) {
  await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
  await run(app.page, 'call SelectionManager.SelectGunType 0\ncall SelectionManager.SelectGunShooting 0');
  await waitForEvent(app, sceneLoad('Game'));
}

describe('preferences on localStorage', () => {
  test('stored values survive a reload, whatever the key', async () => {
    const cases = [
      ['coins', 2147483647],
      ['debt', -2147483648],
      ['zero', 0],
      ['', 7],
      ['a=b\nc', 12],
      ['ключ 🔑', -5],
      ['with "quotes"', 3],
    ];
    await withApp(browser, async (app) => {
      const script = cases.map(([k, v]) => `prefs set ${quote(k)} ${v}`).join('\n');
      await run(app.page, script);
      await app.page.reload();
      await ready(app.page);
      assert.deepEqual(await dump(app.page), Object.fromEntries(cases));
      const stored = await app.page.evaluate(() => localStorage.getItem('prankbox:coins'));
      assert.equal(stored, '2147483647', 'kept as a decimal string under the prefix');
      assert.deepEqual(app.errors, []);
    });
  });

  test('a key with a NUL byte round-trips too', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'prefs set "\\0bin" 9'); // a NUL byte in the key
      await app.page.reload();
      await ready(app.page);
      assert.deepEqual(await dump(app.page), { '\u0000bin': 9 });
    });
  });

  test('a damaged value reads as 0 and is reported once per key', async () => {
    const damaged = { junk: 'abc', huge: '99999999999', over: '2147483648', frac: '1.5', padded: ' 7', plus: '+3', empty: '' };
    await withApp(browser, {
      init: [
        `(() => {
          const d = ${JSON.stringify(damaged)};
          for (const k in d) localStorage.setItem('prankbox:' + k, d[k]);
          localStorage.setItem('prankbox:good', '-42');
          localStorage.setItem('someone-else', 'x');
        })()`,
      ],
    }, async (app) => {
      assert.deepEqual(await dump(app.page), { good: -42 });
      await dump(app.page); // a second read reports nothing new
      const reports = app.errors.filter((e) => e.includes('stored preference'));
      assert.equal(reports.length, Object.keys(damaged).length, reports.join('\n'));
      for (const k of Object.keys(damaged)) assert.ok(reports.some((r) => r.includes(`"${k}"`)), k);
    });
  });

  test('a change made in another tab is seen without a reload', async () => {
    await withApp(browser, async (app) => {
      const other = await app.ctx.newPage();
      await other.goto(app.page.url());
      await ready(other);
      assert.deepEqual(await dump(app.page), {});
      await run(other, 'prefs set coins 12');
      await app.page.waitForFunction(() => window.prankbox.run('prefs dump').join('').includes('"coins":12'));
      await other.evaluate(() => localStorage.clear());
      await app.page.waitForFunction(() => !window.prankbox.run('prefs dump').join('').includes('coins'));
    });
  });

  test('the shooting screen reads storage at start only, not every frame', async () => {
    await withApp(browser, { init: [countReads] }, async (app) => {
      await openPistol(app);
      await waitForFrames(app.page, 5);
      const before = await app.page.evaluate(() => window.__reads);
      await waitForFrames(app.page, 60);
      assert.equal(await app.page.evaluate(() => window.__reads) - before, 0, 'reads in 60 frames');
      assert.deepEqual(app.errors, []);
    });
  });

  test('a value far longer than a number is refused unread, with one error', async () => {
    const huge = `localStorage.setItem('prankbox:FireModeValue', 'x'.repeat(4 * 1024 * 1024));`;
    await withApp(browser, { init: [huge, countReads] }, async (app) => {
      await openPistol(app);
      await waitForFrames(app.page, 30);
      const reports = app.errors.filter((e) => e.includes('stored preference "FireModeValue"'));
      assert.equal(reports.length, 1, reports.join('\n'));
      assert.match(reports[0], /longer than 64 characters/);
      const [mode] = await run(app.page, 'get gamemanager.GamePlayMode');
      assert.notEqual(mode, undefined, 'the screen works');
    });
  });

  const throwing = [
    [
      'reading window.localStorage throws',
      `Object.defineProperty(window, 'localStorage', {
         configurable: true,
         get() { throw new DOMException('blocked', 'SecurityError'); },
       });`,
    ],
    [
      'every storage call throws',
      `for (const m of ['getItem', 'setItem', 'removeItem', 'key', 'clear'])
         Storage.prototype[m] = function () { throw new DOMException('blocked', 'SecurityError'); };`,
    ],
    [
      'writes exceed the quota',
      `Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };`,
    ],
  ];
  for (const [name, init] of throwing) {
    test(`the app goes on when ${name}`, async () => {
      await withApp(browser, { init: [init] }, async (app) => {
        await run(app.page, 'wait 3');
        await waitForEvent(app, sceneLoad('ModeSelection'));
        await run(app.page, 'prefs set coins 5\nprefs set lives 3');
        assert.deepEqual(await dump(app.page), { coins: 5, lives: 3 }, 'kept in memory');
        const lines = await run(app.page, 'call SelectionManager.SelectModeType 7');
        assert.ok(lines.some((l) => l.ev === 'sound.oneshot'), 'the menu still works');
        const notes = app.events
          .concat((await app.page.evaluate(() => window.prankbox.trace())).map((l) => JSON.parse(l)))
          .filter((e) => e.ev === 'log' && e.text.includes('preference storage is not available'));
        assert.equal(notes.length, 1, 'said once');
        assert.deepEqual(app.errors, []);
      });
    });
  }

  test('an unlock that cannot be kept is told once, on screen', async () => {
    await withApp(browser, { init: [throwing[1][1]] }, async (app) => {
      await waitForEvent(app, (e) => e.ev === 'ads.rewarded.loaded', 10000);
      await run(app.page, 'load AdTest');
      await waitForEvent(app, sceneLoad('AdTest'));
      await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'Watch a video to unlock', 'the unlock overlay');
      await waitForEvent(app, (e) => e.ev === 'ads.rewarded.reward', 6000);
      await tapOn(app.page, (r) => r.kind === 'text' && r.text === 'X', 'the close control');
      const text = "Progress can't be saved in this browser";
      await waitForEvent(app, (e) => e.ev === 'toast' && e.text === text);
      await waitForText(app.page, text);
      await shot(app.page, 'storage-unkept-390x844@3x.png');
      await waitForFrames(app.page, 5);
      await waitForEvent(app, () => true); // takes the trace so far into app.events
      assert.equal(app.events.filter((e) => e.ev === 'toast').length, 1, 'told once');
      assert.deepEqual(app.errors, []);
    });
  });
});
