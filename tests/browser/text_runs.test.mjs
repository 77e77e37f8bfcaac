// A rich-text label's styled runs on one line, as both painters draw them
// (platform/web/js/records_2d.js on the 2D canvas and on a WebGL surface):
// each run after the one before, the whole line aligned in the label's box
// as one text would be, and squeezed into it, run by run, when wider.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch, shutdown, sourceModules, withApp } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await shutdown(browser); });

// For each case and painter: the columns (canvas px) where each run's colour
// shows, [first, last], in run order.
async function paintedRuns(page, cases) {
  return page.evaluate(async (cases) => {
    const { Painter } = await import('./src/painter.js');
    const { GlSurface } = await import('./src/gl_surface.js');
    const { RECORD: R, KIND, FLAG } = await import('./src/bridge.js');
    const W = 400, H = 100, D = 2, TEXT_AT = 2048;
    const runs = [['WWW', [1, 0, 0], 0], ['MMM', [0, 1, 0], FLAG.BOLD], ['WWW', [0, 0, 1], 0]];
    const buf = new ArrayBuffer(4096);
    const heap = { i32: new Int32Array(buf), f32: new Float32Array(buf), u8: new Uint8Array(buf) };
    const put = (align, width) => {
      let at = TEXT_AT;
      heap.i32.fill(0, 0, 4 * R.WORDS);
      heap.i32[R.KIND] = KIND.FILL; // the ground
      heap.f32.set([W / 2, H / 2, W, H, 0, 0, 0, 0, 1], R.CX);
      runs.forEach(([str, rgb, bold], k) => {
        const p = (k + 1) * R.WORDS, bytes = new TextEncoder().encode(str);
        heap.u8.set(bytes, at);
        heap.i32.set([KIND.TEXT, at, bytes.length, bold | (align << FLAG.ALIGN_SHIFT) | (k > 0 ? FLAG.CONTINUED : 0)], p);
        heap.f32.set([W / 2, H / 2, width, 40, 0, ...rgb, 1, 1, 24], p + R.CX);
        at += bytes.length;
      });
    };
    const columns = (canvas) => {
      const c = document.createElement('canvas');
      c.width = canvas.width, c.height = canvas.height;
      const g = c.getContext('2d');
      g.drawImage(canvas, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const spans = [0, 1, 2].map(() => [Infinity, -Infinity]);
      for (let i = 0; i < d.length; i += 4) {
        const ch = [0, 1, 2].find((k) => d[i + k] > 150 && d[i + (k + 1) % 3] < 90 && d[i + (k + 2) % 3] < 90);
        if (ch === undefined) continue;
        const x = (i >> 2) % c.width, s = spans[ch];
        s[0] = Math.min(s[0], x), s[1] = Math.max(s[1], x);
      }
      return spans;
    };
    const out = [];
    for (const [align, width] of cases) {
      put(align, width);
      const painted = {};
      for (const kind of ['2d', 'webgl']) {
        const canvas = document.createElement('canvas');
        const surface = kind === 'webgl' ? GlSurface.create(canvas) : null;
        if (kind === 'webgl' && !surface) throw new Error('no WebGL surface');
        const painter = new Painter(canvas, { surface });
        painter.resize(W, H, D);
        painter.paint(heap, 0, 4, 0);
        painted[kind] = columns(canvas);
      }
      out.push(painted);
    }
    return out;
  }, cases);
}

describe('a rich-text line', () => {
  test('runs follow one another, the line aligned and squeezed in its box, by both painters', async () => {
    // [alignment, box width (CSS px)]; the box is centred on the 400 px canvas.
    const cases = [[0, 300], [1, 300], [2, 300], [1, 60], [1, 0]];
    await withApp(browser, { routes: [sourceModules] }, async (app) => {
      const painted = await paintedRuns(app.page, cases);
      cases.forEach(([align, width], k) => {
        for (const [painter, spans] of Object.entries(painted[k])) {
          const what = `${painter}, align ${align}, box ${width}: ${JSON.stringify(spans)}`;
          assert.ok(spans.every(([a, b]) => b > a), `every run shows (${what})`);
          for (let r = 1; r < 3; r++) assert.ok(spans[r - 1][1] < spans[r][0] + 2, `run ${r} after run ${r - 1} (${what})`);
          const first = spans[0][0], last = spans[2][1];
          const left = (200 - width / 2) * 2, right = (200 + width / 2) * 2; // canvas px
          if (align === 0) assert.ok(Math.abs(first - left) < 8, `starts at the box's left (${what})`);
          if (align === 2) assert.ok(Math.abs(last - right) < 8, `ends at the box's right (${what})`);
          if (align === 1) assert.ok(Math.abs((first + last) / 2 - 400) < 6, `centred (${what})`);
          if (width > 0) assert.ok(first >= left - 2 && last <= right + 2, `inside the box (${what})`);
        }
      });
      assert.deepEqual(app.errors, []);
    });
  });
});
