// Collects textured quads into one vertex array and hands over each run of
// them that shares a texture and a drawing mode (blend and filtering) as
// one draw. Each vertex is x, y (canvas pixels), u, v (texture parts) and
// a premultiplied colour r, g, b, a the texel is multiplied by. The arrays
// are made once; a full batch is drawn and begun again.
export const FLOATS_PER_VERTEX = 8;
export const FLOATS_PER_QUAD = 4 * FLOATS_PER_VERTEX;

export class QuadBatch {
  // draw(texture, mode, vertices, quads): draws the first `quads` quads of
  // `vertices` (a Float32Array) with that texture and mode.
  constructor(draw, capacity = 2048) {
    this.draw = draw;
    this.capacity = capacity;
    this.vertices = new Float32Array(capacity * FLOATS_PER_QUAD);
    this.quads = 0;
    this.texture = null;
    this.mode = 0;
    this.draws = 0; // draws handed over since the counter was last reset
  }

  // The quad of the rectangle (x, y, w, h) placed by the 2D transform
  // [a, b, c, d, e, f] (as CanvasRenderingContext2D.setTransform takes it),
  // showing the texture's part [u0, u1] x [v0, v1], multiplied by r, g, b
  // and by a (its opacity; the colour is premultiplied here).
  add(texture, mode, t, x, y, w, h, u0, v0, u1, v1, r, g, b, a) {
    if (texture !== this.texture || mode !== this.mode || this.quads === this.capacity) {
      this.flush();
      this.texture = texture;
      this.mode = mode;
    }
    const v = this.vertices;
    let o = this.quads * FLOATS_PER_QUAD;
    const ra = r * a, ga = g * a, ba = b * a;
    const x1 = x + w, y1 = y + h;
    // Corners in strip order: top left, top right, bottom left, bottom right.
    for (let k = 0; k < 4; k++) {
      const px = k & 1 ? x1 : x, py = k & 2 ? y1 : y;
      v[o++] = t[0] * px + t[2] * py + t[4];
      v[o++] = t[1] * px + t[3] * py + t[5];
      v[o++] = k & 1 ? u1 : u0;
      v[o++] = k & 2 ? v1 : v0;
      v[o++] = ra;
      v[o++] = ga;
      v[o++] = ba;
      v[o++] = a;
    }
    this.quads++;
  }

  // Draws what is collected.
  flush() {
    if (!this.quads) return;
    this.draw(this.texture, this.mode, this.vertices, this.quads);
    this.draws++;
    this.quads = 0;
  }

  // Forgets what is collected without drawing it (a lost context).
  drop() {
    this.quads = 0;
    this.texture = null;
  }
}
