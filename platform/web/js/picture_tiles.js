// How a picture that covers the screen is cut into bitmaps drawn one to
// one, along one axis at a time: where it stands still, one span of just its
// visible part (or a few side by side, to be drawn at once by several
// workers); where it scrolls (a texture offset, wrapping round), tiles
// fixed in the picture, so the tiles in view are reused as it moves and the
// one coming into view is made before it shows.
export const TILE = 256; // screen pixels a tile is about long
export const AHEAD = TILE / 2; // a tile this near the view is made ahead

// Where picture pixel `u` of `n` lands when the picture is `d` pixels long.
const drawnAt = (u, n, d) => Math.round((u * d) / n);

const meets = (pos, size, lo, hi) => pos < hi && pos + size > lo;

export class Axis {
  // bands: the spans a still picture's visible part is cut into.
  constructor(bands = 1) {
    this.bands = bands;
    // Reused each frame: { u0, u1 } of the picture's own pixels, drawn
    // `size` pixels long at `pos` (and again at `pos2` where the wrap-round
    // shows it twice, else NaN); `shows`: in view (else made ahead).
    this.spans = [];
    this.count = 0;
    this.lo = 0; // the view along this axis, [lo, hi)
    this.hi = 0;
  }

  // `n` of the picture's pixels drawn `d` long from `at`, shifted by `shift`
  // of itself (the texture offset), seen in [lo, hi) (inside the picture);
  // in tiles when it scrolls (`tiled`: it has been seen shifted, so that
  // passing through no shift changes nothing).
  layout(n, d, at, shift, lo, hi, tiled = Boolean(shift)) {
    this.count = 0;
    this.lo = lo;
    this.hi = hi;
    if (!(n > 0) || !(d > 0) || !(hi > lo)) return this;
    if (!Number.isFinite(shift)) shift = 0;
    if (!tiled) {
      const u0 = Math.max(0, Math.floor(((lo - at) * n) / d)), u1 = Math.min(n, Math.ceil(((hi - at) * n) / d));
      const k = Math.max(1, Math.min(this.bands, u1 - u0));
      for (let i = 0; i < k; i++) {
        const a = u0 + Math.round(((u1 - u0) * i) / k), b = u0 + Math.round(((u1 - u0) * (i + 1)) / k);
        const from = drawnAt(a, n, d);
        if (b > a) this.add(a, b, drawnAt(b, n, d) - from, at + from, NaN, true);
      }
      return this;
    }
    const sp = ((Math.round(shift * d) % d) + d) % d; // the picture's pixel at `at`
    const step = Math.max(1, Math.round((TILE * n) / d));
    for (let u0 = 0; u0 < n; u0 += step) {
      const u1 = Math.min(n, u0 + step);
      const a = drawnAt(u0, n, d), size = drawnAt(u1, n, d) - a;
      let pos = at + a - sp;
      if (a + size <= sp) pos += d;
      const pos2 = a < sp && sp < a + size ? pos + d : NaN;
      const shows = meets(pos, size, lo, hi) || meets(pos2, size, lo, hi);
      if (shows || meets(pos, size, lo - AHEAD, hi + AHEAD) || meets(pos2, size, lo - AHEAD, hi + AHEAD)) {
        this.add(u0, u1, size, pos, pos2, shows);
      }
    }
    return this;
  }

  add(u0, u1, size, pos, pos2, shows) {
    const s = this.spans[this.count] || (this.spans[this.count] = {});
    s.u0 = u0;
    s.u1 = u1;
    s.size = size;
    s.pos = pos;
    s.pos2 = pos2;
    s.shows = shows;
    this.count++;
  }
}
