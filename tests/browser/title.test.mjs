// The gun range's title screen in a phone-sized page, in real time: reached
// from the hub's banner, its entrance in portrait and landscape, "play" on
// to the catalogue, and the per-frame log line kept out of the console.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, launch, run, sceneLoad, screen, shot, shutdown, tapOn, waitForEvent, waitForFrames, waitForWhole, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

const LANDSCAPE = { ...PHONE, viewport: { width: 844, height: 390 } };
// The title's entrance: two and a half seconds, in frames (each at least a 60th of a second).
const ENTRANCE_FRAMES = 150;
const text = (t) => (r) => r.kind === 'text' && r.text === t;

// A record's rectangle, unrotated.
const box = (r) => ({ left: r.x - r.w / 2, right: r.x + r.w / 2, top: r.y - r.h / 2, bottom: r.y + r.h / 2 });
const inside = (r, vw, vh) => {
  const b = box(r);
  return b.left >= 0 && b.top >= 0 && b.right <= vw && b.bottom <= vh;
};
const apart = (a, b) => {
  const p = box(a), q = box(b);
  return p.right <= q.left || q.right <= p.left || p.bottom <= q.top || q.bottom <= p.top;
};

// From the hub, by a real tap on the banner.
async function openTitle(app) {
  await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
  await waitForFrames(app.page, 12); // the hub settles
  await tapOn(app.page, text('GUN RANGE'), 'the gun range banner');
  return waitForEvent(app, sceneLoad('Title'));
}

for (const [label, context] of [['portrait', PHONE], ['landscape', LANDSCAPE]]) {
  describe(`title screen, ${label}`, () => {
    test('the entrance brings the title and both buttons in, all on screen and apart', async () => {
      const { width: vw, height: vh } = context.viewport;
      await withApp(browser, { context }, async (app) => {
        await openTitle(app);
        await waitForFrames(app.page, 2); // its first frames: the entrance has begun
        const start = await screen(app.page);
        const play0 = start.find(text('PLAY'));
        assert.ok(!play0 || box(play0).right < 0, 'play waits off the screen');
        assert.ok(start.some((r) => r.sprite === 'range_wall'), 'the range wall behind');
        await shot(app.page, `title-start-${vw}x${vh}@3x.png`);

        await waitForFrames(app.page, ENTRANCE_FRAMES);
        await waitForWhole(app.page);
        const now = await screen(app.page);
        const records = ['GUN RANGE', 'PLAY', 'RATE US'].map((t) => now.find(text(t)));
        const [title, play, rate] = records;
        for (const [name, r] of [['title', title], ['play', play], ['rateus', rate]]) {
          assert.ok(r, `${name} is drawn`);
          assert.ok(inside(r, vw, vh), `${name} is fully on screen: ${JSON.stringify(box(r))}`);
        }
        const plate = now.find((r) => r.sprite === 'title_plate');
        const buttons = now.filter((r) => r.sprite === 'button');
        assert.equal(buttons.length, 2);
        assert.ok(apart(buttons[0], buttons[1]), 'the two buttons do not overlap');
        for (const b of buttons) assert.ok(apart(plate, b), 'the title does not cover a button');
        assert.ok(Math.abs(rate.rotation) <= 5.01 && Math.abs(play.rotation) <= 5.01, 'the buttons wobble within 5 degrees');
        const target = now.find((r) => r.sprite === 'target_board');
        assert.ok(target && inside(target, vw, vh), 'the target hangs on screen');
        await shot(app.page, `title-entrance-${vw}x${vh}@3x.png`);

        const music = await waitForEvent(app, (e) => e.ev === 'audio.play' && e.object === 'bgsound');
        assert.equal(music.clip, 'title_music');
        await waitForEvent(app, (e) => e.ev === 'screen.orientation' && e.value === 'landscapeLeft');
        assert.deepEqual(app.errors, []);
      });
    });
  });
}

// A band of the canvas's rows, as grey levels.
const band = (page, top, bottom) => page.evaluate(([t, b]) => {
  const c = document.getElementById('screen');
  const y0 = Math.round(t * c.height), y1 = Math.round(b * c.height);
  const d = c.getContext('2d').getImageData(0, y0, c.width, y1 - y0).data;
  const grey = new Array(d.length / 4);
  for (let i = 0; i < grey.length; i++) grey[i] = (d[4 * i] + d[4 * i + 1] + d[4 * i + 2]) / 3;
  return { width: c.width, grey };
}, [top, bottom]);

// The mean difference of band `b` from band `a` moved left by k pixels
// (columns from `from` on, clear of the back button).
function misfit(a, b, k, from) {
  let sum = 0, n = 0;
  for (let i = 0; i < a.grey.length; i += a.width) {
    for (let x = from; x + k < a.width; x++, n++) sum += Math.abs(b.grey[i + x] - a.grey[i + x + k]);
  }
  return sum / n;
}

describe('title screen, the range wall', () => {
  test('scrolls along, whole: a later picture of it is the earlier one moved left', async () => {
    await withApp(browser, async (app) => {
      await openTitle(app);
      await waitForFrames(app.page, ENTRANCE_FRAMES);
      await waitForWhole(app.page);
      // Across the pillars, above the title and its buttons.
      const a = await band(app.page, 0.14, 0.19);
      await waitForFrames(app.page, 18);
      const b = await band(app.page, 0.14, 0.19);
      const from = Math.round(a.width * 0.3);
      const still = misfit(a, b, 0, from);
      let best = 0, moved = still;
      for (let k = 1; k < a.width / 2; k++) {
        const m = misfit(a, b, k, from);
        if (m < moved) [best, moved] = [k, m];
      }
      assert.ok(best >= 5, `the wall moved (best fit ${best} px, difference ${still.toFixed(2)} unmoved)`);
      assert.ok(moved < 1 && moved < still / 5, `moved by ${best} px it matches (${moved.toFixed(2)} against ${still.toFixed(2)})`);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('title screen, leaving it', () => {
  test('"play" reaches the gun catalogue, the music playing on', async () => {
    await withApp(browser, async (app) => {
      await openTitle(app);
      await waitForFrames(app.page, ENTRANCE_FRAMES);
      await tapOn(app.page, text('PLAY'), 'the play button');
      await waitForEvent(app, sceneLoad('Scene7'));
      const [music] = await run(app.page, 'show bgsound');
      assert.equal(music.playing, true);
      assert.deepEqual(app.errors, []);
    });
  });

  test('"rate us" opens the share sheet with the page\'s address, and thanks only for a share made', async () => {
    const sheet = (answer) => `navigator.share = (data) => { window.__shared = data; return ${answer}; };`;
    const cases = [
      ['no share sheet: the text and link are copied', [], { thanks: false, notice: 'Link copied' }],
      ['a share made', [sheet('Promise.resolve()')], { thanks: true, notice: null }],
      ['a sheet the user closes', [sheet("Promise.reject(new DOMException('Share canceled', 'AbortError'))")],
        { thanks: false, notice: null }],
    ];
    for (const [name, init, want] of cases) {
      await withApp(browser, { init }, async (app) => {
        await openTitle(app);
        await waitForFrames(app.page, ENTRANCE_FRAMES);
        await tapOn(app.page, text('RATE US'), 'the rate us button');
        await waitForEvent(app, (e) => e.ev === 'share.text');
        await waitForFrames(app.page, 18); // the sheet's answer reaches the screen
        const thanks = (await screen(app.page)).some(text('Thanks for playing Prankbox!'));
        const notice = await app.page.evaluate(() => {
          const el = document.getElementById('notice');
          return el && !el.hidden ? el.textContent : null;
        });
        assert.deepEqual({ thanks, notice }, want, name);
        const shared = await app.page.evaluate(() => window.__shared || null);
        if (init.length) {
          assert.equal(shared.url, await app.page.evaluate(() => location.origin + location.pathname));
          assert.match(shared.text, /Prankbox/);
        }
        if (want.thanks) await shot(app.page, 'title-thanks-390x844@3x.png');
        assert.deepEqual(app.errors, []);
      });
    }
  });

  test('the scroll line of every frame reaches the console only with the debug switch', async () => {
    await withApp(browser, async (app) => {
      await openTitle(app);
      const scrollLines = () => app.logs.filter((l) => l.includes('X1 :')).length;
      await waitForFrames(app.page, 60);
      assert.equal(scrollLines(), 0, 'none without the switch');
      await waitForEvent(app, (e) => e.ev === 'log' && e.text.startsWith('X1 :'));  // traced all the same
      await app.page.evaluate(() => window.prankbox.debugLog(true));
      await waitForFrames(app.page, 30);
      assert.ok(scrollLines() > 10, `the console gets them with it (${scrollLines()})`);
      await app.page.evaluate(() => window.prankbox.debugLog(false));
    });
  });
});
