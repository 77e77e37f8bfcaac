// The build's compiler of the art's SVG files into drawing lists
// (platform/web/art_compile.mjs): boxes around path data, gradients moved
// from a shape's box into its user space, opacity, and pictures outside
// the subset it draws left to their files (and blurs marked, drawn from
// theirs where the canvas cannot blur). How the drawing lists look is
// checked against the browser's own drawing in painting.test.mjs.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { buildPacks, compilePicture, PACK_PICTURES, pathBox } from '../../platform/web/art_compile.mjs';

const svg = (body, root = 'width="200" height="100"') => `<svg xmlns="http://www.w3.org/2000/svg" ${root}>${body}</svg>`;
const near = (a, b, what) => a.forEach((v, i) => assert.ok(Math.abs(v - b[i]) < 1e-3, `${what}: ${a} is not ${b}`));

describe('the box around path data', () => {
  test('curves and arcs by their extremes, relative commands and compact arc flags', () => {
    for (const [d, box] of [
      ['M10 20L30 5H0V40Z', [0, 5, 30, 40]],
      ['M0 0C0 10 10 10 10 0', [0, 0, 10, 7.5]], // the curve's lowest point, not its control points
      ['M0 0Q5 10 10 0', [0, 0, 10, 5]],
      ['M0 0a5 5 0 0 1 10 0', [0, -5, 10, 0]], // a half circle above the chord
      ['M0 0a5 5 0 0110 0', [0, -5, 10, 0]],
      ['M0 0a5 5 0 0 0 10 0', [0, 0, 10, 5]], // ... and below it
      ['M5 5l10 0 0 10m-20 0h-5', [-10, 5, 15, 15]],
      ['M0 0C10 0 10 0 10 10S10 20 0 20', [0, 0, 10, 20]],
    ]) near(pathBox(d), box, d);
  });

  test('data it cannot read is refused, not guessed', () => {
    for (const d of ['M0 0L10', '10 10', 'M0 0B5 5']) assert.throws(() => pathBox(d), /path/, d);
  });
});

describe('a picture compiled', () => {
  // The colour's place along a linear gradient [x1, y1, x2, y2] at a point.
  const along = ([x1, y1, x2, y2], [x, y]) => ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / ((x2 - x1) ** 2 + (y2 - y1) ** 2);

  test("a gradient in a shape's box keeps its colour lines on an oblong shape", () => {
    const pic = compilePicture(svg('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#000"/>' +
      '<stop offset="1" stop-color="#fff"/></linearGradient></defs><rect x="10" y="20" width="100" height="50" fill="url(#g)"/>'));
    const [[kind, , paint]] = pic.ops;
    assert.equal(kind, 'f');
    // The box's corners at 0 and 1, and the other two half way (in the box the lines run corner to corner).
    for (const [p, t] of [[[10, 20], 0], [[110, 70], 1], [[110, 20], 0.5], [[10, 70], 0.5]]) {
      assert.ok(Math.abs(along(paint.l, p) - t) < 1e-3, `at ${p}: ${along(paint.l, p)}`);
    }
  });

  test('a radial gradient on an oblong box is drawn in the box, on a square one in user space', () => {
    const defs = '<defs><radialGradient id="r"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#000"/></radialGradient></defs>';
    const oblong = compilePicture(svg(`${defs}<ellipse cx="50" cy="50" rx="40" ry="20" fill="url(#r)"/>`)).ops[0][2];
    near(oblong.m, [80, 0, 0, 40, 10, 30], 'the box');
    near(oblong.r, [0.5, 0.5, 0.5, 0.5, 0.5], 'the circle in the box');
    const round = compilePicture(svg(`${defs}<circle cx="50" cy="50" r="20" fill="url(#r)"/>`)).ops[0][2];
    assert.equal(round.m, undefined);
    near(round.r, [50, 50, 20, 50, 50], 'the circle');
    // A stroke cannot be drawn in an oblong box: the picture comes from its file.
    assert.throws(() => compilePicture(svg(`${defs}<ellipse cx="50" cy="50" rx="40" ry="20" fill="none" stroke="url(#r)"/>`)), /stroke/);
  });

  test('opacity: one paint takes it as its alpha, a fill with a stroke or a group goes on a layer', () => {
    const one = compilePicture(svg('<rect width="10" height="10" fill="#f00" fill-opacity=".5" opacity=".5"/>')).ops;
    assert.deepEqual(one, [['f', 'M0 0H10V10H0Z', '#ff0000', 0.25, 0]]);
    const both = compilePicture(svg('<rect width="10" height="10" fill="#f00" stroke="#00f" opacity=".5"/>')).ops;
    assert.deepEqual(both.map((op) => op[0]), ['o', 'f', 'k', 'O']);
    const group = compilePicture(svg('<g opacity=".4" transform="translate(5 5)"><circle r="3"/><circle cx="4" r="3"/></g>')).ops;
    assert.deepEqual(group.map((op) => op[0]), ['s', 'm', 'o', 'f', 'f', 'O', 'r']);
    assert.equal(group[2][1], 0.4);
  });

  test('the viewBox is mapped onto the picture, and what is fully transparent is left out', () => {
    const pic = compilePicture(svg('<rect width="10" height="10" opacity="0"/><rect width="10" height="10" fill="none"/><path d="M0 0h5"/>',
      'width="200" height="100" viewBox="0 0 100 100"'));
    assert.deepEqual([pic.w, pic.h], [200, 100]);
    // Meet: the square viewBox scaled by 1 (the smaller of 2 and 1) and centred across.
    assert.deepEqual(pic.ops, [['m', 1, 0, 0, 1, 50, 0], ['f', 'M0 0h5', '#000000', 1, 0]]);
  });
});

describe('the packs', () => {
  test('every picture is in a pack or left to its file, with why, whatever its text', () => {
    const good = svg('<circle cx="50" cy="50" r="40" fill="#08f"/>');
    const inputs = [
      ...Array.from({ length: PACK_PICTURES + 3 }, (_, i) => ({ name: `a_${String(i).padStart(2, '0')}`, text: good })),
      { name: 'b_text_path', text: svg('<text><textPath>x</textPath></text>') },
      { name: 'b_no_size', text: '<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>' },
      { name: 'b_broken', text: '<svg width="5" height="5"><g><rect width="5" height="5"/></svg>' },
      { name: 'b_colour', text: svg('<rect width="5" height="5" fill="rebeccapurple"/>') },
      { name: 'b_not_svg', text: 'hello' },
      { name: 'b_style', text: svg('<style>rect { fill: red }</style><rect width="5" height="5"/>') },
      { name: 'c_glow', text: svg('<defs><filter id="b" filterUnits="userSpaceOnUse" x="0" y="0" width="200" height="100">' +
        '<feGaussianBlur stdDeviation="8"/></filter></defs><rect x="20" y="20" width="160" height="60" fill="#fff" filter="url(#b)"/>') },
    ];
    const { files, index, skipped, blurred } = buildPacks(inputs);
    assert.deepEqual(skipped.map(([n]) => n), ['b_broken', 'b_colour', 'b_no_size', 'b_not_svg', 'b_style', 'b_text_path']);
    for (const [, why] of skipped) assert.ok(why.length > 3, why);
    // A blur is drawn from its list where the canvas blurs, else from its file.
    assert.deepEqual(blurred, ['c_glow']);
    assert.equal(Object.keys(index).length, PACK_PICTURES + 4);
    const packs = Object.fromEntries(files.map(([f, text]) => [f, JSON.parse(text)]));
    for (const [name, [file, w, h]] of Object.entries(index)) {
      assert.deepEqual([packs[file][name].w, packs[file][name].h], [w, h], name);
    }
    assert.ok(Object.values(packs).every((p) => Object.keys(p).length <= PACK_PICTURES));
  });
});
