// Places rectangles in a square texture atlas on shelves: rows as high as
// their first picture, each filled left to right. A picture goes on the
// lowest shelf it fits whose height wastes at most a third of it, else on
// a new shelf. Pictures are padded on every side, so that filtering at
// their edges never reads a neighbour. Nothing is freed one at a time: an
// atlas is reset when none of its pictures is used any more.
export const ATLAS_PAD = 2;

export class ShelfPacker {
  constructor(size, pad = ATLAS_PAD) {
    this.size = size;
    this.pad = pad;
    this.reset();
  }

  reset() {
    this.shelves = []; // { y, h, x }
    this.top = 0; // the first row below every shelf
    this.area = 0; // pixels placed, padding included
  }

  // Where a w x h picture goes ({ x, y }, inside its padding), or null when
  // the atlas has no room for it.
  place(w, h) {
    const pw = Math.ceil(w) + 2 * this.pad, ph = Math.ceil(h) + 2 * this.pad;
    if (!(pw > 2 * this.pad && ph > 2 * this.pad) || pw > this.size || ph > this.size) return null;
    let best = null;
    for (const s of this.shelves) {
      if (s.h < ph || s.x + pw > this.size || s.h * 2 > ph * 3) continue;
      if (!best || s.h < best.h) best = s;
    }
    if (!best) {
      if (this.top + ph > this.size) return null;
      best = { y: this.top, h: ph, x: 0 };
      this.shelves.push(best);
      this.top += ph;
    }
    const at = { x: best.x + this.pad, y: best.y + this.pad };
    best.x += pw;
    this.area += pw * ph;
    return at;
  }
}
