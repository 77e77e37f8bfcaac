// Web Audio output: one buffer per clip (made at the context's sample rate
// by the sound loader, sounds.js), one source node per voice. The context is
// created by open(), after the first frame: setting up the device's output
// can hold the main thread for tens of milliseconds (40 ms in a newly
// started browser here), which the first frame does not wait for. It starts
// suspended on phones and is resumed inside the first user gesture (which
// opens it if it is not open yet). Sounds start only while it runs or is
// resuming from a gesture, so none are held back from before the first tap
// and played late.
//
// A voice asked for before its buffer is ready is not an error: a loop
// starts when the buffer arrives if it is still asked for; a one-shot plays
// if it arrives within ONE_SHOT_GRACE_MS, else it is skipped (too late to
// belong to what asked for it). `onMissing(id)` hears of each such wait, so
// the loader can make that sound next.
const RESUME_GRACE_MS = 1000;
const outputClass = () => window.AudioContext || window.webkitAudioContext;
export const ONE_SHOT_GRACE_MS = 150;
export function createAudio() {
  let ctx = null;
  let opened = false;
  const buffers = [];
  const voices = new Map();
  const waiting = new Map(); // voice -> { id, loop, volume, at } of a buffer not ready
  let started = 0; // source nodes started (tests read it)
  const late = { loops: 0, skipped: 0, played: 0 }; // voices that waited for their buffer
  let resumedAt = -Infinity;
  let onMissing = () => {};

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
    resumedAt = performance.now();
    ctx.resume().catch(() => {});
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

  const mayStart = () => ctx.state === 'running' || performance.now() - resumedAt <= RESUME_GRACE_MS;

  return {
    get context() { return ctx; },
    get started() { return started; },
    get late() { return { ...late }; },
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
        if (!mayStart()) continue;
        w.loop ? late.loops++ : late.played++;
        start(voice, buffers[id], w.loop, w.volume);
      }
    },
    play(voice, id, loop, volume) {
      if (opened && !ctx) return; // no output here
      // The tap that unlocks the context plays its own sound, a moment late.
      // Before the output opens no buffer is ready: the voice waits.
      if (ctx && !mayStart()) return;
      const b = buffers[id];
      if (b) {
        start(voice, b, loop, volume);
        return;
      }
      const now = performance.now();
      for (const [v, w] of waiting)
        if (!w.loop && now - w.at > ONE_SHOT_GRACE_MS) {
          waiting.delete(v);
          late.skipped++;
        }
      waiting.set(voice, { id, loop, volume, at: now });
      onMissing(id);
    },
    stop(voice) {
      if (waiting.delete(voice)) return;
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
