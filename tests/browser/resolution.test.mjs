// The canvas's resolution following what its frames cost
// (platform/web/js/resolution.js), fed modelled frame costs: a frame costs
// a fixed part plus a part that grows with the canvas's pixels.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  FEWEST, RatioChanges, Resolution, ROOM_MS, SLOW_MS, SLOW_START_MS, UP_WINDOWS, WINDOW, WINDOW_MS, rungsFor,
} from '../../platform/web/js/resolution.js';

// Runs `frames` painted frames, frame i costing cost(ratio, i); returns the
// ratio after each change, with the frame it changed at.
function play(resolution, frames, cost) {
  const changes = [];
  for (let i = 0; i < frames; i++)
    if (resolution.frame(cost(resolution.ratio, i))) changes.push([i, resolution.ratio]);
  return changes;
}

// A device whose frame costs `fixed` ms plus `pixels` ms times the ratio
// squared (a canvas's pixels grow with the square of its ratio).
const device = (fixed, pixels) => (ratio) => fixed + pixels * ratio * ratio;
// A frame a little too long: a whole window of them takes under WINDOW_MS.
const LONG = SLOW_MS + 2;

describe("the canvas's resolution", () => {
  test('the rungs below each device ratio', () => {
    for (const [dpr, rungs] of [[3, [3, 2, 1.5]], [2.625, [2.625, 2, 1.5]], [2, [2, 1.5]], [1.5, [1.5]], [1, [1]],
      [0, [1]], [NaN, [1]]])
      assert.deepEqual(rungsFor(dpr), rungs, `ratio ${dpr}`);
  });

  test('settles on the highest ratio whose frames fit', () => {
    const cases = [
      // name, device, where it settles
      ['a fast phone', device(1.6, 0.45), 3], // 5.7 ms at 3
      ['a slow one', device(6.4, 3.3), 1.5], // 36 ms at 3, 19.6 at 2, 13.8 at 1.5
      ['just within', device(2, 1.2), 3], // 12.8 ms at 3
      ['just over', device(3, 1.5), 2], // 16.5 ms at 3, 9 at 2 (20 at 3 again: no room)
    ];
    for (const [name, cost, want] of cases) {
      const r = new Resolution(3);
      play(r, 50 * WINDOW, cost);
      assert.equal(r.ratio, want, name);
    }
  });

  test('a window of long frames takes it a rung down, one at a time, no lower than the last rung', () => {
    assert.ok(WINDOW * LONG < WINDOW_MS);
    assert.deepEqual(play(new Resolution(3), 10 * WINDOW, () => LONG), [[WINDOW - 1, 2], [2 * WINDOW - 1, 1.5]]);
    // Frames of a tenth of a second: a window ends at WINDOW_MS.
    const n = Math.max(FEWEST, Math.ceil(WINDOW_MS / 100));
    assert.deepEqual(play(new Resolution(3), 10 * WINDOW, () => 100), [[n - 1, 2], [2 * n - 1, 1.5]]);
  });

  test('a long frame now and then changes nothing', () => {
    // Every third frame misses the display: the median stays short.
    assert.deepEqual(play(new Resolution(3), 20 * WINDOW, (_, i) => (i % 3 ? 4 : 60)), []);
  });

  test('back up a rung only with room to spare, later each time it had to come down again', () => {
    const r = new Resolution(3);
    // A blast for two windows, then calm frames (1 ms at 2, 2.25 ms at 3).
    const blastThenCalm = (ratio, i) => (i < 2 * WINDOW ? LONG : ratio * ratio * 0.25);
    let changes = play(r, 2 * WINDOW + UP_WINDOWS * WINDOW, blastThenCalm);
    assert.deepEqual(changes.map(([, ratio]) => ratio), [2, 1.5, 2], 'down twice, then up after UP_WINDOWS calm windows');
    // Calm at 2 costs 1 ms: 2.25 ms at 3 is under ROOM_MS, but the next rung up takes twice as long.
    changes = play(r, 2 * UP_WINDOWS * WINDOW - 1, (ratio) => ratio * ratio * 0.25);
    assert.deepEqual(changes, [], 'not yet');
    assert.deepEqual(play(r, 1, (ratio) => ratio * ratio * 0.25).map(([, ratio]) => ratio), [3]);
    // Frames that would not fit at the rung above keep it down however long they last.
    const s = new Resolution(3);
    play(s, WINDOW, () => LONG);
    assert.equal(s.ratio, 2);
    assert.deepEqual(play(s, 100 * WINDOW, () => (ROOM_MS / 2.25) * 1.05), []);
  });

  test('a fixed ratio, a device without lower rungs and nonsense costs are left alone', () => {
    for (const r of [new Resolution(3, { fixed: 3 }), new Resolution(1), new Resolution(1.5)])
      assert.deepEqual(play(r, 10 * WINDOW, () => 50), [], `ratio ${r.ratio}`);
    // Fixed, then following the frames again: from the top rung.
    const f = new Resolution(3, { fixed: 1.5 });
    assert.equal(f.ratio, 1.5);
    f.fix(null);
    assert.equal(f.ratio, 3);
    assert.deepEqual(play(f, WINDOW, () => LONG), [[WINDOW - 1, 2]]);
    const r = new Resolution(3);
    assert.deepEqual(play(r, 10 * WINDOW, (_, i) => [NaN, -1, undefined][i % 3]), []);
    assert.equal(r.ratio, 3);
  });

  test('a start begins at the rung the last visit ended at, if the device has it', () => {
    for (const [start, ratio] of [[2, 2], [1.5, 1.5], [3, 3], [2.5, 3], [null, 3], ['2', 3]])
      assert.equal(new Resolution(3, { start }).ratio, ratio, `kept ${start}`);
    // From there it still goes back up when there is room.
    const r = new Resolution(3, { start: 1.5 });
    assert.deepEqual(play(r, 2 * UP_WINDOWS * WINDOW, () => 1).map(([, ratio]) => ratio), [2]);
  });

  test("a first start guesses from the core's start: a slow one begins a rung down, and comes back up when there is room", () => {
    for (const [name, r, ms, ratio] of [
      ['quick', new Resolution(3), SLOW_START_MS, 3],
      ['slow', new Resolution(3), SLOW_START_MS + 1, 2],
      ['slow, a rung kept from the last visit', new Resolution(3, { start: 3 }), 100, 3],
      ['slow, kept lower', new Resolution(3, { start: 1.5 }), 100, 1.5],
      ['slow, a fixed ratio', new Resolution(3, { fixed: 3 }), 100, 3],
      ['slow, a device without lower rungs', new Resolution(1), 100, 1],
      ['no figure', new Resolution(3), NaN, 3],
    ]) {
      const before = r.ratio;
      assert.equal(r.coreStarted(ms), ratio !== before, name);
      assert.equal(r.ratio, ratio, name);
    }
    const r = new Resolution(3);
    r.coreStarted(100);
    assert.deepEqual(play(r, 2 * UP_WINDOWS * WINDOW, () => 1).map(([, ratio]) => ratio), [3]);
  });

  test('a new device ratio (the page moved to another screen) starts from its top rung', () => {
    const r = new Resolution(3);
    play(r, WINDOW, () => LONG);
    assert.equal(r.ratio, 2);
    r.device(3); // the same: kept
    assert.equal(r.ratio, 2);
    r.device(2);
    assert.equal(r.ratio, 2);
    assert.deepEqual(r.rungs, [2, 1.5]);
    play(r, WINDOW, () => LONG);
    assert.equal(r.ratio, 1.5);
  });
});

describe('the ratio carried to the canvas', () => {
  test('a rung down is taken at once, a rung up at the next new screen, with no frame counted meanwhile', () => {
    const r = new Resolution(3);
    const applied = [];
    const changes = new RatioChanges(r, (rising) => applied.push([r.ratio, rising]));
    for (let i = 0; i < WINDOW; i++) changes.cost(LONG);
    assert.deepEqual(applied, [[2, false]], 'down at once');
    for (let i = 0; i < 100 * WINDOW && r.ratio === 2; i++) changes.cost(1);
    assert.equal(r.ratio, 3, 'room for the rung above');
    changes.frame(false);
    assert.deepEqual(applied, [[2, false]], 'not on a frame painted in part');
    for (let i = 0; i < 4 * WINDOW; i++) changes.cost(LONG); // paid at 2: not counted
    assert.equal(r.ratio, 3);
    changes.frame(true);
    changes.frame(true);
    assert.deepEqual(applied, [[2, false], [3, true]], 'up with the next new screen, once');
    for (let i = 0; i < WINDOW; i++) changes.cost(LONG);
    assert.deepEqual(applied.at(-1), [2, false], 'counted again');
  });

  test('a rise waiting is dropped when the canvas is sized some other way', () => {
    const r = new Resolution(3, { start: 2 });
    const applied = [];
    const changes = new RatioChanges(r, (rising) => applied.push(rising));
    for (let i = 0; i < 100 * WINDOW && r.ratio === 2; i++) changes.cost(1);
    changes.reset();
    changes.frame(true);
    assert.deepEqual(applied, []);
  });
});
