// Web Audio output: one buffer per clip (made at the context's sample rate
// by the sound loader, sounds.js), one source node per voice. The context is
// created by open(), after the first frame: setting up the device's output
// can hold the main thread for tens of milliseconds (40 ms in a newly
// started browser here), which the first frame does not wait for. It starts
// suspended on phones and is resumed from every user gesture, as the finger
// lands (pointerdown, touchstart) and again at the events that count as the
// user's activation (pointerup, touchend, click, keydown), which open it if
// it is not open yet. A context the system interrupted (iOS, after a call)
// resumes the same way.
//
// A voice asked for while the context is not running is held, not dropped:
// the tap that unlocks the output asks for its sound in pointerdown, before
// the browser lets the context run. When it runs, a held loop starts if it is
// still asked for; a held one-shot plays if it was asked for within
// HELD_GRACE_MS, else it is skipped (a shot heard late is wrong, and nothing
// from before the first tap plays then).
//
// A voice asked for before its buffer is ready is not an error either: a
// loop starts when the buffer arrives if it is still asked for; a one-shot
// plays if it arrives within ONE_SHOT_GRACE_MS, else it is skipped.
// `onMissing(id)` hears of each such wait, so the loader can make that sound
// next.
const outputClass = () => window.AudioContext || window.webkitAudioContext;
export const ONE_SHOT_GRACE_MS = 150;
export const HELD_GRACE_MS = 250;
export function createAudio() {
  let ctx = null;
  let opened = false;
  const buffers = [];
  const voices = new Map();
  const waiting = new Map(); // voice -> { id, loop, volume, at } of a buffer not ready
  const held = new Map(); // voice -> { id, loop, volume, at } asked for while the context is not running
  let started = 0; // source nodes started (tests read it)
  const late = { loops: 0, skipped: 0, played: 0 }; // voices that waited for their buffer
  const unlocked = { played: 0, skipped: 0 }; // held voices, once the context ran
  let onMissing = () => {};
  const running = () => ctx.state === 'running';

  // Creates the output once (ctx stays null where the browser has none).
  function open() {
    if (opened) return;
    opened = true;
    const Ctx = outputClass();
    try {
      if (Ctx) ctx = new Ctx({ latencyHint: 'interactive' });
    } catch {
      ctx = null;
    }
    if (ctx) ctx.addEventListener('statechange', startHeld);
    // iOS: play through the silent switch, like a media player.
    try {
      if (navigator.audioSession) navigator.audioSession.type = 'playback';
    } catch {
      /* not settable here */
    }
  }

  function unlock() {
    open();
    if (!ctx || ctx.state === 'running' || ctx.state === 'closed') return;
    // Suspended or interrupted. Outside an activation the promise is
    // refused or waits; the state change starts what is held.
    Promise.resolve(ctx.resume()).then(startHeld, () => {});
    // Older iOS also wants a sound started inside the gesture.
    try {
      const s = ctx.createBufferSource();
      s.buffer = ctx.createBuffer(1, 1, ctx.sampleRate);
      s.connect(ctx.destination);
      s.start();
    } catch {
      /* ignore */
    }
  }

  // Starts `voice` on buffer `b` now.
  function start(voice, b, loop, volume) {
    const node = ctx.createBufferSource();
    node.buffer = b;
    node.loop = loop;
    let out = node;
    if (volume !== 1) {
      const g = ctx.createGain();
      g.gain.value = Math.max(0, volume);
      node.connect(g);
      out = g;
    }
    out.connect(ctx.destination);
    node.onended = () => {
      if (voices.get(voice) === node) voices.delete(voice);
      out.disconnect();
    };
    node.start();
    started++;
    voices.set(voice, node);
  }

  // Keeps `voice` until the context runs (a one-shot for HELD_GRACE_MS).
  function hold(voice, id, loop, volume, at) {
    const now = performance.now();
    for (const [v, h] of held)
      if (!h.loop && now - h.at > HELD_GRACE_MS) {
        held.delete(v);
        unlocked.skipped++;
      }
    held.set(voice, { id, loop, volume, at });
  }

  function startHeld() {
    if (!ctx || !running() || !held.size) return;
    const now = performance.now();
    for (const [voice, h] of held) {
      held.delete(voice);
      if (!h.loop && now - h.at > HELD_GRACE_MS) {
        unlocked.skipped++;
        continue;
      }
      unlocked.played++;
      start(voice, buffers[h.id], h.loop, h.volume);
    }
  }

  return {
    get context() { return ctx; },
    get started() { return started; },
    get late() { return { ...late }; },
    get unlocked() { return { ...unlocked }; },
    set onMissing(f) { onMissing = f; },
    // Whether there is (or, before open(), will be) an output.
    present: () => (opened ? !!ctx : !!outputClass()),
    sampleRate: () => (ctx ? ctx.sampleRate : 0),
    open,
    unlock,
    has: (id) => !!buffers[id],
    addBuffer(id, samples, rate) {
      if (!ctx) return;
      try {
        const b = ctx.createBuffer(1, samples.length, rate);
        b.copyToChannel(samples, 0);
        buffers[id] = b;
      } catch {
        return; /* an unplayable clip stays silent */
      }
      const now = performance.now();
      for (const [voice, w] of waiting) {
        if (w.id !== id) continue;
        waiting.delete(voice);
        if (!w.loop && now - w.at > ONE_SHOT_GRACE_MS) {
          late.skipped++;
          continue;
        }
        w.loop ? late.loops++ : late.played++;
        if (running()) start(voice, buffers[id], w.loop, w.volume);
        else hold(voice, id, w.loop, w.volume, w.at);
      }
    },
    play(voice, id, loop, volume) {
      if (opened && !ctx) return; // no output here
      // Before the output opens no buffer is ready: the voice waits.
      const b = buffers[id];
      const now = performance.now();
      if (b) {
        if (running()) start(voice, b, loop, volume);
        else hold(voice, id, loop, volume, now);
        return;
      }
      for (const [v, w] of waiting)
        if (!w.loop && now - w.at > ONE_SHOT_GRACE_MS) {
          waiting.delete(v);
          late.skipped++;
        }
      waiting.set(voice, { id, loop, volume, at: now });
      onMissing(id);
    },
    stop(voice) {
      if (waiting.delete(voice) || held.delete(voice)) return;
      const node = voices.get(voice);
      if (!node) return;
      voices.delete(voice);
      try {
        node.stop();
      } catch {
        /* already stopped */
      }
    },
  };
}
