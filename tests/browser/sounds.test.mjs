// The sounds in the page: made by the sound worker and kept on the device,
// so a later start synthesises nothing, its kept sounds turned into buffers
// a batch at a time between frames; a changed recipe or damaged kept data
// is made again; a sound asked for before it is ready starts late (a loop)
// or is skipped (a one-shot); and the app plays without a worker or
// without storage.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { PHONE, launch, ready, run, sceneLoad, shutdown, tapOn, waitForEvent, waitForFrames, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Every buffer source the page starts: its length and whether it loops.
const countStarts = `window.__started = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    if (this.buffer && this.buffer.length > 1) window.__started.push({ seconds: this.buffer.duration, loop: this.loop });
    return start.apply(this, a);
  };`;

// No service worker: the routes below reach every request of the page and
// its workers.
const context = { ...PHONE, serviceWorkers: 'block' };

// A route that serves `file` with its text edited.
const rewrite = (file, edit) => [
  `**/${file}`,
  async (route) => {
    const r = await route.fetch();
    await route.fulfill({ response: r, body: edit(await r.text()) });
  },
];

const sounds = (page) => page.evaluate(() => window.prankbox.stats().sounds);

// Waits until every sound is ready and the worker has kept them.
async function settled(page) {
  await page.waitForFunction(() => {
    const s = window.prankbox.stats();
    return !s.loading && (s.sounds.stored || s.sounds.mode !== 'worker');
  }, null, { timeout: 20000 });
  return sounds(page);
}

async function reload(app) {
  await app.page.reload();
  await ready(app.page);
  return settled(app.page);
}

// The requests for the synthesis module.
function synthRequests(app) {
  const seen = [];
  app.ctx.on('request', (r) => { if (/synth\.(js|wasm)$/.test(r.url())) seen.push(r.url()); });
  return seen;
}

// A tap on a tile of the mode list, which asks for the select sound.
async function tapTile(app) {
  await run(app.page, 'wait 3');
  await waitForEvent(app, sceneLoad('ModeSelection'));
  await tapOn(app.page, (r) => r.sprite === 'mode_trimmer', 'the trimmer tile');
  await waitForEvent(app, (e) => e.ev === 'sound.oneshot' && e.clip === 'select');
}

// A tap on a tile plays the 0.14 s select sound.
async function tapPlays(app) {
  await tapTile(app);
  await app.page.waitForFunction(() => window.__started.some((s) => Math.abs(s.seconds - 0.14) < 0.01), null, { timeout: 3000 });
}

describe('sounds kept on the device', () => {
  test('a warm start plays its first sound from the kept samples', async () => {
    await withApp(browser, { init: [countStarts], context }, async (app) => {
      const cold = await settled(app.page);
      assert.equal(cold.mode, 'worker');
      assert.ok(cold.made > 30 && cold.kept === 0, `the first start makes every sound: ${JSON.stringify(cold)}`);
      const asked = synthRequests(app);
      const warm = await reload(app);
      assert.deepEqual([warm.kept, warm.made, warm.damaged], [cold.made, 0, []], 'every sound read back, none made');
      assert.deepEqual(asked, [], 'the synthesis module is not even loaded');
      await tapPlays(app);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a warm start turns its kept sounds into buffers a batch at a time, never two between frames', async () => {
    // Idle periods with no room in them, one after each frame; and the
    // count of batches turned into buffers, read at every frame.
    const noRoom = `window.requestIdleCallback = (cb) =>
        requestAnimationFrame(() => setTimeout(() => cb({ didTimeout: false, timeRemaining: () => 0 }), 0));
      window.__batches = [];
      const look = () => {
        if (window.prankbox) window.__batches.push(window.prankbox.stats().sounds.batches);
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);`;
    await withApp(browser, { init: [countStarts, noRoom], context }, async (app) => {
      const cold = await settled(app.page);
      const warm = await reload(app);
      assert.equal(warm.kept, cold.made, 'every sound read back');
      assert.ok(warm.batches > 2, `the kept sounds came in batches: ${warm.batches}`);
      const seen = await app.page.evaluate(() => window.__batches);
      const steps = seen.slice(1).map((b, i) => b - seen[i]);
      assert.ok(Math.max(...steps) <= 1, `batches turned into buffers between two frames: ${steps.filter((n) => n)}`);
      await tapPlays(app);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a changed recipe is synthesised again, and the old sounds are dropped', async () => {
    await withApp(browser, { context }, async (app) => {
      const cold = await settled(app.page);
      const first = await app.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('sounds-')));
      assert.equal(first.length, 1);
      // Another build of the recipes: another version in the worker.
      await app.ctx.route(...rewrite('sound_worker.js', (js) => js.replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "0123456789abcdef"')));
      const next = await reload(app);
      assert.deepEqual([next.kept, next.made], [0, cold.made], 'nothing kept counts for the new recipes');
      const now = await app.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('sounds-')));
      assert.deepEqual(now, ['sounds-0123456789abcdef']);
      assert.deepEqual(app.errors, []);
    });
  });

  const damages = [
    ['a flipped byte', 'flip'],
    ['data cut short', 'cut'],
    ['another sample rate', 'rate'],
    ['an empty entry', 'empty'],
  ];
  for (const [what, how] of damages) {
    test(`kept data with ${what} is made again and replaced, never played`, async () => {
      await withApp(browser, { init: [countStarts], context }, async (app) => {
        const cold = await settled(app.page);
        await app.page.evaluate(async (how) => {
          const store = await caches.open((await caches.keys()).find((n) => n.startsWith('sounds-')));
          const key = (await store.keys()).find((r) => r.url.endsWith('/select'));
          const buf = await (await store.match(key)).arrayBuffer();
          const damaged = {
            flip: () => { new Uint8Array(buf)[1000] ^= 0x40; return buf; },
            cut: () => buf.slice(0, buf.byteLength - 400),
            rate: () => { new Uint32Array(buf)[1] += 1; return buf; },
            empty: () => new ArrayBuffer(0),
          }[how]();
          await store.put(key, new Response(damaged));
        }, how);
        const next = await reload(app);
        assert.deepEqual(next.damaged, ['select']);
        assert.deepEqual([next.kept, next.made], [cold.made - 1, 1]);
        const good = await app.page.evaluate(async (rate) => {
          const { decodeSound } = await import('./sound_store.js');
          const store = await caches.open((await caches.keys()).find((n) => n.startsWith('sounds-')));
          const key = (await store.keys()).find((r) => r.url.endsWith('/select'));
          const samples = decodeSound(await (await store.match(key)).arrayBuffer(), rate);
          return samples ? samples.length : 0;
        }, next.rate);
        assert.equal(good, Math.round(0.14 * next.rate), 'the kept select sound is whole again');
        await tapPlays(app);
        assert.deepEqual(app.errors, []);
      });
    });
  }
});

// A route that holds the synthesis module back until release().
function heldSynthesis() {
  let release;
  const held = new Promise((done) => { release = done; });
  return { route: ['**/synth.wasm', async (r) => { await held; await r.continue(); }], release };
}

describe('a sound asked for during start-up', () => {
  // The flag: no tap here, since the sounds' readiness, not the gesture, is under test.
  let loose;
  before(async () => { loose = await launch({ autoplay: true }); });
  after(async () => { await loose.close(); });

  test('a loop starts when it is ready if still asked for; a late one-shot is skipped', async () => {
    const synth = heldSynthesis();
    await withApp(loose, { init: [countStarts], context, routes: [synth.route] }, async (app) => {
      await run(app.page, 'load GamePlay_Timerbomb\nframes 2\ncall GamePlay.Increment\ncall GamePlay.DoExplode\nframes 1');
      const asked = await sounds(app.page);
      assert.equal(asked.doneAt, 0, 'asked for before the sounds were made');
      // Far past a one-shot's grace: wall-clock time (performance.now), which only waiting marks.
      await new Promise((done) => setTimeout(done, 500));
      synth.release();
      await settled(app.page);
      await app.page.waitForFunction(() => window.__started.some((s) => s.loop), null, { timeout: 3000 });
      const started = await app.page.evaluate(() => window.__started);
      assert.deepEqual(started.filter((s) => s.loop).map((s) => s.seconds), [1], 'the countdown loop started once');
      assert.ok(!started.some((s) => Math.abs(s.seconds - 0.08) < 0.01), 'the count one-shot was not played late');
      const late = (await sounds(app.page)).late;
      assert.equal(late.loops, 1);
      assert.ok(late.skipped >= 1, JSON.stringify(late));
      assert.deepEqual(app.errors, []);
    });
  });

  test('a loop stopped before it is ready never starts', async () => {
    const synth = heldSynthesis();
    await withApp(loose, { init: [countStarts], context, routes: [synth.route] }, async (app) => {
      // The countdown starts, and the blast stops it 3.5 s later.
      await run(app.page, 'load GamePlay_Timerbomb\nframes 2\ncall GamePlay.DoExplode\nwait 4');
      synth.release();
      await settled(app.page);
      await waitForFrames(app.page, 18); // time for a loop to start, were it to
      const started = await app.page.evaluate(() => window.__started);
      assert.ok(!started.some((s) => s.loop), `no loop started: ${JSON.stringify(started)}`);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('the sound output', () => {
  // When each AudioContext is made, in window.__contexts (performance.now()).
  const watchContexts = `window.__contexts = [];
    const Ctx = window.AudioContext;
    window.AudioContext = class extends Ctx { constructor(...a) { window.__contexts.push(performance.now()); super(...a); } };`;

  test('opens after the first frame, once, and plays', async () => {
    await withApp(browser, { init: [countStarts, watchContexts], context }, async (app) => {
      await settled(app.page);
      const { made, firstFrame } = await app.page.evaluate(() => ({ made: window.__contexts, firstFrame: window.prankbox.stats().firstFrame }));
      assert.equal(made.length, 1, 'one output');
      assert.ok(made[0] > firstFrame, `the first frame (${firstFrame} ms) did not wait for it (${made[0]} ms)`);
      await tapPlays(app);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a browser without Web Audio starts the app, silent', async () => {
    const init = 'delete window.AudioContext; delete window.webkitAudioContext;';
    await withApp(browser, { init: [countStarts, init], context }, async (app) => {
      const s = await settled(app.page);
      assert.equal(s.rate, 0);
      await tapTile(app);
      assert.equal((await app.page.evaluate(() => window.prankbox.stats().audio)).state, 'none');
      assert.deepEqual(app.errors, []);
    });
  });
});

describe('without a worker or storage', () => {
  const cases = [
    ['there is no Worker', { init: ['delete window.Worker;'] }, 'page'],
    ['the worker cannot load', { routes: [rewrite('sound_worker.js', () => 'throw new Error("broken worker");')] }, 'page'],
    [
      'the synthesis module cannot load',
      { routes: [['**/synth.wasm', (route) => route.fulfill({ status: 404, body: '' })]] },
      'page',
    ],
    [
      'the worker has no storage',
      {
        routes: [rewrite('sound_worker.js', (js) =>
          `Object.defineProperty(self, 'caches', { get() { throw new DOMException('blocked', 'SecurityError'); } });\n${js}`)],
      },
      'worker',
    ],
  ];
  for (const [what, options, mode] of cases) {
    test(`the app starts and plays when ${what}`, async () => {
      await withApp(browser, { ...options, init: [countStarts, ...(options.init || [])], context }, async (app) => {
        const s = await settled(app.page);
        assert.equal(s.mode, mode, JSON.stringify(s));
        assert.ok(s.made > 30, 'every sound made');
        await tapPlays(app);
        assert.deepEqual(app.errors, []);
      });
    });
  }
});
