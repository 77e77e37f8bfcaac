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
// from before the first tap plays then). The tap's own sound, asked for
// within HELD_GRACE_MS of the gesture that began resuming the context, waits
// for that resume up to RESUME_WAIT_MS (one engine here takes one to two
// seconds to run on a virtual sound device): nothing asked for in a tap is
// lost while the output comes up.
//
// A voice asked for before its buffer is ready is not an error either: a
// loop starts when the buffer arrives if it is still asked for; a one-shot
// plays if it arrives within ONE_SHOT_GRACE_MS, else it is skipped.
// `onMissing(id)` hears of each such wait, so the loader can make that sound
// next.
const outputClass = () => window.AudioContext || window.webkitAudioContext;
export const ONE_SHOT_GRACE_MS = 150;
export const HELD_GRACE_MS = 250;
export const RESUME_WAIT_MS = 3000;
const GLIDE_S = 0.03; // seconds a rate or volume change glides over
export const createAudio = () => new AudioOut();

// Whether a held one-shot is too late to start at `now`.
const stale = (h, now) => !h.loop && now - h.at > (h.tapped ? RESUME_WAIT_MS : HELD_GRACE_MS);
// Whether a one-shot waiting for its buffer is too late to start at `now`.
const waitedTooLong = (w, now) => !w.loop && now - w.at > ONE_SHOT_GRACE_MS;

// Drops from `pending` (voice -> request) the requests `tooLate` says are
// past starting, counting each in `counts.skipped`.
function dropLate(pending, tooLate, counts) {
  for (const [voice, p] of pending)
    if (tooLate(p)) {
      pending.delete(voice);
      counts.skipped++;
    }
}

class AudioOut {
  constructor() {
    this.ctx = null;
    this.opened = false;
    this.buffers = [];
    this.voices = new Map();
    this.waiting = new Map(); // voice -> { id, loop, volume, at } of a buffer not ready
    this.held = new Map(); // voice -> { id, loop, volume, at } asked for while the context is not running
    this.startedCount = 0; // source nodes started (tests read it)
    this.lateCounts = { loops: 0, skipped: 0, played: 0 }; // voices that waited for their buffer
    this.unlockedCounts = { played: 0, skipped: 0 }; // held voices, once the context ran
    this.unlockAt = -Infinity; // when a gesture last began resuming the context
    this.onMissing = () => {};
    this.onState = () => {}; // hears the output's state ('running', 'suspended', ...) as it changes
    this.muted = false; // while an ad plays (mute())
  }

  get context() { return this.ctx; }
  get started() { return this.startedCount; }
  get late() { return { ...this.lateCounts }; }
  get unlocked() { return { ...this.unlockedCounts }; }

  running() {
    return this.ctx.state === 'running';
  }

  // Whether there is (or, before open(), will be) an output.
  present() {
    return this.opened ? !!this.ctx : !!outputClass();
  }

  sampleRate() {
    return this.ctx ? this.ctx.sampleRate : 0;
  }

  has(id) {
    return !!this.buffers[id];
  }

  // Creates the output once (ctx stays null where the browser has none).
  open() {
    if (this.opened) return;
    this.opened = true;
    const Ctx = outputClass();
    try {
      if (Ctx) this.ctx = new Ctx({ latencyHint: 'interactive' });
    } catch {
      this.ctx = null;
    }
    if (this.ctx) {
      this.ctx.addEventListener('statechange', () => this.startHeld());
      this.ctx.addEventListener('statechange', () => this.onState(this.ctx.state));
    }
    // iOS: play through the silent switch, like a media player.
    try {
      if (navigator.audioSession) navigator.audioSession.type = 'playback';
    } catch {
      /* not settable here */
    }
  }

  unlock() {
    this.open();
    const { ctx } = this;
    if (this.muted || !ctx || ctx.state === 'running' || ctx.state === 'closed') return;
    // Suspended or interrupted. Outside an activation the promise is
    // refused or waits; the state change starts what is held.
    this.unlockAt = performance.now();
    Promise.resolve(ctx.resume()).then(() => this.startHeld(), () => {});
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

  // Starts `voice` on buffer `b` now, through its own gain (tune() moves both).
  start(voice, b, loop, volume, rate = 1) {
    const { ctx, voices } = this;
    const node = ctx.createBufferSource();
    node.buffer = b;
    node.loop = loop;
    node.playbackRate.value = rate;
    const gain = ctx.createGain();
    gain.gain.value = Math.max(0, volume);
    node.connect(gain);
    gain.connect(ctx.destination);
    const v = { node, gain, at: ctx.currentTime };
    node.onended = () => {
      if (voices.get(voice) === v) voices.delete(voice);
      gain.disconnect();
    };
    node.start();
    this.startedCount++;
    voices.set(voice, v);
  }

  // Keeps `voice` until the context runs (a one-shot only while not stale).
  hold(voice, id, loop, volume, at, rate = 1) {
    const now = performance.now();
    dropLate(this.held, (h) => stale(h, now), this.unlockedCounts);
    const sinceTap = at - this.unlockAt;
    this.held.set(voice, { id, loop, volume, at, rate, tapped: sinceTap >= 0 && sinceTap <= HELD_GRACE_MS });
  }

  startHeld() {
    if (!this.ctx || !this.running() || !this.held.size) return;
    const now = performance.now();
    for (const [voice, h] of this.held) {
      this.held.delete(voice);
      if (stale(h, now)) {
        this.unlockedCounts.skipped++;
        continue;
      }
      this.unlockedCounts.played++;
      this.start(voice, this.buffers[h.id], h.loop, h.volume, h.rate);
    }
  }

  // Silences the output while an ad plays (its loops pause with it) and
  // gives it back; a gesture meanwhile does not resume it.
  mute(on) {
    this.muted = !!on;
    const { ctx } = this;
    if (!ctx || ctx.state === 'closed') return;
    (this.muted ? ctx.suspend() : ctx.resume()).catch(() => {});
  }

  // Starts `voice` now if the output runs, else holds it.
  startOrHold(voice, id, loop, volume, at, rate = 1) {
    if (this.running()) this.start(voice, this.buffers[id], loop, volume, rate);
    else this.hold(voice, id, loop, volume, at, rate);
  }

  addBuffer(id, samples, rate) {
    if (!this.ctx) return;
    try {
      const b = this.ctx.createBuffer(1, samples.length, rate);
      b.copyToChannel(samples, 0);
      this.buffers[id] = b;
    } catch {
      return; /* an unplayable clip stays silent */
    }
    const now = performance.now(), late = this.lateCounts;
    for (const [voice, w] of this.waiting) {
      if (w.id !== id) continue;
      this.waiting.delete(voice);
      if (waitedTooLong(w, now)) {
        late.skipped++;
        continue;
      }
      w.loop ? late.loops++ : late.played++;
      this.startOrHold(voice, id, w.loop, w.volume, w.at, w.rate);
    }
  }

  play(voice, id, loop, volume) {
    if (this.opened && !this.ctx) return; // no output here
    // Before the output opens no buffer is ready: the voice waits.
    const now = performance.now();
    if (this.buffers[id]) {
      this.startOrHold(voice, id, loop, volume, now);
      return;
    }
    dropLate(this.waiting, (w) => waitedTooLong(w, now), this.lateCounts);
    this.waiting.set(voice, { id, loop, volume, at: now, rate: 1 });
    this.onMissing(id);
  }

  stop(voice) {
    if (this.waiting.delete(voice) || this.held.delete(voice)) return;
    const v = this.voices.get(voice);
    if (!v) return;
    this.voices.delete(voice);
    try {
      v.node.stop();
    } catch {
      /* already stopped */
    }
  }

  // A new playback rate and volume for `voice`: set at once as it starts (a
  // shot's variation), else gliding over GLIDE_S, since a step would click.
  tune(voice, rate, volume) {
    const w = this.waiting.get(voice) || this.held.get(voice);
    if (w) {
      w.rate = rate;
      w.volume = volume;
      return;
    }
    const v = this.voices.get(voice);
    if (!v) return;
    const at = this.ctx.currentTime;
    const r = Math.max(0.05, rate), g = Math.max(0, volume);
    if (at === v.at) {
      v.node.playbackRate.value = r;
      v.gain.gain.value = g;
      return;
    }
    v.node.playbackRate.setTargetAtTime(r, at, GLIDE_S);
    v.gain.gain.setTargetAtTime(g, at, GLIDE_S);
  }
}
