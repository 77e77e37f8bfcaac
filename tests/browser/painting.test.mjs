// The painter in the page: an unchanged screen is not painted again, a
// change is painted in the frame that follows it, a change painted in part
// gives the same pixels as painting everything, the base layer is made
// ahead, the bitmaps of a screen left behind are released, the splash's
// next screen has its bitmaps made while the splash shows, text copied
// from bitmaps looks as text drawn directly, the pictures drawn from the
// art's drawing lists look as the browser draws their SVG files, and a slow
// device is painted at a lower resolution.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  launch, root, run, sceneLoad, shutdown, sourceModules, touchHold, waitForEvent, waitForFrames, waitForSprite, waitForWhole, withApp,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// Waits until the sounds are ready and nothing has been painted for a while
// (pictures loaded, bitmaps made): for 24 frames.
async function settled(page) {
  let last = -1;
  for (let i = 0; i < 60; i++) {
    const s = await page.evaluate(() => window.prankbox.stats());
    if (!s.loading && s.paint.painted === last) return s;
    last = s.paint.painted;
    await waitForFrames(page, 24);
  }
  throw new Error('the screen never settled');
}

// Every pixel of the canvas, as a string to compare.
const PIXELS = () => {
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 0x811c9dc5;
  for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
  return `${c.width}x${c.height}:${h >>> 0}`;
};

describe('painting only what changed', () => {
  test('an unchanged screen is not painted again; a change is painted in the next frame', async () => {
    await withApp(browser, async (app) => {
      // A still screen (the mode list has looping decorations): the time bomb, set.
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      const a = await settled(app.page);
      await waitForFrames(app.page, 30);
      const b = await app.page.evaluate(() => window.prankbox.stats());
      assert.ok(b.frames - a.frames > 10, `frames went on (${b.frames - a.frames})`);
      assert.equal(b.paint.painted, a.paint.painted, 'none of them painted');

      const changed = await app.page.evaluate((pixels) => new Promise((done) => {
        const hash = new Function(`return (${pixels})()`);
        const before = { ...window.prankbox.stats(), pixels: hash() };
        window.prankbox.run('call GamePlay.Increment'); // the countdown's value changes
        requestAnimationFrame(() => {
          const now = window.prankbox.stats();
          done({
            frames: now.frames - before.frames,
            painted: now.paint.painted - before.paint.painted,
            pixelsChanged: hash() !== before.pixels,
          });
        });
      }), PIXELS.toString());
      assert.deepEqual(changed, { frames: 1, painted: 1, pixelsChanged: true });
      assert.deepEqual(app.errors, []);
    });
  });

  test('a screen in motion is painted in part, frame after frame, without drawing its pictures again', async () => {
    const counting = () => {
      window.__made = 0;
      const make = window.createImageBitmap;
      window.createImageBitmap = (...a) => { window.__made++; return make(...a); };
    };
    await withApp(browser, { init: [counting] }, async (app) => {
      // The mode list: its banner pulses, its arrow nudges, its badge wobbles.
      await run(app.page, 'wait 3');
      await app.page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 20000 });
      await waitForWhole(app.page); // every picture in
      const look = () => app.page.evaluate(() => ({ ...window.prankbox.stats().paint, made: window.__made }));
      const a = await look();
      await waitForFrames(app.page, 60);
      const b = await look();
      assert.ok(b.painted - a.painted > 30, `painted ${b.painted - a.painted} frames`);
      assert.equal(b.partial - a.partial, b.painted - a.painted, 'every one in part');
      assert.equal(b.made, a.made, 'no picture drawn again');
      assert.deepEqual(app.errors, []);
    });
  });

  test("a new screen's background shows from its first frame, never black while its bitmap is made", async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3');
      await waitForFrames(app.page, 150); // the other pictures load meanwhile
      // Each frame's share of pure black (the canvas beneath a picture not drawn).
      const blacks = await app.page.evaluate(() => new Promise((done) => {
        const c = document.getElementById('screen'), out = [];
        const black = () => {
          const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let n = 0, all = 0;
          for (let i = 0; i < d.length; i += 4 * 997, all++) if (d[i] < 10 && d[i + 1] < 10 && d[i + 2] < 10) n++;
          return n / all;
        };
        window.prankbox.run('load GamePlay_Timerbomb');
        const t0 = performance.now();
        const look = () => {
          out.push(black());
          if (performance.now() - t0 < 500) requestAnimationFrame(look);
          else done(out);
        };
        requestAnimationFrame(look);
      }));
      assert.ok(blacks.length > 5, `${blacks.length} frames`);
      assert.ok(blacks.every((b) => b <= 0.02), `black share per frame: ${blacks.map((b) => b.toFixed(2)).join(' ')}`);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a change painted in part gives the pixels of painting everything', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await settled(app.page);
      const before = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      // The countdown's value changes: a small part of the screen.
      await run(app.page, 'call GamePlay.Increment\nframes 1');
      await settled(app.page);
      const partly = await app.page.evaluate(PIXELS);
      const mid = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      assert.ok(mid.partial > before.partial, 'painted in part');
      // A resize paints everything anew.
      await app.page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await settled(app.page);
      const after = (await app.page.evaluate(() => window.prankbox.stats())).paint;
      assert.ok(after.painted > mid.painted);
      assert.equal(await app.page.evaluate(PIXELS), partly);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a change in two boxes apart paints both and nothing between them', async () => {
    await withApp(browser, { routes: [sourceModules] }, async (app) => {
      const r = await app.page.evaluate(async () => {
        const { Painter } = await import('./src/painter.js');
        const { RECORD: R, KIND, CHANGE } = await import('./src/bridge.js');
        const buf = new ArrayBuffer(2048);
        const i32 = new Int32Array(buf), f32 = new Float32Array(buf), heap = { i32, f32, u8: new Uint8Array(buf) };
        // Filled rectangles: [centre x, y, width, height, r, g, b].
        const put = (rects) => rects.forEach(([cx, cy, w, h, r, g, b], k) => {
          const p = k * R.WORDS;
          i32.fill(0, p, p + R.WORDS);
          i32[p + R.KIND] = KIND.FILL;
          f32.set([cx, cy, w, h, 0, r, g, b, 1], p + R.CX);
        });
        const ground = [100, 150, 200, 300, 0.1, 0.2, 0.3];
        const before = [ground, [50, 30, 20, 20, 1, 0, 0], [100, 150, 40, 40, 0, 1, 0], [150, 270, 20, 20, 0, 0, 1]];
        // The top and bottom squares move; the middle one turns white unannounced.
        const after = [ground, [60, 30, 20, 20, 1, 0, 0], [100, 150, 40, 40, 1, 1, 1], [140, 270, 20, 20, 0, 0, 1]];
        const c = 1024 >> 2;
        i32[c + CHANGE.CHANGED] = 1;
        i32[c + CHANGE.FIRST] = 1;
        i32[c + CHANGE.EVERYWHERE] = 0;
        i32[c + CHANGE.PARTS] = 2;
        f32.set([38, 18, 72, 42], c + CHANGE.X0);
        f32.set([128, 258, 162, 282], c + CHANGE.X2);
        const make = () => {
          const canvas = document.createElement('canvas');
          const painter = new Painter(canvas);
          painter.resize(200, 300, 2);
          return [canvas, painter];
        };
        const at = (canvas, x, y) => Array.from(canvas.getContext('2d').getImageData(x * 2, y * 2, 1, 1).data.slice(0, 3));
        const [inPart, pp] = make();
        put(before);
        pp.paint(heap, 0, 4, 0);
        put(after);
        pp.paint(heap, 0, 4, 16, 1024);
        const [whole, pw] = make();
        pw.paint(heap, 0, 4, 16);
        const probes = { top: [55, 30], bottom: [145, 270], moved: [42, 30], middle: [100, 150] };
        return Object.fromEntries(Object.entries(probes).map(([k, [x, y]]) => [k, [at(inPart, x, y), at(whole, x, y)]]));
      });
      for (const k of ['top', 'bottom', 'moved']) assert.deepEqual(r[k][0], r[k][1], `${k}: the part painted as the whole`);
      assert.deepEqual(r.middle[0], [0, 255, 0], 'between the boxes nothing was painted');
      assert.deepEqual(r.middle[1], [255, 255, 255]);
      assert.deepEqual(app.errors, []);
    });
  });

  test('a bitmap made in the background is painted where the screen went without it, not everywhere', async () => {
    await withApp(browser, { routes: [sourceModules] }, async (app) => {
      const r = await app.page.evaluate(async () => {
        const { Painter } = await import('./src/painter.js');
        const { RECORD: R, KIND, CHANGE } = await import('./src/bridge.js');
        const { first } = await (await fetch('art/pictures.json')).json();
        // An art worker whose bitmaps come when the test says.
        const jobs = [];
        const worker = { count: 1, draw: (name, pic, part, w, h) => new Promise((done) => jobs.push(() => {
          const c = new OffscreenCanvas(w, h);
          const x = c.getContext('2d');
          x.fillStyle = '#f00';
          x.fillRect(0, 0, w, h);
          done(c.transferToImageBitmap());
        })) };
        const c = document.createElement('canvas');
        const painter = new Painter(c);
        painter.resize(300, 200, 2);
        painter.useArt({ places: {}, first }, worker);
        painter.addSprite(0, 'loading_ring');
        // The ring large enough to be drawn in the background, at the left;
        // a white box at the right.
        const i32 = new Int32Array(64), f32 = new Float32Array(i32.buffer);
        const heap = { i32, f32, u8: new Uint8Array(i32.buffer) };
        const record = (k, kind, cx, w) => {
          const p = k * R.WORDS;
          i32[p + R.KIND] = kind;
          i32[p + R.REF] = 0;
          f32.set([cx, 100, w, w, 0, 1, 1, 1, 1, 1], p + R.CX);
        };
        record(0, KIND.SPRITE, 80, 150);
        record(1, KIND.FILL, 250, 40);
        const change = 2 * R.WORDS; // nothing changed
        i32[change + CHANGE.CHANGED] = 0;
        i32[change + CHANGE.FIRST] = 2;
        const paint = () => painter.paint(heap, 0, 2, performance.now(), change * 4);
        const px = (x, y) => Array.from(c.getContext('2d').getImageData(x * 2, y * 2, 1, 1).data.slice(0, 3));
        const out = { first: paint(), whole: painter.complete, jobs: jobs.length };
        out.idle = paint(); // nothing changed and nothing came
        for (const j of jobs.splice(0)) j();
        await new Promise((d) => requestAnimationFrame(d)); // the bitmap reaches the painter
        const before = { ...painter.frames };
        out.arrived = paint();
        out.partial = painter.frames.partial - before.partial;
        out.box = painter.area.boxes.slice(0, painter.area.count).map((b) => b.slice());
        out.ring = px(80, 100);
        out.box2 = px(250, 100);
        out.after = { whole: painter.complete, again: paint() };
        return out;
      });
      assert.deepEqual([r.first, r.whole, r.jobs, r.idle], [true, false, 1, false], 'the ring is made in the background; no frame while it is');
      assert.equal(r.arrived, true, 'its arrival paints');
      assert.equal(r.partial, 1, 'in part');
      assert.equal(r.box.length, 1);
      const [x0, y0, x1, y1] = r.box[0];
      assert.ok(x0 <= 10 && y0 <= 50 && x1 >= 310 && y1 >= 350 && x1 < 400, `only the ring's box (canvas px): ${r.box[0]}`);
      assert.deepEqual(r.ring, [255, 0, 0], 'the ring shows');
      assert.deepEqual(r.box2, [255, 255, 255], 'the box is as it was');
      assert.deepEqual(r.after, { whole: true, again: false }, 'whole, and nothing left to paint');
      assert.deepEqual(app.errors, []);
    });
  });

  test('the base layer is made ahead where the budget has room, used by the first screen that needs one and kept while idle, not over the budget', async () => {
    await withApp(browser, { routes: [sourceModules] }, async (app) => {
      const r = await app.page.evaluate(async () => {
        const { Painter } = await import('./src/painter.js');
        const { CHANGE, RECORD: R, KIND } = await import('./src/bridge.js');
        const buf = new ArrayBuffer(1024);
        const heap = { i32: new Int32Array(buf), f32: new Float32Array(buf), u8: new Uint8Array(buf) };
        // Three filled rectangles over the screen; the change at byte 512.
        for (let i = 0; i < 3; i++) {
          const p = i * R.WORDS;
          heap.i32[p + R.KIND] = KIND.FILL;
          heap.f32.set([100, 60, 200 - 40 * i, 120, 0, i / 2, 0.5, 1, 1], p + R.CX);
        }
        const C = 128;
        const frame = (painter, first, now) => {
          heap.i32.set([1, first, first ? 0 : 1, 1], C);
          heap.f32.set([0, 0, 200, 120], C + CHANGE.X0);
          painter.paint(heap, 0, 3, now, C * 4);
        };
        const painter = new Painter(document.createElement('canvas'));
        painter.resize(200, 120, 3);
        painter.prepare();
        const ahead = painter.bitmaps.get('layer:base');
        const out = { ahead: ahead && [ahead.width, ahead.height] };
        // A new screen, then frames that change its last record only.
        for (const [first, now] of [[0, 0], [2, 16], [2, 32]]) frame(painter, first, now);
        out.used = painter.baseCount === 2 && painter.bitmaps.get('layer:base') === ahead;
        // Long unused, beside a bitmap as idle, then with the budget spent.
        painter.bitmaps.put('idle', { width: 10, height: 10 });
        painter.bitmaps.begin(60000);
        painter.bitmaps.trim(60000);
        out.idle = { base: !!painter.bitmaps.get('layer:base'), other: !!painter.bitmaps.get('idle') };
        painter.bitmaps.begin(60016);
        painter.bitmaps.budget = 1;
        painter.bitmaps.trim(60016);
        out.over = !!painter.bitmaps.get('layer:base');
        painter.bitmaps.budget = 1 << 30;
        painter.resize(210, 120, 3);
        painter.prepare();
        const again = painter.bitmaps.get('layer:base');
        out.resized = again && [again.width, again.height];
        // Made ahead only where the budget has room beside what is kept.
        painter.bitmaps.budget = painter.bitmaps.bytes + 1000;
        painter.resize(220, 120, 3);
        painter.prepare();
        out.noRoom = !!painter.bitmaps.get('layer:base');
        return out;
      });
      assert.deepEqual(r, { ahead: [600, 360], used: true, idle: { base: true, other: false }, over: false, resized: [630, 360], noRoom: false });
      assert.deepEqual(app.errors, []);
    });
  });

  test('the bitmaps of a screen left behind are released', async () => {
    await withApp(browser, async (app) => {
      await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await settled(app.page);
      await run(app.page, 'call GamePlay.OnClickScreen');
      await waitForFrames(app.page, 72); // the blast, with its fire and smoke
      const blast = (await app.page.evaluate(() => window.prankbox.stats())).paint.bitmaps;
      await run(app.page, 'load AdTest\nframes 2');
      await settled(app.page);
      await waitForFrames(app.page, 120); // past the time a bitmap is kept unused
      const later = (await app.page.evaluate(() => window.prankbox.stats())).paint.bitmaps;
      assert.ok(later.count < blast.count, `${JSON.stringify(blast)} then ${JSON.stringify(later)}`);
      assert.ok(later.bytes <= 24 * 1024 * 1024, `within the budget: ${later.bytes}`);
      assert.deepEqual(app.errors, []);
      // What is left is what the new screen holds when it is the first one.
      await withApp(browser, async (fresh) => {
        await run(fresh.page, 'wait 3\nload AdTest\nframes 2');
        await settled(fresh.page);
        await waitForFrames(fresh.page, 120);
        const alone = (await fresh.page.evaluate(() => window.prankbox.stats())).paint.bitmaps;
        assert.ok(later.bytes <= alone.bytes * 1.05, `after the blast ${JSON.stringify(later)}, alone ${JSON.stringify(alone)}`);
      });
    });
  });
});

describe('the next screen made ahead', () => {
  const noIdle = () => { window.requestIdleCallback = undefined; };
  const cases = [['', []], [', where the browser tells no idle periods', [noIdle]]];
  for (const [where, init] of cases) {
    test(`the splash's next screen has its labels and pictures made while the splash shows${where}`, async () => {
      // Counts the text drawn (the splash has none) and the pictures drawn at
      // once in each painted frame, by the core's step it follows.
      const counting = () => {
        window.__texts = 0;
        for (const C of [CanvasRenderingContext2D, OffscreenCanvasRenderingContext2D]) {
          const fillText = C.prototype.fillText;
          C.prototype.fillText = function counted(...a) { window.__texts++; return fillText.apply(this, a); };
        }
        window.__frames = [];
        const raf = window.requestAnimationFrame;
        // The app's frames only: those whose callback stepped the core.
        window.requestAnimationFrame = (cb) => raf((t) => {
          const texts = window.__texts, s = window.prankbox && window.prankbox.stats();
          cb(t);
          const now = s && window.prankbox.stats();
          if (now && now.steps > s.steps) window.__frames.push({ step: now.steps, before: texts, texts: window.__texts - texts, here: now.paint.made.here - s.paint.made.here });
        });
      };
      await withApp(browser, { init: [...init, counting] }, async (app) => {
        const load = await waitForEvent(app, sceneLoad('ModeSelection'), 8000);
        await app.page.waitForFunction((f) => window.__frames.some((x) => x.step === f), load.f);
        const frames = await app.page.evaluate(() => window.__frames);
        // The scene loads at the end of its step, whose frame paints it.
        const first = frames.find((f) => f.step === load.f);
        assert.ok(first, JSON.stringify(frames.slice(-40)));
        assert.deepEqual({ ...first, before: first.before > 0 }, { step: load.f, before: true, texts: 0, here: 0 },
          "the mode list's labels were drawn before its first frame, which draws no text and no picture");
        assert.deepEqual(app.errors, []);
      });
    });
  }
});

describe('text', () => {
  test('text from a bitmap, upright or turned, from the scratch canvas or its own, looks as drawn directly; a pulsing label makes a bitmap per whole-pixel size', async () => {
    await withApp(browser, { routes: [sourceModules] }, async (app) => {
      const r = await app.page.evaluate(async () => {
        const { Painter } = await import('./src/painter.js');
        const { RECORD: R, KIND, FLAG } = await import('./src/bridge.js');
        const text = 'Heavy Weapons\nGUN RANGE';
        const bytes = new TextEncoder().encode(text);
        const buf = new ArrayBuffer(1024);
        const i32 = new Int32Array(buf), f32 = new Float32Array(buf), u8 = new Uint8Array(buf);
        u8.set(bytes, 512);
        // One text record, centred, white, at `size` CSS px and `rotation` degrees.
        const paintText = (painter, size, rotation, bold) => {
          i32.fill(0, 0, 16);
          i32[R.KIND] = KIND.TEXT;
          i32[R.REF] = 512;
          i32[R.TEXT_BYTES] = bytes.length;
          i32[R.FLAGS] = (1 << FLAG.ALIGN_SHIFT) | (bold ? FLAG.BOLD : 0);
          f32.set([100, 60, 180, 80, rotation, 1, 1, 0.8, 1, 1, size], R.CX);
          painter.repaint = true;
          painter.paint({ i32, f32, u8 }, 0, 1, performance.now());
        };
        const pixels = (c) => c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const make = (direct = false, own = false) => {
          const c = document.createElement('canvas');
          const p = new Painter(c);
          p.resize(200, 120, 3);
          if (direct) p.textBitmaps.make = () => null; // as text too large for a bitmap
          if (own) p.textBitmaps.scratch = null; // as where there is no OffscreenCanvas: a canvas for each
          return [c, p];
        };
        const out = { diffs: [], sizes: [] };
        for (const [rotation, bold, own] of [[0, false, false], [0, true, false], [30, false, false], [30, true, false], [0, false, true], [30, true, true]]) {
          const [a, pa] = make(false, own), [b, pb] = make(true);
          paintText(pa, 20, rotation, bold);
          paintText(pb, 20, rotation, bold);
          const da = pixels(a), db = pixels(b);
          let sum = 0, lit = 0;
          for (let i = 0; i < da.length; i += 4) {
            sum += Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
            if (db[i] > 128) lit++;
          }
          out.diffs.push({ rotation, bold, own, mean: sum / (3 * da.length / 4), lit });
        }
        for (const rotation of [0, 12]) {
          const [, p] = make();
          const before = p.bitmaps.count;
          for (let k = 0; k < 40; k++) paintText(p, 20 + k / 120, rotation, false); // 60 to 61 device px
          out.sizes.push(p.bitmaps.count - before);
        }
        return out;
      });
      for (const d of r.diffs) {
        assert.ok(d.lit > 500, `the text is drawn (${JSON.stringify(d)})`);
        assert.ok(d.mean < 3, `it looks the same either way (${JSON.stringify(d)}; mean difference of 255)`);
      }
      for (const n of r.sizes) assert.ok(n >= 1 && n <= 2, `a label growing by a pixel makes ${n} bitmaps`);
      assert.deepEqual(app.errors, []);
    });
  });
});

describe("the art's drawing lists", () => {
  test('every picture drawn from its drawing list looks as the browser draws its SVG file', async () => {
    const dir = path.join(root, 'content/art');
    const own = Object.fromEntries(fs.readdirSync(dir).filter((f) => f.endsWith('.svg'))
      .map((f) => [f.replace(/\.svg$/, ''), fs.readFileSync(path.join(dir, f), 'utf8')]));
    await withApp(browser, async (app) => {
      const r = await app.page.evaluate(async (own) => {
        const { drawPicture } = await import('./vector_art.js');
        const { places, first } = await (await fetch('art/pictures.json')).json();
        const pictures = { ...first };
        for (const [name, [file]] of Object.entries(places)) pictures[name] = (await (await fetch(`art/${file}`)).json())[name];
        const load = (src) => new Promise((done, fail) => {
          const i = new Image();
          i.onload = () => done(i);
          i.onerror = () => fail(new Error(`cannot load ${src.slice(0, 60)}`));
          i.src = src;
        });
        const out = { missing: [], worst: [] };
        for (const n of Object.keys(own)) if (!pictures[n] && !(await fetch(`art/${n}.svg`)).ok) out.missing.push(n);
        for (const [name, pic] of Object.entries(pictures)) {
          const svg = await load(`data:image/svg+xml;charset=utf-8,${encodeURIComponent(own[name])}`);
          // At its own proportions, and stretched to a square as the painter
          // may draw a full-screen picture (a blur is not stretched with it).
          const sizes = [[160, Math.max(1, Math.round((160 * pic.h) / pic.w))], ...(pic.blur ? [] : [[128, 128]])];
          for (const [w, h] of sizes) {
            const draw = (how) => {
              const c = document.createElement('canvas');
              c.width = w;
              c.height = h;
              how(c.getContext('2d'));
              return c.getContext('2d').getImageData(0, 0, w, h).data;
            };
            const a = draw((x) => x.drawImage(svg, 0, 0, w, h)), b = draw((x) => drawPicture(x, pic, null, w, h));
            let sum = 0;
            for (let i = 0; i < a.length; i++) sum += Math.abs(a[i] - b[i]);
            out.worst.push([name, w, h, sum / a.length]);
          }
        }
        out.worst.sort((p, q) => q[3] - p[3]);
        out.worst = out.worst.slice(0, 3);
        return out;
      }, own);
      assert.deepEqual(r.missing, [], 'every picture has a drawing list or a file of its own');
      assert.ok(r.worst[0][3] < 8, `the pictures look the same (most different: ${JSON.stringify(r.worst)})`);
      assert.deepEqual(app.errors, []);
    });
  });

  test("large bitmaps are drawn in the art worker, and the same on the page's thread where there is none", async () => {
    const shown = {};
    for (const [how, init] of [['worker', []], ['here', ['delete globalThis.OffscreenCanvas;']]]) {
      await withApp(browser, { init }, async (app) => {
        // A still screen with a full-screen picture: the time bomb, set.
        await run(app.page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
        await settled(app.page);
        const { made } = (await app.page.evaluate(() => window.prankbox.stats())).paint;
        if (how === 'worker') assert.ok(made.worker > 0, `bitmaps made in the worker: ${JSON.stringify(made)}`);
        else assert.ok(made.worker === 0 && made.here > 0, `bitmaps made here: ${JSON.stringify(made)}`);
        shown[how] = await app.page.evaluate(SMALL);
        assert.deepEqual(app.errors, []);
      });
    }
    let sum = 0;
    for (let i = 0; i < shown.worker.length; i++) sum += Math.abs(shown.worker[i] - shown.here[i]);
    assert.ok(sum / shown.worker.length < 2, `the screen looks the same both ways (${sum / shown.worker.length} apart)`);
  });

  test('a picture that blurs comes from its SVG file where canvases cannot blur', async () => {
    const noBlur = 'delete CanvasRenderingContext2D.prototype.filter;' +
      'if (globalThis.OffscreenCanvasRenderingContext2D) delete OffscreenCanvasRenderingContext2D.prototype.filter;';
    for (const [init, files] of [[[], 0], [[noBlur], 1]]) {
      await withApp(browser, { init }, async (app) => {
        // The saber held on: its blade's glow blurs.
        await run(app.page, 'wait 3\nload LightSaberScene\nframes 30');
        const lift = await touchHold(app.page, 195, 422);
        await waitForSprite(app.page, 'saber_glow');
        await waitForWhole(app.page);
        await lift();
        const { made } = (await app.page.evaluate(() => window.prankbox.stats())).paint;
        assert.equal(made.files, files, `bitmaps from files: ${JSON.stringify(made)}`);
        assert.ok(!app.logs.some((l) => /no picture/.test(l)), 'every picture found');
        assert.deepEqual(app.errors, []);
      });
    }
  });
});

// The canvas shrunk to one pixel per 5 CSS px (whatever its resolution), as
// RGB bytes.
const SMALL = () => {
  const c = document.getElementById('screen');
  const s = document.createElement('canvas');
  s.width = Math.round(innerWidth / 5);
  s.height = Math.round(innerHeight / 5);
  const x = s.getContext('2d');
  x.imageSmoothingQuality = 'high';
  x.drawImage(c, 0, 0, s.width, s.height);
  return Array.from(x.getImageData(0, 0, s.width, s.height).data.filter((_, i) => i % 4 !== 3));
};

describe("the canvas's resolution", () => {
  test('a slow device is painted at a lower ratio; the screen stays whole through the change and looks the same', async () => {
    await withApp(browser, async (app) => {
      const { page } = app;
      // At the device's ratio until the test lets it follow the frames.
      await run(page, 'wait 3\nload GamePlay_Timerbomb\nframes 2');
      await settled(page);
      const sharp = await page.evaluate(SMALL);

      // The mode list in motion, then the CPU slowed: each change of ratio is
      // watched in the frame that first paints at it (a picture missing
      // there shows the black beneath).
      await run(page, 'load ModeSelection\nframes 2');
      await waitForWhole(page); // its pictures in (it moves: it never settles)
      await page.evaluate(() => {
        const c = document.getElementById('screen');
        const black = () => {
          const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let n = 0, all = 0;
          for (let i = 0; i < d.length; i += 4 * 997, all++) if (d[i] < 10 && d[i + 1] < 10 && d[i + 2] < 10) n++;
          return n / all;
        };
        window.__changes = [{ ratio: window.prankbox.stats().ratio, black: black() }];
        let width = c.width;
        const look = () => {
          requestAnimationFrame(look);
          if (c.width === width) return;
          width = c.width;
          window.__changes.push({ ratio: window.prankbox.stats().ratio, width, black: black() });
        };
        requestAnimationFrame(look);
      });
      assert.equal(await page.evaluate(() => window.prankbox.ratio('auto')), 3);
      const cdp = await app.ctx.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 8 });
      await page.waitForFunction(() => window.prankbox.stats().ratio < 3, null, { timeout: 30000, polling: 100 });
      // Held where it came to, the still screen again: the first frames of a
      // new screen go without the pictures not yet drawn at this size, which
      // is not what is watched here.
      await page.evaluate(() => window.prankbox.ratio(window.prankbox.stats().ratio));
      await run(page, 'load GamePlay_Timerbomb\nframes 2');
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      const s = await settled(page);
      const changes = await page.evaluate(() => window.__changes);
      assert.equal(changes[0].ratio, 3);
      assert.ok(changes.length >= 2, JSON.stringify(changes));
      for (const c of changes.slice(1)) {
        assert.equal(c.width, Math.round(390 * c.ratio), 'the canvas is sized for its ratio');
        assert.ok(c.black <= changes[0].black + 0.02, `nothing missing at ratio ${c.ratio}: ${JSON.stringify(changes)}`);
      }
      assert.ok(s.ratio < 3);

      // The same screen at the lower ratio: the same picture, a little softer.
      const soft = await page.evaluate(SMALL);
      assert.equal(soft.length, sharp.length);
      const mean = soft.reduce((sum, v, i) => sum + Math.abs(v - sharp[i]), 0) / soft.length;
      assert.ok(mean < 3, `mean difference ${mean.toFixed(2)} of 255 at ratio ${s.ratio}`);
      assert.deepEqual(app.errors, []);
    });
  });
});
