// The painter's strings made once (platform/web/js/frame_strings.js): the
// same text or colour gives the very string of the frame before; new bytes
// at an address the core reused give their own text.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Colours, Texts, keep } from '../../platform/web/js/frame_strings.js';
import { tintKey } from '../../platform/web/js/sprite_rasters.js';

test('a record\'s text is decoded once while its bytes stay, and again when they change in place', () => {
  const u8 = new Uint8Array(64), texts = new Texts();
  const put = (at, s) => u8.set(new TextEncoder().encode(s), at);
  put(8, 'GUN RANGE');
  const a = texts.get(u8, 8, 9);
  assert.equal(a.str, 'GUN RANGE');
  assert.equal(texts.get(u8, 8, 9), a, 'the same entry, keys and all');
  for (const [s, len] of [['GUN RANGF', 9], ['GUN', 3], ['Früh', 5]]) {
    put(8, s);
    assert.equal(texts.get(u8, 8, len).str, s);
  }
  put(40, 'GUN RANGE');
  assert.equal(texts.get(u8, 40, 9).str, 'GUN RANGE', 'another address, its own entry');
});

test('colours and tints are written as before, one string for each', () => {
  const colours = new Colours();
  const cases = [
    [[1, 0.5, 0, 1], 'rgba(255,128,0,1)'],
    [[2, -1, 0.2, 0.25], 'rgba(255,0,51,0.25)'],
    [[0, 0, 0, 7], 'rgba(0,0,0,1)'],
  ];
  for (const [c, css] of cases) {
    assert.equal(colours.css(...c), css);
    assert.equal(colours.css(...c), css);
  }
  assert.notEqual(colours.css(1, 1, 1, 0.5), colours.css(1, 1, 1, 0.25));
  for (const t of [[1, 1, 1], [1, 1, 0.999], [0.5, 0, 1], [1.5, 1, 1], [-0.2, 0.3, 2]]) assert.equal(colours.tint(...t), tintKey(...t), `${t}`);
});

test('a full table starts over instead of growing', () => {
  const map = new Map();
  for (let i = 0; i < 2000; i++) keep(map, i, `s${i}`);
  assert.ok(map.size <= 512 && map.get(1999) === 's1999', `${map.size} kept`);
});
