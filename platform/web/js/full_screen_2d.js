// Pictures that fill the screen, on a 2D canvas: an upright, unflipped
// sprite over most of the screen is drawn one to one from bitmaps of
// exactly its drawn size (its position rounded to whole pixels): of its
// visible part, or tiles of it along an axis it scrolls on
// (picture_tiles.js); a small one, scaled up, stands in while those are made.
// One that moves (a backdrop shaking with the screen, and growing with the
// shake) is drawn from its bitmaps of where it last stood still, scaled to
// where it is, until it stands still again somewhere else: bitmaps of its
// exact place would be made for every frame of its motion.
import { FLAG, RECORD as R } from './bridge.js';
import { Axis } from './picture_tiles.js';

// A sprite covering this share of the screen is a full-screen picture.
export const FULL_SCREEN_SHARE = 0.5;
// A picture of the world has its bitmaps reach this share of the canvas's
// height beyond the view on each side (within the picture): what a screen
// shake may bring into view (a blast's: 2.2 %).
const SHAKE_ROOM = 0.03;
// ... shown from a bitmap this many times smaller while its own is made.
const FULL_SCREEN_PREVIEW = 8;
// A texture offset as the part of itself a picture is shifted by, in [0, 1).
const wrap = (v) => (Number.isFinite(v) ? v - Math.floor(v) : 0);
const samePlace = (a, b) => a.dw === b.dw && a.dh === b.dh && a.x === b.x && a.y === b.y;
// Placements this close (canvas pixels) look the same drawn one from the other.
const NEAR_PX = 2;
const near = (a, b) => Math.max(Math.abs(a.dw - b.dw), Math.abs(a.dh - b.dh), Math.abs(a.x - b.x), Math.abs(a.y - b.y)) <= NEAR_PX;
// Keeps placement `at` in `into` (made once), which it returns.
const keepPlace = (into, at) => Object.assign(into || {}, at);

export class FullScreenPictures {
  // `draw`: the records' drawing (records_2d.js), whose bitmaps these are.
  constructor(draw) {
    this.draw = draw;
    // The layout and tiles, reused frame to frame.
    this.cols = new Axis();
    this.rows = new Axis();
    this.tiles = [];
    this.part = [0, 0, 0, 0];
    this.at = { dw: 0, dh: 0, x: 0, y: 0, vx0: 0, vy0: 0, vx1: 0, vy1: 0 }; // placed()'s answer, reused
    this.canvasSize = 0; // counts the canvas's sizes: a still placement of another is none
  }

  // The canvas has a new size.
  resized() {
    this.canvasSize++;
  }

  // Where a picture of w x h CSS px centred at (cx, cy) lies at `scale`, in
  // whole canvas pixels, and its visible part; null when that is not most
  // of the screen.
  // `world`: a picture of the world, whose bitmaps reach SHAKE_ROOM beyond.
  placed(cx, cy, w, h, scale, world = false) {
    const W = this.draw.canvas.width, H = this.draw.canvas.height, at = this.at;
    at.dw = Math.round(w * scale), at.dh = Math.round(h * scale);
    at.x = Math.round((cx - w / 2) * scale), at.y = Math.round((cy - h / 2) * scale);
    at.vx0 = Math.max(0, at.x), at.vy0 = Math.max(0, at.y);
    at.vx1 = Math.min(W, at.x + at.dw), at.vy1 = Math.min(H, at.y + at.dh);
    const seen = (at.vx1 - at.vx0) * (at.vy1 - at.vy0);
    if (!(at.vx1 > at.vx0 && at.vy1 > at.vy0 && seen >= FULL_SCREEN_SHARE * W * H)) return null;
    const room = world ? Math.round(SHAKE_ROOM * H) : 0;
    at.vx0 = Math.max(at.x, at.vx0 - room), at.vy0 = Math.max(at.y, at.vy0 - room);
    at.vx1 = Math.min(at.x + at.dw, at.vx1 + room), at.vy1 = Math.min(at.y + at.dh, at.vy1 + room);
    return at;
  }

  // The bitmaps sprite `s` (id `id`), upright and unshifted, tinted r, g, b,
  // needs to be drawn as a full-screen picture of w x h CSS px centred at
  // (cx, cy) at `scale`: each(key, width, height, part) for each tile, to
  // make it ahead of the frame that shows it. False when it is not one.
  ahead(id, s, cx, cy, w, h, r, g, b, scale, each) {
    const at = this.placed(cx, cy, w, h, scale);
    if (!at) return false;
    const cols = this.cols.layout(s.src[2], at.dw, at.x, 0, at.vx0, at.vx1, !!s.scrollsX);
    const rows = this.rows.layout(s.src[3], at.dh, at.y, 0, at.vy0, at.vy1, !!s.scrollsY);
    const { part } = this, tint = this.draw.colours.tint(r, g, b);
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const c = cols.spans[i], rw = rows.spans[j];
        part[0] = c.u0, part[1] = rw.u0, part[2] = c.u1 - c.u0, part[3] = rw.u1 - rw.u0;
        each(this.tileKey(id, s, j * cols.count + i, tint, at.dw, at.dh, part), c.size, rw.size, part);
      }
    }
    return true;
  }

  // A still picture is made in as many bands as there are `workers`, at once.
  useWorkers(workers) {
    this.rows.bands = Math.max(1, workers);
  }

  // Draws sprite `s` (id `id`) of record `p` on `ctx` at `scale` as a
  // full-screen picture; false when it is not one.
  paint(ctx, id, s, F, p, flags, scale) {
    const { canvas } = this.draw;
    if (ctx !== this.draw.screen && ctx.canvas.width !== canvas.width) return false;
    if (flags & (FLAG.FLIP_X | FLAG.FLIP_Y) || F[p + R.ROTATION] % 360 !== 0) return false;
    const at = this.placed(F[p + R.CX], F[p + R.CY], Math.abs(F[p + R.W]), Math.abs(F[p + R.H]), scale, (flags & FLAG.WORLD) !== 0);
    if (!at) return false;
    const { dw, dh, x, y, vx0, vy0, vx1, vy1 } = at;
    const ox = wrap(F[p + R.OFFSET_X]), oy = wrap(F[p + R.OFFSET_Y]);
    if (ox) s.scrollsX = true;
    if (oy) s.scrollsY = true;
    const moved = !!s.lastAt && !samePlace(s.lastAt, at);
    s.lastAt = keepPlace(s.lastAt, at);
    const still = !s.scrollsX && !s.scrollsY && s.stillAt && s.stillAt.canvasSize === this.canvasSize ? s.stillAt : null;
    const away = still && !samePlace(still, at);
    if (away && (moved || near(still, at)) && this.paintMoved(ctx, id, s, F, p, at, still)) return true;
    const cols = this.cols.layout(s.src[2], dw, x, ox, vx0, vx1, !!s.scrollsX);
    const rows = this.rows.layout(s.src[3], dh, y, oy, vy0, vy1, !!s.scrollsY);
    if (!this.askTiles(id, s, F, p, dw, dh)) {
      this.draw.lacks(F, p);
      if (this.draw.standIns) this.standIn(ctx, id, s, F, p, x, y, dw, dh, ox, oy);
    } else if (!moved || !still) {
      s.stillAt = keepPlace(s.stillAt, at);
      s.stillAt.canvasSize = this.canvasSize;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    this.drawTiles(ctx, cols, rows);
    return true;
  }

  // Draws the picture placed `at` from its bitmaps of placement `still`,
  // scaled; false when one of those is gone.
  paintMoved(ctx, id, s, F, p, at, still) {
    const { dw, dh, x, y } = still;
    const kx = at.dw / dw, ky = at.dh / dh, W = this.draw.canvas.width, H = this.draw.canvas.height;
    // Its bitmaps of then must cover what it covers of the canvas now.
    if (at.x + (still.vx0 - x) * kx > Math.max(0, at.x) + 1 || at.y + (still.vy0 - y) * ky > Math.max(0, at.y) + 1) return false;
    if (at.x + (still.vx1 - x) * kx < Math.min(W, at.x + at.dw) - 1 || at.y + (still.vy1 - y) * ky < Math.min(H, at.y + at.dh) - 1) return false;
    const cols = this.cols.layout(s.src[2], dw, x, 0, still.vx0, still.vx1, false);
    const rows = this.rows.layout(s.src[3], dh, y, 0, still.vy0, still.vy1, false);
    const { tiles, part } = this;
    const tint = this.draw.colours.tint(F[p + R.R], F[p + R.G], F[p + R.B]);
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const c = cols.spans[i], rw = rows.spans[j];
        part[0] = c.u0, part[1] = rw.u0, part[2] = c.u1 - c.u0, part[3] = rw.u1 - rw.u0;
        const bm = (tiles[j * cols.count + i] = this.draw.bitmaps.get(this.tileKey(id, s, j * cols.count + i, tint, dw, dh, part)));
        if (!bm && c.shows && rw.shows) {
          tiles.fill(null, 0, rows.count * cols.count);
          return false;
        }
      }
    }
    ctx.setTransform(kx, 0, 0, ky, at.x - x * kx, at.y - y * ky);
    this.drawTiles(ctx, cols, rows);
    return true;
  }

  // Every tile of the layout asked for (those missing are made), into
  // this.tiles; whether every one that shows is there.
  askTiles(id, s, F, p, dw, dh) {
    const { cols, rows, tiles, part } = this;
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B];
    const tint = this.draw.colours.tint(r, g, b);
    let whole = true;
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const c = cols.spans[i], rw = rows.spans[j];
        part[0] = c.u0, part[1] = rw.u0, part[2] = c.u1 - c.u0, part[3] = rw.u1 - rw.u0;
        const key = this.tileKey(id, s, j * cols.count + i, tint, dw, dh, part);
        const bm = (tiles[j * cols.count + i] = this.draw.rasters.get(s, key, c.size, rw.size, r, g, b, part));
        if (!bm && c.shows && rw.shows) whole = false;
      }
    }
    return whole;
  }

  // Meanwhile a small bitmap of it (drawn at once), scaled up: soft for a
  // few frames, where the screen would show black.
  standIn(ctx, id, s, F, p, x, y, dw, dh, ox, oy) {
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B];
    const small = this.draw.raster(id, s, dw / FULL_SCREEN_PREVIEW, dh / FULL_SCREEN_PREVIEW, r, g, b, F, p);
    ctx.setTransform(1, 0, 0, 1, x + dw / 2, y + dh / 2);
    if (small) this.draw.wrapped(ctx, small, dw, dh, ox, oy);
  }

  // The tiles asked for, each where the layout places it (twice along an
  // axis it wraps round on), and let go.
  drawTiles(ctx, cols, rows) {
    const { tiles } = this;
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const bm = tiles[j * cols.count + i];
        tiles[j * cols.count + i] = null;
        const c = cols.spans[i], rw = rows.spans[j];
        if (!bm || !c.shows || !rw.shows) continue;
        copy(ctx, bm, c.pos, rw.pos, cols, rows);
        copy(ctx, bm, c.pos2, rw.pos, cols, rows);
        copy(ctx, bm, c.pos, rw.pos2, cols, rows);
        copy(ctx, bm, c.pos2, rw.pos2, cols, rows);
      }
    }
  }

  // The key of tile `slot` of sprite `s`'s full-screen bitmaps `dw` x `dh`:
  // the picture's `part` ([x, y, width, height]) at that size, tinted as
  // `tint` (Colours.tint()) says. The slot's tile of the frame before keeps
  // its key.
  tileKey(id, s, slot, tint, dw, dh, part) {
    const tiles = s.tileKeys || (s.tileKeys = []);
    const t = tiles[slot] || (tiles[slot] = { tint: '', dw: 0, dh: 0, part: [0, 0, 0, 0], key: '' });
    const q = t.part;
    if (t.tint !== tint || t.dw !== dw || t.dh !== dh || q[0] !== part[0] || q[1] !== part[1] || q[2] !== part[2] || q[3] !== part[3]) {
      t.tint = tint, t.dw = dw, t.dh = dh, q[0] = part[0], q[1] = part[1], q[2] = part[2], q[3] = part[3];
      t.key = `${id}@${dw}x${dh}:${part[0]},${part[1]},${part[0] + part[2]},${part[1] + part[3]}${tint}`;
    }
    return t.key;
  }
}

// Copies the part of bitmap `bm` placed at (px, py) that lies in the view
// of `cols` and `rows`, one to one.
function copy(ctx, bm, px, py, cols, rows) {
  const x0 = Math.max(px, cols.lo), x1 = Math.min(px + bm.width, cols.hi);
  const y0 = Math.max(py, rows.lo), y1 = Math.min(py + bm.height, rows.hi);
  if (x1 > x0 && y1 > y0) ctx.drawImage(bm, x0 - px, y0 - py, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
}
