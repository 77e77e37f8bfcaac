// Web Audio output: one buffer per clip (rendered by the C++ core at the
// context's sample rate), one source node per voice. The context is created at
// start-up (suspended on phones) and resumed inside the first user gesture.
// Sounds start only while it runs or is resuming from a gesture, so none are
// held back from before the first tap and played late.
const RESUME_GRACE_MS = 1000;
export function createAudio() {
  const Ctx = window.AudioContext || window.webkitAudioContext;
  let ctx = null;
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
  const buffers = [];
  const voices = new Map();
  let started = 0; // source nodes started (tests read it)
  let resumedAt = -Infinity;

  function unlock() {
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

  return {
    get context() { return ctx; },
    get started() { return started; },
    sampleRate: () => (ctx ? ctx.sampleRate : 0),
    unlock,
    addBuffer(id, samples, rate) {
      if (!ctx) return;
      try {
        const b = ctx.createBuffer(1, samples.length, rate);
        b.copyToChannel(samples, 0);
        buffers[id] = b;
      } catch {
        /* an unplayable clip stays silent */
      }
    },
    play(voice, id, loop, volume) {
      const b = buffers[id];
      if (!ctx || !b) return;
      // The tap that unlocks the context plays its own sound, a moment late.
      if (ctx.state !== 'running' && performance.now() - resumedAt > RESUME_GRACE_MS) return;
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
    },
    stop(voice) {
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
