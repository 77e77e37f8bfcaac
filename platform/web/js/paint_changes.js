// What a frame paints, from what the core says changed (its PaintChange):
// nothing when nothing did, else the changed box (or two boxes apart), and
// the box of the records shown without their bitmaps once one of those has
// come; everything after a resize or without a change to go by.
import { CHANGE, RECORD as R } from './bridge.js';

// The box of the record at word `p` as turned on screen, in CSS px, into
// `out` ([x0, y0, x1, y1]).
export function turnedBox(F, p, out) {
  const rad = (F[p + R.ROTATION] * Math.PI) / 180;
  const c = Math.abs(Math.cos(rad)), s = Math.abs(Math.sin(rad));
  const hw = Math.abs(F[p + R.W]) / 2, hh = Math.abs(F[p + R.H]) / 2;
  const ex = c * hw + s * hh, ey = s * hw + c * hh;
  out[0] = F[p + R.CX] - ex, out[1] = F[p + R.CY] - ey, out[2] = F[p + R.CX] + ex, out[3] = F[p + R.CY] + ey;
  return out;
}

// Box `b` ([x0, y0, x1, y1] in CSS px) in the pixels of a W x H canvas at
// `d` of them per CSS pixel, a pixel wider each way and clipped to the
// canvas, into `out` (which may be `b`); whether anything of it is left.
function canvasBox(b, d, W, H, out) {
  out[0] = Math.max(0, Math.floor(b[0] * d) - 1);
  out[1] = Math.max(0, Math.floor(b[1] * d) - 1);
  out[2] = Math.min(W, Math.ceil(b[2] * d) + 1);
  out[3] = Math.min(H, Math.ceil(b[3] * d) + 1);
  return out[2] > out[0] && out[3] > out[1];
}

export class PaintChanges {
  constructor() {
    this.change = { changed: true, first: 0, everywhere: true, boxes: [[0, 0, 0, 0], [0, 0, 0, 0]], parts: 1 };
    // The boxes a frame paints, in canvas pixels: [x0, y0, x1, y1], `count`
    // of them; `all`: the whole canvas; `stable`: the records unchanged
    // since the frame before.
    this.area = { boxes: [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]], count: 0, all: true, stable: 0 };
    // Where the screen shows records without their bitmaps ([x0, y0, x1, y1]
    // in canvas pixels, empty when x1 <= x0), and whether the next frame
    // paints that box again (a bitmap for it has come).
    this.missing = [0, 0, 0, 0];
    this.refresh = false;
    this.first = 0; // the unchanged records of this frame
    this.lastFirst = 0; // ... of the frame before
    this.box = [0, 0, 0, 0]; // a record's box, reused
  }

  lacking() {
    return this.missing[2] > this.missing[0];
  }

  // Reads the PaintChange at byte address `ptr` into this.change.
  read(heap, ptr) {
    const I = heap.i32, F = heap.f32, p = ptr >> 2, c = this.change;
    c.changed = I[p + CHANGE.CHANGED] !== 0;
    c.first = I[p + CHANGE.FIRST];
    c.everywhere = I[p + CHANGE.EVERYWHERE] !== 0;
    c.parts = I[p + CHANGE.PARTS] === 2 ? 2 : 1;
    const a = c.boxes[0], b = c.boxes[1];
    a[0] = F[p + CHANGE.X0], a[1] = F[p + CHANGE.Y0], a[2] = F[p + CHANGE.X1], a[3] = F[p + CHANGE.Y1];
    b[0] = F[p + CHANGE.X2], b[1] = F[p + CHANGE.Y2], b[2] = F[p + CHANGE.X3], b[3] = F[p + CHANGE.Y3];
    return c;
  }

  // The area a frame paints on a W x H canvas at `d` pixels per CSS pixel,
  // given its PaintChange at byte `changePtr` (0: none, paint everything)
  // and whether a `repaint` is due; null when it paints nothing.
  plan(heap, changePtr, repaint, W, H, d) {
    const change = changePtr ? this.read(heap, changePtr) : null;
    this.first = change ? change.first : 0;
    const stable = Math.min(this.first, this.lastFirst);
    this.lastFirst = this.first;
    const all = repaint || !change || change.everywhere;
    const refresh = this.refresh && this.lacking();
    this.refresh = false;
    if (!all && !change.changed && !refresh) return null;
    const area = this.area;
    area.all = all;
    area.stable = stable;
    area.count = 0;
    if (all) {
      const box = area.boxes[area.count++];
      box[0] = 0, box[1] = 0, box[2] = W, box[3] = H;
    } else {
      for (let k = 0; change.changed && k < change.parts; k++)
        if (canvasBox(change.boxes[k], d, W, H, area.boxes[area.count])) area.count++;
      if (refresh) {
        const box = area.boxes[area.count++], m = this.missing;
        box[0] = m[0], box[1] = m[1], box[2] = m[2], box[3] = m[3];
      }
      if (!area.count) return null;
    }
    // What this frame paints over is marked again where it still lacks bitmaps.
    if (all || refresh || this.covered(area)) this.missing[2] = this.missing[0];
    return area;
  }

  // Whether one of the boxes `area` paints holds the whole missing box.
  covered(area) {
    const m = this.missing;
    for (let k = 0; k < area.count; k++) {
      const b = area.boxes[k];
      if (b[0] <= m[0] && b[1] <= m[1] && b[2] >= m[2] && b[3] >= m[3]) return true;
    }
    return false;
  }

  // The record at word `p` was painted without its bitmap: its box (turned
  // as it is) joins the missing one.
  lacks(F, p, d, W, H) {
    const m = this.missing, b = turnedBox(F, p, this.box);
    if (!canvasBox(b, d, W, H, b)) return;
    const empty = m[2] <= m[0];
    m[0] = empty ? b[0] : Math.min(m[0], b[0]), m[1] = empty ? b[1] : Math.min(m[1], b[1]);
    m[2] = empty ? b[2] : Math.max(m[2], b[2]), m[3] = empty ? b[3] : Math.max(m[3], b[3]);
  }

  // The painted area, in pixels.
  static pixels(area) {
    let n = 0;
    for (let k = 0; k < area.count; k++) {
      const [x0, y0, x1, y1] = area.boxes[k];
      n += (x1 - x0) * (y1 - y0);
    }
    return n;
  }
}

// The boxes of `area` made apart: two that overlap become the box around them.
export function apart(area) {
  const { boxes } = area;
  for (let i = 0; i < area.count; i++) {
    for (let j = i + 1; j < area.count; j++) {
      const a = boxes[i], b = boxes[j];
      if (a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]) continue;
      a[0] = Math.min(a[0], b[0]), a[1] = Math.min(a[1], b[1]), a[2] = Math.max(a[2], b[2]), a[3] = Math.max(a[3], b[3]);
      boxes[j] = boxes[--area.count];
      boxes[area.count] = b;
      i = -1; // the grown box may meet one looked at before
      break;
    }
  }
}
