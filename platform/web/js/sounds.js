// The page's sound loader. The core announces every sound (add, in its
// table's order: the menu's own sounds first). After the first frame,
// prepare() starts the sound worker (sound_worker.js) for the output's
// sample rate and start() hands it the list; the worker sends the sounds
// kept on the device and makes the others, and each finished sound goes to
// the audio output. A sound the app asks for before it is ready (want) is
// made next. Without a worker, or when the worker fails, the page makes the
// rest itself through the core, one sound a frame (step).
//
// The kept sounds come in batches of about a megabyte, and turning one into
// audio buffers takes a few milliseconds on a slow phone: several arriving
// between two frames would make the next one late. So they wait for an idle
// period, which takes one batch and more while it has room for another;
// where the browser tells no idle periods, one batch follows each frame.
import { idleWork } from './idle.js';

// The page's sounds for `audio` (audio.js).
export const createSounds = (audio) => new Sounds(audio);

class Sounds {
  constructor(audio) {
    this.audio = audio;
    this.names = []; // by buffer id
    this.ids = new Map(); // name -> buffer id
    this.left = new Set(); // ids not ready yet
    this.rate = 0;
    this.worker = null;
    this.own = null; // ids the page makes itself, in order; null while the worker does
    this.core = null;
    this.arrived = []; // batches from the worker not turned into buffers yet
    this.wanted = new Set(); // ids the app asked for before they were ready
    this.stats = {
      mode: 'none', // 'worker', or 'page' where the page makes them
      reason: '', // why the page makes them
      kept: 0, // read from the device
      made: 0, // synthesised
      batches: 0, // messages of sounds from the worker turned into buffers
      damaged: [], // names whose kept data was damaged (made again)
      workerMs: 0, // the worker's synthesis time
      loadMs: 0, // ... loading its module
      mainMs: 0, // synthesis on the main thread
      longest: 0, // ... its longest step
      doneAt: 0, // performance.now() when every sound was ready
      stored: false, // the worker has finished, its sounds kept on the device
      rate: 0,
    };
    // The batches that arrived, turned into buffers in an idle period.
    this.addLater = idleWork((timeLeft) => this.addArrived(timeLeft),
      { timeout: 100, fallback: (go) => requestAnimationFrame(() => setTimeout(go, 0)) });
  }

  get loading() { return this.left.size > 0; }

  order() {
    return [...this.left].sort((a, b) => a - b);
  }

  ready(id) {
    this.left.delete(id);
    this.wanted.delete(id);
    if (!this.left.size && !this.stats.doneAt) this.stats.doneAt = performance.now();
  }

  fallBack(reason) {
    if (this.own) return;
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.stats.mode = 'page';
    this.stats.reason = reason;
    // What the worker sent is used; the page makes only the rest.
    while (this.arrived.length) this.addBuffers(this.arrived.shift());
    this.own = this.order();
  }

  addBuffers(sounds) {
    for (const s of sounds) {
      const id = this.ids.get(s.name);
      if (id === undefined || !this.left.has(id) || !(s.samples instanceof Float32Array)) continue;
      this.audio.addBuffer(id, s.samples, this.rate);
      s.kept ? this.stats.kept++ : this.stats.made++;
      this.ready(id);
    }
  }

  // One batch, and more while the idle period has room for another as
  // long as the last one took.
  addArrived(timeLeft) {
    const { arrived } = this;
    if (!arrived.length) return; // taken meanwhile (the worker failed)
    let took;
    do {
      const t0 = performance.now();
      this.addBuffers(arrived.shift());
      this.stats.batches++;
      took = performance.now() - t0;
    } while (arrived.length && timeLeft() > took);
    if (arrived.length) this.addLater();
  }

  received(m) {
    if (m.failed) return this.fallBack(m.failed);
    if (m.done) {
      this.stats.workerMs = m.done.synthMs;
      this.stats.loadMs = m.done.loadMs;
      this.stats.damaged = m.done.damaged;
      this.stats.stored = true;
      return;
    }
    if (!Array.isArray(m.sounds)) return;
    // A sound the app waits for becomes a buffer at once.
    const now = [], rest = [];
    for (const s of m.sounds) (this.wanted.has(this.ids.get(s.name)) ? now : rest).push(s);
    this.addBuffers(now);
    if (rest.length) {
      this.arrived.push(rest);
      this.addLater();
    }
  }

  add(id, name) {
    this.names[id] = name;
    this.ids.set(name, id);
    this.left.add(id);
  }

  // Starts the worker for the output's sample rate (0: no sound output).
  prepare() {
    this.rate = this.stats.rate = this.audio.sampleRate();
    if (!(this.rate > 0)) return;
    try {
      this.worker = new Worker(new URL('./sound_worker.js', import.meta.url), { type: 'module' });
    } catch {
      this.fallBack('no worker');
      return;
    }
    this.stats.mode = 'worker';
    this.worker.onmessage = (e) => this.received(e.data || {});
    this.worker.onerror = (e) => {
      e.preventDefault();
      this.fallBack('the worker failed');
    };
    this.worker.postMessage({ prepare: { rate: this.rate } });
  }

  // Asks for every announced sound; `M` is the core's module.
  start(M) {
    this.core = M;
    if (!(this.rate > 0)) {
      for (const id of this.order()) this.ready(id);
      return;
    }
    if (this.own) this.own = this.order();
    else if (this.worker) this.worker.postMessage({ start: { names: this.order().map((id) => this.names[id]) } });
  }

  want(id) {
    if (!this.left.has(id)) return;
    this.wanted.add(id);
    // Arrived and waiting for an idle period: its buffer now.
    for (const batch of this.arrived) {
      const i = batch.findIndex((s) => this.ids.get(s.name) === id);
      if (i >= 0) return this.addBuffers(batch.splice(i, 1));
    }
    if (this.own) {
      const i = this.own.indexOf(id);
      if (i > 0) this.own.unshift(...this.own.splice(i, 1));
    } else if (this.worker) {
      this.worker.postMessage({ first: this.names[id] });
    }
  }

  // Makes one sound on the main thread, when the page makes them itself.
  step() {
    while (this.own && this.own.length) {
      const id = this.own.shift();
      if (!this.left.has(id)) continue;
      const t0 = performance.now();
      this.core._pb_render_sound(id);
      const t = performance.now() - t0;
      this.stats.mainMs += t;
      this.stats.longest = Math.max(this.stats.longest, t);
      this.stats.made++;
      this.ready(id);
      return;
    }
  }
}
