// Makes the painter's sprite bitmaps: a sprite's picture drawn at a size,
// multiplied by its tint colour. A small one is drawn at once while the
// frame has time for it; the others in the background, with the sprite's
// last bitmap of that tint standing in meanwhile: a picture with a drawing
// list (vector_art.js) in the art worker, one from its SVG file through
// createImageBitmap. A bitmap made in the background calls onReady() (the
// painter paints again where it showed a stand-in).
import { drawPicture, tintCanvas } from './vector_art.js';

const SYNC_PIXELS = 64 * 1024; // bitmaps up to this size may be drawn at once
const SYNC_MS = 3; // ... for at most this long a frame
// Sprite bitmaps: the largest side; a particle's (drawn scaled up beyond).
export const MAX_RASTER = 2048;
export const MAX_PARTICLE_RASTER = 512;

// The width of sprite `s`'s bitmap drawn at about dw x dh device pixels:
// sizes come in quarter-octave steps so that a sprite that grows or
// shrinks reuses a few bitmaps, a particle's (`particle`) in whole octaves
// up to MAX_PARTICLE_RASTER, since it passes through every size of its
// range as it lives (a blast's ring sweeps out from 150 to 2000 pixels in
// half a second); and its height at that width.
export function rasterWidth(s, dw, dh, particle = false) {
  const want = Math.max(8, dw, (dh * s.src[2]) / s.src[3]);
  const steps = particle ? 1 : 4;
  const most = particle ? MAX_PARTICLE_RASTER : MAX_RASTER;
  return Math.min(most, Math.round(2 ** (Math.ceil(Math.log2(want) * steps) / steps)));
}
export const rasterHeight = (s, bw) => Math.max(1, Math.round((bw * s.src[3]) / s.src[2]));

export const tintKey = (r, g, b) =>
  r >= 1 && g >= 1 && b >= 1 ? '' : `:${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)}`;

export class SpriteRasters {
  constructor(bitmaps, onReady) {
    this.bitmaps = bitmaps;
    this.onReady = onReady;
    this.worker = null; // the art worker (an ArtWorker, art_client.js), or none
    this.jobs = new Set(); // keys being made in the background
    this.offThread = typeof createImageBitmap === 'function'; // for pictures from SVG files
    this.spentMs = 0;
    // Bitmaps made: here (at once, on this thread), in the art worker, and
    // from SVG files in the background.
    this.made = { here: 0, worker: 0, files: 0 };
  }

  // Whether sprite `s`'s bitmaps can be made in the background.
  background(s) {
    return s.pic ? !!(this.worker && this.worker.count) : this.offThread;
  }

  // A painted frame begins: its time for drawing bitmaps at once.
  beginFrame() {
    this.spentMs = 0;
  }

  // The bitmap of `key`: sprite `s`'s picture drawn at w x h, tinted r, g,
  // b; with `part` ([x, y, width, height] of the picture, in its own whole
  // pixels) only that part of it drawn at w x h. A stand-in (of another
  // size) or null while it is being made.
  get(s, key, w, h, r, g, b, part = null) {
    const have = this.bitmaps.get(key);
    if (have) return have;
    const tint = tintKey(r, g, b);
    if (!this.jobs.has(key)) {
      if (!this.background(s) || (w * h <= SYNC_PIXELS && this.spentMs < SYNC_MS)) {
        const t0 = performance.now();
        const c = this.bitmaps.make(key, w, h);
        this.paint(c, s, part, r, g, b);
        this.spentMs += performance.now() - t0;
        this.made.here++;
        if (!part) s.latest.set(tint, c);
        return c;
      }
      this.later(s, key, w, h, r, g, b, part);
    }
    const stand = part ? null : s.latest.get(tint);
    return stand && stand.width > 0 ? stand : null;
  }

  // The bitmap of `key` (as get() says), wanted soon but not in this frame:
  // made in the background where it can be, else at once.
  soon(s, key, w, h, r, g, b, part = null) {
    if (this.bitmaps.get(key) || this.jobs.has(key)) return;
    if (this.background(s)) this.later(s, key, w, h, r, g, b, part);
    else this.get(s, key, w, h, r, g, b, part);
  }

  later(s, key, w, h, r, g, b, part) {
    this.jobs.add(key);
    const source = this.source(s, part); // `part` is the caller's, reused
    const tint = tintKey(r, g, b), whole = !part;
    const made = s.pic
      ? this.worker.draw(s.name, s.pic, source, w, h, tint ? [r, g, b] : null)
      : this.fromFile(s, source, w, h, tint, r, g, b);
    made.then(
      (bm) => {
        this.jobs.delete(key);
        this.bitmaps.put(key, bm);
        this.made[s.pic ? 'worker' : 'files']++;
        if (whole) s.latest.set(tint, bm);
        this.onReady();
      },
      () => {
        // It cannot be made in the background here: at once from now on.
        this.jobs.delete(key);
        if (!s.pic) this.offThread = false;
        this.onReady();
      },
    );
  }

  // A bitmap of the `source` rectangle of sprite `s`'s SVG image, drawn off
  // the main thread.
  async fromFile(s, source, w, h, tint, r, g, b) {
    const bm = await createImageBitmap(s.img, ...source, { resizeWidth: w, resizeHeight: h });
    if (!tint) return bm;
    const c = document.createElement('canvas');
    c.width = bm.width;
    c.height = bm.height;
    c.getContext('2d').drawImage(bm, 0, 0);
    bm.close();
    tintCanvas(c, r, g, b);
    return c;
  }

  // The rectangle of sprite `s`'s image holding its picture, or `part` of it.
  source(s, part) {
    const [sx, sy, sw, sh] = s.src;
    return part ? [sx + part[0], sy + part[1], part[2], part[3]] : [sx, sy, sw, sh];
  }

  // Draws sprite `s`'s picture (or its `part`) over the whole of `canvas`, tinted.
  paint(canvas, s, part, r, g, b) {
    const source = this.source(s, part);
    if (s.pic) drawPicture(canvas.getContext('2d'), s.pic, source, canvas.width, canvas.height);
    else canvas.getContext('2d').drawImage(s.img, ...source, 0, 0, canvas.width, canvas.height);
    if (tintKey(r, g, b)) tintCanvas(canvas, r, g, b);
  }
}
