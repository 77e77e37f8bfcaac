// The page's sound loader. The core announces every sound (add, in its
// table's order: the menu's own sounds first). After the first frame,
// prepare() starts the sound worker (sound_worker.js) for the output's
// sample rate and start() hands it the list; the worker sends the sounds
// kept on the device and makes the others, and each finished sound goes to
// the audio output. A sound the app asks for before it is ready (want) is
// made next. Without a worker, or when the worker fails, the page makes the
// rest itself through the core, one sound a frame (step).
export function createSounds(audio) {
  const names = []; // by buffer id
  const ids = new Map(); // name -> buffer id
  const left = new Set(); // ids not ready yet
  let rate = 0;
  let worker = null;
  let own = null; // ids the page makes itself, in order; null while the worker does
  let core = null;
  const stats = {
    mode: 'none', // 'worker', or 'page' where the page makes them
    reason: '', // why the page makes them
    kept: 0, // read from the device
    made: 0, // synthesised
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
    if (!left.size && !stats.doneAt) stats.doneAt = performance.now();
  };

  function fallBack(reason) {
    if (own) return;
    if (worker) worker.terminate();
    worker = null;
    stats.mode = 'page';
    stats.reason = reason;
    own = order();
  }

  function received(m) {
    if (m.failed) return fallBack(m.failed);
    if (m.done) {
      stats.workerMs = m.done.synthMs;
      stats.loadMs = m.done.loadMs;
      stats.damaged = m.done.damaged;
      stats.stored = true;
      return;
    }
    for (const s of m.sounds || []) {
      const id = ids.get(s.name);
      if (id === undefined || !left.has(id) || !(s.samples instanceof Float32Array)) continue;
      audio.addBuffer(id, s.samples, rate);
      s.kept ? stats.kept++ : stats.made++;
      ready(id);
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
