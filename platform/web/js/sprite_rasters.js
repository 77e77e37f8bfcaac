// Makes the painter's sprite bitmaps: a sprite's picture drawn at a size,
// multiplied by its tint colour. A small one is drawn at once while the
// frame has time for it; the others in the background (createImageBitmap
// draws a picture off the main thread, where a large vector picture would
// hold up frames), with the sprite's last bitmap of that tint standing in
// meanwhile. A bitmap made in the background calls onReady() (the painter
// paints again where it showed a stand-in).
const SYNC_PIXELS = 64 * 1024; // bitmaps up to this size may be drawn at once
const SYNC_MS = 3; // ... for at most this long a frame

export const tintKey = (r, g, b) =>
  r >= 1 && g >= 1 && b >= 1 ? '' : `:${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)}`;

const css = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);

export class SpriteRasters {
  constructor(bitmaps, onReady) {
    this.bitmaps = bitmaps;
    this.onReady = onReady;
    this.jobs = new Set(); // keys being made in the background
    this.offThread = typeof createImageBitmap === 'function';
    this.spentMs = 0;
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
      if (!this.offThread || (w * h <= SYNC_PIXELS && this.spentMs < SYNC_MS)) {
        const t0 = performance.now();
        const c = this.bitmaps.make(key, w, h);
        this.paint(c, s, part, r, g, b);
        this.spentMs += performance.now() - t0;
        if (!part) s.latest.set(tint, c);
        return c;
      }
      this.later(s, key, w, h, r, g, b, part);
    }
    const stand = part ? null : s.latest.get(tint);
    return stand && stand.width > 0 ? stand : null;
  }

  later(s, key, w, h, r, g, b, part) {
    this.jobs.add(key);
    const source = this.source(s, part); // `part` is the caller's, reused
    const tint = tintKey(r, g, b), whole = !part;
    const made = (async () => {
      const bm = await createImageBitmap(s.img, ...source, { resizeWidth: w, resizeHeight: h });
      if (tint) {
        const c = document.createElement('canvas');
        c.width = bm.width;
        c.height = bm.height;
        const x = c.getContext('2d');
        const put = () => x.drawImage(bm, 0, 0);
        put();
        this.tint(x, put, r, g, b);
        bm.close();
        return c;
      }
      return bm;
    })();
    made.then(
      (bm) => {
        this.jobs.delete(key);
        this.bitmaps.put(key, bm);
        if (whole) s.latest.set(tint, bm);
        this.onReady();
      },
      () => {
        // This browser cannot draw pictures off the main thread: at once from now on.
        this.jobs.delete(key);
        this.offThread = false;
        this.onReady();
      },
    );
  }

  // The rectangle of sprite `s`'s image holding its picture, or `part` of it.
  source(s, part) {
    const [sx, sy, sw, sh] = s.src;
    return part ? [sx + part[0], sy + part[1], part[2], part[3]] : [sx, sy, sw, sh];
  }

  // Draws sprite `s`'s picture (or its `part`) over the whole of `canvas`, tinted.
  paint(canvas, s, part, r, g, b) {
    const x = canvas.getContext('2d');
    const [sx, sy, sw, sh] = this.source(s, part);
    const put = () => x.drawImage(s.img, sx, sy, sw, sh, 0, 0, canvas.width, canvas.height);
    put();
    if (tintKey(r, g, b)) this.tint(x, put, r, g, b);
  }

  // Multiplies what `put` draws on `x` by the colour, inside its shape.
  tint(x, put, r, g, b) {
    const { width, height } = x.canvas;
    x.globalCompositeOperation = 'multiply';
    x.fillStyle = `rgb(${css(r)},${css(g)},${css(b)})`;
    x.fillRect(0, 0, width, height);
    x.globalCompositeOperation = 'destination-in';
    put();
    x.globalCompositeOperation = 'source-over';
  }
}
