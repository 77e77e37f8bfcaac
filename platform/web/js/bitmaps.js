// The painter's bitmaps by key (canvases or image bitmaps): sprites drawn
// once at about the size they show (vector pictures are slow to draw every
// frame), and its layers. A bitmap no painted frame has used for `idleMs`
// is released, and over the budget the least recently used go first; those
// the last painted frame used stay whatever the budget (they are what the
// screen shows). A bitmap held (hold()) is never released as idle, only
// over the budget; one pinned (pin(), also before it is made) never, until
// it is unpinned: the screen's effect pictures, which no frame may use for
// a long while and then every frame of a blast.
export const BITMAP_BUDGET = 24 * 1024 * 1024; // bytes
export const IDLE_MS = 1500;

const bytesOf = (c) => c.width * c.height * 4;

// Frees a bitmap's pixels at once.
export function release(c) {
  if (typeof c.close === 'function') c.close();
  else c.width = c.height = 0;
}

export class Bitmaps {
  constructor({ budget = BITMAP_BUDGET, idleMs = IDLE_MS } = {}) {
    this.budget = budget;
    this.idleMs = idleMs;
    this.map = new Map(); // key -> { canvas, frame, at }, least recently used first
    this.pinned = new Set(); // keys trim() never releases
    this.bytes = 0;
    this.frame = 0;
    this.now = 0;
  }

  // A painted frame begins at `nowMs`.
  begin(nowMs) {
    this.frame++;
    this.now = nowMs;
  }

  // The bitmap of `key`, marked as used by this frame; null when there is none.
  get(key) {
    const e = this.map.get(key);
    if (!e) return null;
    e.frame = this.frame;
    e.at = this.now;
    this.map.delete(key);
    this.map.set(key, e);
    return e.canvas;
  }

  // A new canvas of that size under `key` (replacing any), used by this frame.
  make(key, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, width);
    canvas.height = Math.max(1, height);
    return this.put(key, canvas);
  }

  // Keeps `bitmap` under `key` (replacing any), as used by this frame.
  put(key, bitmap) {
    this.drop(key);
    this.map.set(key, { canvas: bitmap, frame: this.frame, at: this.now });
    this.bytes += bytesOf(bitmap);
    return bitmap;
  }

  // The layer bitmap of `key` at that size, made when missing.
  layer(key, width, height) {
    const c = this.get(key);
    return c && c.width === width && c.height === height ? c : this.make(key, width, height);
  }

  // Keeps the bitmap of `key` however long no frame uses it; over the
  // budget it goes in its turn.
  hold(key) {
    const e = this.map.get(key);
    if (e) e.held = true;
  }

  // Keeps the bitmap of `key` (made now or later) until unpin(key),
  // whatever the budget.
  pin(key) {
    this.pinned.add(key);
  }

  unpin(key) {
    this.pinned.delete(key);
  }

  // Whether a bitmap of `key` is kept (without marking it as used).
  has(key) {
    return this.map.has(key);
  }

  // Whether `bytes` more fit in the budget beside what is kept.
  fits(bytes) {
    return this.bytes + bytes <= this.budget;
  }

  drop(key) {
    const e = this.map.get(key);
    if (!e) return;
    this.bytes -= bytesOf(e.canvas);
    release(e.canvas);
    this.map.delete(key);
  }

  // Releases the idle bitmaps and, over the budget, the least recently used
  // ones the last painted frame did not use. Called every frame.
  trim(nowMs) {
    for (const [key, e] of this.map) {
      if (e.frame === this.frame) break; // this one and all after it are in use
      const over = this.bytes > this.budget;
      if (this.pinned.has(key) || (!over && e.held)) continue;
      if (!over && nowMs - e.at < this.idleMs) break;
      this.drop(key);
    }
  }

  clear() {
    for (const key of [...this.map.keys()]) this.drop(key);
  }

  get count() {
    return this.map.size;
  }
}
