// How a full-screen picture is cut into bitmaps along an axis
// (platform/web/js/picture_tiles.js): every pixel in view drawn once, from
// the picture pixel the scroll puts there.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { AHEAD, Axis, TILE } from '../../platform/web/js/picture_tiles.js';

// For each screen pixel in view, the drawn picture pixels the spans put
// there (the span's start in drawn pixels plus the place in it).
function coverage(axis, n, d) {
  const shown = new Map();
  for (let k = 0; k < axis.count; k++) {
    const s = axis.spans[k];
    if (!s.shows) continue;
    const from = Math.round((s.u0 * d) / n);
    for (const pos of [s.pos, s.pos2]) {
      if (Number.isNaN(pos)) continue;
      for (let X = Math.max(pos, axis.lo); X < Math.min(pos + s.size, axis.hi); X++) {
        shown.set(X, [...(shown.get(X) || []), from + X - pos]);
      }
    }
  }
  return shown;
}

describe('picture tiles', () => {
  // [what, picture pixels, drawn length, drawn from, view]
  const layouts = [
    ['a wall wider than the screen, centred', 1000, 2925, -878, [0, 1170]],
    ['a picture reaching past one edge', 640, 1400, 200, [200, 1170]],
    ['a picture drawn smaller than its pixels', 2048, 900, 0, [0, 900]],
  ];

  test('standing still: one span of just the part in view (or a few side by side), where it is drawn', () => {
    for (const [what, n, d, at, [lo, hi]] of layouts) {
      for (const bands of [1, 2, 3]) {
        const axis = new Axis(bands).layout(n, d, at, 0, lo, hi);
        assert.equal(axis.count, bands, what);
        const shown = coverage(axis, n, d);
        for (let X = lo; X < hi; X++) assert.deepEqual(shown.get(X), [X - at], `${what}, ${bands} bands: pixel ${X}`);
        const size = axis.spans.slice(0, bands).reduce((sum, sp) => sum + sp.size, 0);
        assert.ok(size <= hi - lo + 2 * Math.ceil(d / n), `${what}: no more than the view`);
      }
    }
  });

  test('scrolling: every pixel in view shown once, from where the shift puts the picture, at any shift', () => {
    for (const [what, n, d, at, [lo, hi]] of layouts) {
      for (const shift of [0.001, 0.1, 0.25, 0.5, 0.618, 0.999, 1.3, -0.2]) {
        const axis = new Axis().layout(n, d, at, shift, lo, hi);
        const sp = ((Math.round(shift * d) % d) + d) % d;
        const shown = coverage(axis, n, d);
        for (let X = lo; X < hi; X++) {
          assert.deepEqual(shown.get(X), [(X - at + sp) % d], `${what}, shift ${shift}: pixel ${X}`);
        }
      }
    }
  });

  test('scrolling: tiles fixed in the picture, those in view and those next to come into it', () => {
    const n = 1000, d = 2925, at = -878, lo = 0, hi = 1170;
    const tiles = (axis, shows = [true, false]) =>
      axis.spans.slice(0, axis.count).filter((s) => shows.includes(s.shows)).map((s) => `${s.u0}-${s.u1}`);
    for (const shift of [0.3, 0.31, 0.5, 0.97]) {
      const a = new Axis().layout(n, d, at, shift, lo, hi);
      const wider = new Axis().layout(n, d, at, shift, lo - AHEAD, hi + AHEAD);
      assert.deepEqual(tiles(a), tiles(wider, [true]), `shift ${shift}: the tiles in view or within ${AHEAD} px of it`);
      assert.ok(a.spans.slice(0, a.count).every((s) => s.size <= TILE + 3), 'each about a tile long');
      const further = new Axis().layout(n, d, at, shift + 1 / d, lo, hi);
      assert.deepEqual(tiles(further, [true]).filter((k) => !tiles(a).includes(k)), [], 'a pixel further on, the tiles are the same');
    }
    // Scrolling a whole turn a pixel at a time, either way: each tile shows
    // at least AHEAD - 1 pixels after it was first asked for.
    for (const way of [1, -1]) {
      for (let k = 0; k < d; k++) {
        const now = tiles(new Axis().layout(n, d, at, k / d, lo, hi, true));
        const soon = tiles(new Axis().layout(n, d, at, (k + way * (AHEAD - 1)) / d, lo, hi, true), [true]);
        assert.deepEqual(soon.filter((s) => !now.includes(s)), [], `${way > 0 ? 'on' : 'back'} from pixel ${k}`);
      }
    }
  });

  test('nonsense sizes give nothing to draw; a nonsense shift stands still', () => {
    assert.equal(new Axis().layout(0, 100, 0, 0.5, 0, 100).count, 0);
    assert.equal(new Axis().layout(100, 0, 0, 0.5, 0, 100).count, 0);
    assert.equal(new Axis().layout(100, 300, 0, 0.5, 300, 300).count, 0);
    const axis = new Axis().layout(100, 300, 0, NaN, 0, 300);
    assert.equal(axis.count, 1);
    assert.equal(axis.spans[0].size, 300);
  });
});
