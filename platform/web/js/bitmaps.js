// The painter's bitmaps by key: sprites drawn once at about the size they
// show (vector pictures are slow to draw every frame), and its layers. A
// bitmap no painted frame has used for `idleMs` is released, and over the
// budget the least recently used go first; those the last painted frame
// used stay whatever the budget (they are what the screen shows).
export const BITMAP_BUDGET = 24 * 1024 * 1024; // bytes
export const IDLE_MS = 1500;

const bytesOf = (c) => c.width * c.height * 4;

export class Bitmaps {
  constructor({ budget = BITMAP_BUDGET, idleMs = IDLE_MS } = {}) {
    this.budget = budget;
    this.idleMs = idleMs;
    this.map = new Map(); // key -> { canvas, frame, at }, least recently used first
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
    this.drop(key);
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, width);
    canvas.height = Math.max(1, height);
    this.map.set(key, { canvas, frame: this.frame, at: this.now });
    this.bytes += bytesOf(canvas);
    return canvas;
  }

  drop(key) {
    const e = this.map.get(key);
    if (!e) return;
    this.bytes -= bytesOf(e.canvas);
    e.canvas.width = e.canvas.height = 0; // frees the pixels at once
    this.map.delete(key);
  }

  // Releases the idle bitmaps and, over the budget, the least recently used
  // ones the last painted frame did not use. Called every frame.
  trim(nowMs) {
    for (const [key, e] of this.map) {
      if (e.frame === this.frame) break; // this one and all after it are in use
      if (this.bytes <= this.budget && nowMs - e.at < this.idleMs) break;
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
