// The WebGL painter's packing and batching (platform/web/js/atlas.js,
// quad_batch.js): pictures placed in an atlas never overlap (padding
// included) and stay inside it; quads reach the screen in as few draws as
// their textures and modes allow, in order, where their transform puts them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ATLAS_PAD, ShelfPacker } from '../../platform/web/js/atlas.js';
import { FLOATS_PER_QUAD, QuadBatch } from '../../platform/web/js/quad_batch.js';

describe('atlas', () => {
  // A small generator, so that the sizes are the same every run.
  const sizes = (n, seed, most) => {
    let s = seed;
    const next = () => ((s = (s * 1103515245 + 12345) & 0x7fffffff) % most) + 1;
    return Array.from({ length: n }, () => [next(), next()]);
  };

  test('placed pictures lie inside the atlas and apart, padding and all, until it is full', () => {
    for (const [what, list] of [['labels', sizes(400, 7, 120)], ['pictures', sizes(60, 3, 400)], ['strips', sizes(200, 11, 30).map(([w]) => [w * 9, w])]]) {
      const atlas = new ShelfPacker(1024), placed = [];
      let refused = 0;
      for (const [w, h] of list) {
        const at = atlas.place(w, h);
        if (!at) { refused++; continue; }
        placed.push([at.x - ATLAS_PAD, at.y - ATLAS_PAD, at.x + w + ATLAS_PAD, at.y + h + ATLAS_PAD]);
      }
      for (const [x0, y0, x1, y1] of placed) assert.ok(x0 >= 0 && y0 >= 0 && x1 <= 1024 && y1 <= 1024, `${what}: inside`);
      for (let i = 0; i < placed.length; i++)
        for (let j = i + 1; j < placed.length; j++) {
          const a = placed[i], b = placed[j];
          assert.ok(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1], `${what}: ${i} and ${j} overlap`);
        }
      if (refused) assert.ok(atlas.area > 0.6 * 1024 * 1024, `${what}: refused pictures with ${atlas.area} pixels used`);
    }
  });

  test('a picture larger than the atlas, or empty, is refused; a reset atlas takes pictures again', () => {
    const atlas = new ShelfPacker(256);
    assert.equal(atlas.place(253, 10), null);
    assert.equal(atlas.place(0, 10), null);
    assert.deepEqual(atlas.place(252, 252), { x: ATLAS_PAD, y: ATLAS_PAD });
    assert.equal(atlas.place(4, 4), null);
    atlas.reset();
    assert.deepEqual(atlas.place(4, 4), { x: ATLAS_PAD, y: ATLAS_PAD });
  });
});

describe('quad batch', () => {
  const IDENTITY = [1, 0, 0, 1, 0, 0];
  const recorder = () => {
    const draws = [];
    const batch = new QuadBatch((texture, mode, v, quads) => draws.push({ texture, mode, quads, first: [...v.subarray(0, FLOATS_PER_QUAD)] }), 4);
    return { draws, batch };
  };

  test('runs of one texture and mode are one draw each, in order; a full batch is drawn and begun again', () => {
    const { draws, batch } = recorder();
    const run = [['a', 0], ['a', 0], ['b', 0], ['b', 1], ['a', 1], ['a', 1], ['a', 1], ['a', 1], ['a', 1], ['a', 1]];
    for (const [tex, mode] of run) batch.add(tex, mode, IDENTITY, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1);
    batch.flush();
    assert.deepEqual(draws.map((d) => [d.texture, d.mode, d.quads]), [['a', 0, 2], ['b', 0, 1], ['b', 1, 1], ['a', 1, 4], ['a', 1, 2]]);
    batch.flush();
    assert.equal(draws.length, 5, 'nothing left to draw');
  });

  test("a quad's corners go where the transform puts them, its colour premultiplied by its opacity", () => {
    const { draws, batch } = recorder();
    // Turned a quarter (x to y) and moved to (100, 50), as setTransform(0, 1, -1, 0, 100, 50).
    batch.add('t', 0, [0, 1, -1, 0, 100, 50], -10, -5, 20, 10, 0.25, 0, 0.75, 0.5, 1, 0.5, 0, 0.5);
    batch.flush();
    const v = draws[0].first, corner = (k) => v.slice(k * 8, k * 8 + 8);
    assert.deepEqual(corner(0), [105, 40, 0.25, 0, 0.5, 0.25, 0, 0.5]);
    assert.deepEqual(corner(1), [105, 60, 0.75, 0, 0.5, 0.25, 0, 0.5]);
    assert.deepEqual(corner(2), [95, 40, 0.25, 0.5, 0.5, 0.25, 0, 0.5]);
    assert.deepEqual(corner(3), [95, 60, 0.75, 0.5, 0.5, 0.25, 0, 0.5]);
  });
});
