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

export function createSounds(audio) {
  const names = []; // by buffer id
  const ids = new Map(); // name -> buffer id
  const left = new Set(); // ids not ready yet
  let rate = 0;
  let worker = null;
  let own = null; // ids the page makes itself, in order; null while the worker does
  let core = null;
  const arrived = []; // batches from the worker not turned into buffers yet
  const wanted = new Set(); // ids the app asked for before they were ready
  const stats = {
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

  const order = () => [...left].sort((a, b) => a - b);
  const ready = (id) => {
    left.delete(id);
    wanted.delete(id);
    if (!left.size && !stats.doneAt) stats.doneAt = performance.now();
  };

  function fallBack(reason) {
    if (own) return;
    if (worker) worker.terminate();
    worker = null;
    stats.mode = 'page';
    stats.reason = reason;
    // What the worker sent is used; the page makes only the rest.
    while (arrived.length) addBuffers(arrived.shift());
    own = order();
  }

  function addBuffers(sounds) {
    for (const s of sounds) {
      const id = ids.get(s.name);
      if (id === undefined || !left.has(id) || !(s.samples instanceof Float32Array)) continue;
      audio.addBuffer(id, s.samples, rate);
      s.kept ? stats.kept++ : stats.made++;
      ready(id);
    }
  }

  // Turns the batches that arrived into buffers in an idle period: one, and
  // more while it has room for another as long as the last one took.
  const addLater = idleWork((timeLeft) => {
    if (!arrived.length) return; // taken meanwhile (the worker failed)
    let took;
    do {
      const t0 = performance.now();
      addBuffers(arrived.shift());
      stats.batches++;
      took = performance.now() - t0;
    } while (arrived.length && timeLeft() > took);
    if (arrived.length) addLater();
  }, { timeout: 100, fallback: (go) => requestAnimationFrame(() => setTimeout(go, 0)) });

  function received(m) {
    if (m.failed) return fallBack(m.failed);
    if (m.done) {
      stats.workerMs = m.done.synthMs;
      stats.loadMs = m.done.loadMs;
      stats.damaged = m.done.damaged;
      stats.stored = true;
      return;
    }
    if (!Array.isArray(m.sounds)) return;
    // A sound the app waits for becomes a buffer at once.
    const now = [], rest = [];
    for (const s of m.sounds) (wanted.has(ids.get(s.name)) ? now : rest).push(s);
    addBuffers(now);
    if (rest.length) {
      arrived.push(rest);
      addLater();
    }
  }

  return {
    stats,
    get loading() { return left.size > 0; },
    add(id, name) {
      names[id] = name;
      ids.set(name, id);
      left.add(id);
    },
    // Starts the worker for the output's sample rate (0: no sound output).
    prepare() {
      rate = stats.rate = audio.sampleRate();
      if (!(rate > 0)) return;
      try {
        worker = new Worker(new URL('./sound_worker.js', import.meta.url), { type: 'module' });
      } catch {
        fallBack('no worker');
        return;
      }
      stats.mode = 'worker';
      worker.onmessage = (e) => received(e.data || {});
      worker.onerror = (e) => {
        e.preventDefault();
        fallBack('the worker failed');
      };
      worker.postMessage({ prepare: { rate } });
    },
    // Asks for every announced sound; `M` is the core's module.
    start(M) {
      core = M;
      if (!(rate > 0)) {
        for (const id of order()) ready(id);
        return;
      }
      if (own) own = order();
      else if (worker) worker.postMessage({ start: { names: order().map((id) => names[id]) } });
    },
    want(id) {
      if (!left.has(id)) return;
      wanted.add(id);
      // Arrived and waiting for an idle period: its buffer now.
      for (const batch of arrived) {
        const i = batch.findIndex((s) => ids.get(s.name) === id);
        if (i >= 0) return addBuffers(batch.splice(i, 1));
      }
      if (own) {
        const i = own.indexOf(id);
        if (i > 0) own.unshift(...own.splice(i, 1));
      } else if (worker) {
        worker.postMessage({ first: names[id] });
      }
    },
    // Makes one sound on the main thread, when the page makes them itself.
    step() {
      while (own && own.length) {
        const id = own.shift();
        if (!left.has(id)) continue;
        const t0 = performance.now();
        core._pb_render_sound(id);
        const t = performance.now() - t0;
        stats.mainMs += t;
        stats.longest = Math.max(stats.longest, t);
        stats.made++;
        ready(id);
        return;
      }
    },
  };
}
