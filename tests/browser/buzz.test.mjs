// The page's continuous vibration (createBuzz in platform/web/js/devices.js)
// on a fake clock: pulses asked for every frame become one buzz with no
// gap, which stops in the frame after the last request.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createBuzz } from '../../platform/web/js/devices.js';

const FRAME_MS = 1000 / 60;

// Runs `frames` display frames; in frame i the engine asks for what ask(i)
// returns (a pulse length, a pattern, or nothing), then the frame callbacks
// asked for in frame i - 1 run. Returns the calls to navigator.vibrate.
function play(frames, ask) {
  const calls = [];
  let queue = [];
  let now = 0;
  const buzz = createBuzz({
    vibrate: (p) => calls.push({ frame: Math.round(now / FRAME_MS), at: now, p }),
    nextFrame: (fn) => queue.push(fn),
    now: () => now,
  });
  for (let i = 0; i < frames; i++) {
    now = i * FRAME_MS;
    // The callbacks asked for in the previous frame run after the engine's.
    const due = queue;
    queue = [];
    const a = ask(i);
    if (typeof a === 'number') buzz.pulse(a);
    else if (Array.isArray(a)) buzz.pattern(a);
    for (const fn of due) fn(now);
  }
  return calls;
}

// A vibrate call's duration (a pattern: the whole of it).
const length = (p) => (Array.isArray(p) ? p.reduce((a, b) => a + b, 0) : p);

describe('continuous vibration in the page', () => {
  test('a pulse every frame is one buzz, with no gap, that stops the frame after the last request', () => {
    const calls = play(200, (i) => (i >= 10 && i < 130 ? 40 : null));
    assert.equal(calls[0].frame, 10);
    assert.equal(calls[0].p, 1000, 'a long buzz from the first request');
    const stop = calls.at(-1);
    assert.equal(stop.p, 0);
    assert.equal(stop.frame, 130, 'the frame after the last request (129)');
    for (let k = 1; k < calls.length; k++)
      assert.ok(calls[k].at <= calls[k - 1].at + length(calls[k - 1].p), `no gap before call ${k}: ${JSON.stringify(calls)}`);
    assert.ok(calls.length <= 6, `two seconds of requests in a handful of calls: ${calls.length}`);
  });

  const cases = [
    // The next frame cuts the buzz to the rest of the pulse: 35 - 16.7 ms.
    ['a lone pulse lasts as asked', (i) => (i === 3 ? 35 : null), [[3, 1000], [4, 19]]],
    ['pulses a frame apart stay separate pulses', (i) => (i % 2 === 0 && i < 6 ? 40 : null),
      [[0, 1000], [1, 24], [2, 1000], [3, 24], [4, 1000], [5, 24]]],
    ['a pattern during a buzz ends it and plays', (i) => (i < 3 ? 40 : i === 3 ? [30, 40, 30] : null),
      [[0, 1000], [3, 0], [3, [30, 40, 30]]]],
    ['a pulse after slow frames still stops at the next one', (i) => (i === 0 ? 10 : null), [[0, 1000], [1, 0]]],
  ];
  for (const [name, ask, want] of cases)
    test(name, () => {
      assert.deepEqual(play(20, ask).map((c) => [c.frame, c.p]), want);
    });
});
