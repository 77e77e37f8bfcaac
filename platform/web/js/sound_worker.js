// The sound worker: makes the samples of the app's sounds off the page's
// main thread and keeps them on the device (Cache API), under the version
// of the recipes (a hash of the synthesis module, filled in by the build)
// and the sample rate, so a later start synthesises nothing already made.
// The synthesis module (synth.js, synth.wasm) loads only when a sound must
// be made. Kept data that fails its check (sound_store.js) is made again.
//
// The page sends
//   { prepare: { rate } }        at once: the kept sounds are read meanwhile
//   { start: { names } }         every sound, the most wanted first
//   { first: name }              a sound wanted now: the next one made
// and gets { sounds: [{ name, samples, kept }] } (samples: a Float32Array,
// transferred; kept: read from the device), the kept ones a few at a time
// (the page turns each message into audio buffers at once, so a large one
// would hold up a frame), the made ones one by one; then { done: { kept,
// made, damaged, synthMs, loadMs } }; or { failed: reason } when it cannot
// make sounds (the page makes the rest itself).
import { decodeSound, encodeSound } from './sound_store.js';

const VERSION = '%SOUNDS_VERSION%';
const BATCH_SAMPLES = 1 << 18; // the kept sounds' samples in one message, about
const STORE = `sounds-${VERSION}`;

let rate = 0;
let store = null; // a promise of the device's store, or of null
let kept = null; // a promise of the kept data by name
let queue = []; // names still to make, in order
let synth = null;

self.onmessage = (e) => {
  const m = e.data || {};
  if (m.prepare && !store) {
    rate = m.prepare.rate;
    store = openStore();
    kept = store.then(readAll);
  } else if (m.start && store && !queue.length) {
    queue = [...m.start.names];
    run().catch((err) => self.postMessage({ failed: String((err && err.message) || err) }));
  } else if (typeof m.first === 'string') {
    const i = queue.indexOf(m.first);
    if (i > 0) queue.unshift(...queue.splice(i, 1));
  }
};

const keyOf = (name) => new URL(`sounds/${VERSION}/${rate}/${encodeURIComponent(name)}`, self.location.href).href;

// The device's store, or null where there is none (no Cache API, blocked
// site data, an insecure page).
async function openStore() {
  try {
    return await self.caches.open(STORE);
  } catch {
    return null;
  }
}

// Every kept sound of this version and rate, by name.
async function readAll(s) {
  const found = new Map();
  if (!s) return found;
  try {
    const prefix = keyOf('');
    const mine = (await s.keys()).filter((r) => r.url.startsWith(prefix));
    await Promise.all(mine.map(async (r) => {
      const res = await s.match(r);
      if (res) found.set(decodeURIComponent(r.url.slice(prefix.length)), await res.arrayBuffer());
    }));
  } catch {
    /* what was read is used; the rest is made */
  }
  return found;
}

function send(sounds) {
  if (sounds.length) self.postMessage({ sounds }, sounds.map((x) => x.samples.buffer));
}

async function loadSynth() {
  const { default: createSynth } = await import('./synth.js');
  synth = await createSynth();
}

// The samples of recipe `name` at the rate, or null when there is none.
function make(name) {
  const bytes = synth.lengthBytesUTF8(name) + 1;
  const text = synth._malloc(bytes);
  const count = synth._malloc(4);
  try {
    synth.stringToUTF8(name, text, bytes);
    const ptr = synth._pbs_render(text, bytes - 1, rate, count);
    if (!ptr) return null;
    const n = synth.HEAP32[count >> 2];
    const samples = synth.HEAPF32.slice(ptr >> 2, (ptr >> 2) + n);
    synth._free(ptr);
    return samples;
  } finally {
    synth._free(text);
    synth._free(count);
  }
}

async function run() {
  const stats = { kept: 0, made: 0, damaged: [], synthMs: 0, loadMs: 0 };
  const found = await kept;
  const ready = [];
  for (const name of [...queue]) {
    const buf = found.get(name);
    if (!buf) continue;
    const samples = decodeSound(buf, rate);
    if (!samples) {
      stats.damaged.push(name);
      continue;
    }
    queue.splice(queue.indexOf(name), 1);
    ready.push({ name, samples, kept: true });
  }
  for (let i = 0, n = 0, from = 0; i < ready.length; i++) {
    n += ready[i].samples.length;
    if (n >= BATCH_SAMPLES || i === ready.length - 1) {
      send(ready.slice(from, i + 1));
      from = i + 1;
      n = 0;
    }
  }
  stats.kept = ready.length;
  const s = await store;
  const writes = [];
  while (queue.length) {
    // A `first` that arrived meanwhile goes before the rest.
    await new Promise((done) => setTimeout(done, 0));
    const name = queue.shift();
    if (!synth) {
      const t = performance.now();
      await loadSynth();
      stats.loadMs = performance.now() - t;
    }
    const t0 = performance.now();
    const samples = make(name);
    stats.synthMs += performance.now() - t0;
    if (!samples) continue;
    const data = s ? encodeSound(samples, rate) : null;
    send([{ name, samples, kept: false }]);
    stats.made++;
    // Written while the next sound is made; one that cannot be (full,
    // refused) is made again next time.
    if (data) writes.push(s.put(keyOf(name), new Response(data)).catch(() => {}));
  }
  await Promise.all(writes);
  self.postMessage({ done: stats });
  // The sounds of other versions are of no more use.
  try {
    for (const n of await self.caches.keys()) if (n.startsWith('sounds-') && n !== STORE) await self.caches.delete(n);
  } catch {
    /* nothing to tidy */
  }
}
