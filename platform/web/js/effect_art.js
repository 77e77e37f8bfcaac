// The effect pictures of the screen shown (blast layers, muzzle fire,
// shells, projectiles, glows), made before the user can set an effect off:
// the core lists them once a scene has opened (platform/render/scene_art.h)
// as sprite records at every size they reach; each becomes the bitmaps of
// the sizes the painter will draw it at (a soft one at the soft layer's
// resolutions, one that fills the screen as the tiles of a full-screen
// picture), its picture loaded first where it has not come yet, drawn in
// the art workers where they can. They are held while the screen shows:
// the next screen's list lets them go.
import { KIND, FLAG, RECORD as R } from './bridge.js';
import { rasterKey } from './frame_strings.js';
import { rasterHeight, rasterWidth } from './sprite_rasters.js';

// The idle time (ms) left for one more picture to be drawn on this thread.
const START_MS = 2;

export class EffectArt {
  // parts: { loader, rasters, bitmaps, colours } (the painter's) and
  // fullScreen(), the full-screen pictures of the records drawn now;
  // scales(s, particle): the pixels per CSS pixel sprite s's bitmaps are
  // made at (a particle's, with `particle`).
  constructor(parts, scales) {
    Object.assign(this, parts);
    this.scales = scales;
    this.entries = []; // the screen's pictures: { id, s, w, h, r, g, b, particle }
    this.waiting = []; // ... whose bitmaps are not started yet
    this.keys = new Set(); // the bitmaps started, held
  }

  // The list of records (`count` from byte `ptr`); the last screen's
  // bitmaps are let go.
  list(heap, ptr, count) {
    const I = heap.i32, F = heap.f32;
    this.entries = [];
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS) {
      const id = I[p + R.REF], s = this.loader.sprites[id];
      const w = Math.abs(F[p + R.W]), h = Math.abs(F[p + R.H]);
      if (I[p + R.KIND] !== KIND.SPRITE || !s || !w || !h) continue;
      const particle = (I[p + R.FLAGS] & FLAG.PARTICLE) !== 0;
      this.entries.push({ id, s, cx: F[p + R.CX], cy: F[p + R.CY], w, h, r: F[p + R.R], g: F[p + R.G], b: F[p + R.B], particle });
    }
    this.restart();
  }

  // The bitmaps again from the list (the canvas's resolution changed).
  restart() {
    for (const key of this.keys) this.bitmaps.unpin(key);
    this.keys.clear();
    this.waiting = this.entries.slice();
    const until = performance.now() + START_MS;
    this.step(() => until - performance.now());
  }

  // Starts the bitmaps of the pictures that have come (asking for the
  // others): those drawn in the background at once, those drawn here while
  // `left()` (ms) leaves room. Returns how many wait.
  step(left) {
    const still = [];
    for (const e of this.waiting) {
      if (e.s.failed) continue;
      if (!e.s.ready) this.loader.load(e.s);
      if (!e.s.ready || (!this.rasters.background(e.s) && left() < START_MS)) still.push(e);
      else this.start(e);
    }
    this.waiting = still;
    return still.length;
  }

  start({ id, s, cx, cy, w, h, r, g, b, particle }) {
    const make = (key, bw, bh, part = null) => {
      if (this.keys.has(key)) return;
      this.keys.add(key);
      this.bitmaps.pin(key);
      this.rasters.soon(s, key, bw, bh, r, g, b, part);
    };
    for (const k of this.scales(s, particle)) {
      if (!particle && this.fullScreen().ahead(id, s, cx, cy, w, h, r, g, b, k, make)) continue;
      const bw = rasterWidth(s, w * k, h * k, particle);
      make(rasterKey(this.colours, id, s, bw, r, g, b), bw, rasterHeight(s, bw));
    }
  }

  // Pictures of the list not started, and bitmaps started but not made.
  get pending() {
    let n = this.waiting.length;
    for (const key of this.keys) if (!this.bitmaps.has(key)) n++;
    return n;
  }
}
