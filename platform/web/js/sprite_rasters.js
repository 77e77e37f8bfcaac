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

  // The bitmap of `key`: sprite `s` drawn at w x h, tinted r, g, b; with
  // `crop` ([x, y, width, height] in those pixels) only that part of it.
  // A stand-in (of another size) or null while it is being made.
  get(s, key, w, h, r, g, b, crop = null) {
    const have = this.bitmaps.get(key);
    if (have) return have;
    const tint = tintKey(r, g, b);
    const area = crop ? crop[2] * crop[3] : w * h;
    if (!this.jobs.has(key)) {
      if (!this.offThread || (area <= SYNC_PIXELS && this.spentMs < SYNC_MS)) {
        const t0 = performance.now();
        const c = this.bitmaps.make(key, crop ? crop[2] : w, crop ? crop[3] : h);
        this.paint(c, s, w, h, crop, r, g, b);
        this.spentMs += performance.now() - t0;
        if (!crop) s.latest.set(tint, c);
        return c;
      }
      this.later(s, key, w, h, r, g, b, crop);
    }
    const stand = crop ? null : s.latest.get(tint);
    return stand && stand.width > 0 ? stand : null;
  }

  later(s, key, w, h, r, g, b, crop) {
    this.jobs.add(key);
    const made = (async () => {
      const [sx, sy, sw, sh] = s.src;
      let bm = await createImageBitmap(s.img, sx, sy, sw, sh, { resizeWidth: w, resizeHeight: h });
      if (crop) {
        const whole = bm;
        bm = await createImageBitmap(whole, ...crop);
        whole.close();
      }
      if (tintKey(r, g, b)) {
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
        if (!crop) s.latest.set(tintKey(r, g, b), bm);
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

  // Draws sprite `s`'s picture at w x h into `canvas` (its `crop` part at
  // the origin), tinted.
  paint(canvas, s, w, h, crop, r, g, b) {
    const x = canvas.getContext('2d');
    const [sx, sy, sw, sh] = s.src;
    const put = () => x.drawImage(s.img, sx, sy, sw, sh, crop ? -crop[0] : 0, crop ? -crop[1] : 0, w, h);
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
