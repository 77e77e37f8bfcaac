// The screen painted with WebGL (2 where present, else 1), offering the
// part of CanvasRenderingContext2D the painter draws the screen with:
// setTransform, globalAlpha, fillStyle and fillRect, drawImage,
// imageSmoothingEnabled, save and restore, a clip to upright rectangles
// apart from one another (each draw is made once in each), and fillText
// for text too large for a bitmap. The canvas keeps its pixels between frames, so a
// frame paints only what changed. Pictures become textures once (gl_textures.js: the small
// ones in atlases); quads are batched by texture and drawing mode
// (quad_batch.js) and drawn at end(). A lost context (a phone puts a tab
// away) is restored by the browser when it can: the textures are made
// again from their bitmaps and `onRestored` asks for a full repaint. One
// that stays away for RESTORE_WAIT_MS of shown frames, or whose restore
// fails, is lost for good (lostForGood()): the page then paints with the
// 2D canvas instead.
import { QuadBatch, FLOATS_PER_VERTEX } from './quad_batch.js';
import { GlTextures } from './gl_textures.js';

const VERTEX = `
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_size;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0);
}`;
const FRAGMENT = `
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}`;
const ATTRIBUTES = ['a_pos', 'a_uv', 'a_color'];
// Drawing modes: how texels are read (blending is always premultiplied "over").
export const MODE = { SMOOTH: 0, NEAREST: 1 };
const QUADS = 2048;
// How long a lost context may stay away, in ms of frames shown (a hidden
// page gets no frames, so a tab put away waits as long as it likes), and
// the most one frame's gap counts towards it.
export const RESTORE_WAIT_MS = 3000;
const FRAME_GAP_MOST_MS = 250;
const CONTEXT = { alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: true, preserveDrawingBuffer: true };

// A CSS colour as the painter writes them ('#rgb', '#rrggbb', 'rgba(r,g,b,a)')
// into `out` as [r, g, b, a] in 0..1; black where it is none of those.
export function parseColour(css, out = [0, 0, 0, 1]) {
  out[0] = out[1] = out[2] = 0, out[3] = 1;
  if (css[0] === '#') {
    const short = css.length === 4;
    for (let i = 0; i < 3; i++) {
      const hex = short ? css[1 + i] + css[1 + i] : css.slice(1 + 2 * i, 3 + 2 * i);
      out[i] = (parseInt(hex, 16) || 0) / 255;
    }
  } else {
    const m = /^rgba?\(([^)]*)\)$/.exec(css);
    if (m) {
      const parts = m[1].split(',').map(Number);
      for (let i = 0; i < 3; i++) out[i] = (parts[i] || 0) / 255;
      if (parts.length > 3 && Number.isFinite(parts[3])) out[3] = Math.min(1, Math.max(0, parts[3]));
    }
  }
  return out;
}

function compile(gl, type, source) {
  const s = gl.createShader(type);
  gl.shaderSource(s, source);
  gl.compileShader(s);
  if (!gl.getShaderParameter(s, gl.COMPILE_STATUS) && !gl.isContextLost()) throw new Error(`shader: ${gl.getShaderInfoLog(s)}`);
  return s;
}

export class GlSurface {
  // A surface on `canvas`, or null where the browser gives no WebGL (or,
  // with `fast`, only one it says would be slow) or it cannot be set up.
  static create(canvas, options = {}) {
    const asked = options.fast ? { ...CONTEXT, failIfMajorPerformanceCaveat: true } : CONTEXT;
    let gl = null;
    try {
      gl = canvas.getContext('webgl2', asked) || canvas.getContext('webgl', asked);
      return gl ? new GlSurface(canvas, gl, options) : null;
    } catch (e) {
      console.error('prankbox: WebGL could not be set up', e);
      if (gl) gl.getExtension('WEBGL_lose_context')?.loseContext();
      return null;
    }
  }

  constructor(canvas, gl, { onRestored = () => {} } = {}) {
    this.canvas = canvas;
    this.gl = gl;
    this.version = typeof WebGL2RenderingContext === 'function' && gl instanceof WebGL2RenderingContext ? 2 : 1;
    this.onRestored = onRestored;
    this.lost = false;
    this.failed = false; // the restore failed: the context is of no more use
    this.lostFor = 0; // ms of frames shown since the context was lost
    this.lastFrame = -1;
    this.stats = { draws: 0, quads: 0, losses: 0, restores: 0 };
    this.textures = new GlTextures(gl);
    this.batch = new QuadBatch((texture, mode, vertices, quads) => this.drawQuads(texture, mode, vertices, quads), QUADS);
    // The 2D context's state the painter sets.
    this.t = [1, 0, 0, 1, 0, 0];
    this.globalAlpha = 1;
    this.fillStyle = '#000';
    this.imageSmoothingEnabled = true;
    this.font = '10px sans-serif';
    this.textAlign = 'start';
    this.textBaseline = 'alphabetic';
    this.stack = [];
    this.depth = 0;
    this.path = []; // the clip's boxes being built, [x0, y0, x1, y1] in canvas pixels
    this.scissor = null; // the clip in force: its boxes as WebGL scissors [x, y, w, h], or null
    this.colour = [0, 0, 0, 1];
    this.words = null; // fillText's canvas, made when first needed
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault(); // the browser may then restore it
      this.lost = true;
      this.lostFor = 0;
      this.stats.losses++;
      this.batch.drop();
      this.textures.forget();
    });
    canvas.addEventListener('webglcontextrestored', () => {
      this.lost = false;
      this.stats.restores++;
      try {
        this.setUp();
      } catch (e) {
        console.error('prankbox: the restored WebGL context could not be set up', e);
        this.failed = true;
        return;
      }
      this.onRestored();
    });
    this.setUp();
  }

  // Gives the context back to the browser at once (a surface no longer used).
  release() {
    this.gl.getExtension('WEBGL_lose_context')?.loseContext();
  }

  // Whether the context is gone for good: lost for RESTORE_WAIT_MS of
  // frames shown, or restored but unusable. Asked once a frame (nowMs: the
  // frame's time).
  lostForGood(nowMs) {
    const gap = this.lastFrame < 0 ? 0 : Math.min(FRAME_GAP_MOST_MS, Math.max(0, nowMs - this.lastFrame));
    this.lastFrame = nowMs;
    if (this.lost) this.lostFor += gap;
    return this.failed || (this.lost && this.lostFor >= RESTORE_WAIT_MS);
  }

  // The program, the buffers and the fixed state: at start and after a restore.
  setUp() {
    const gl = this.gl;
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, VERTEX));
    gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, FRAGMENT));
    ATTRIBUTES.forEach((name, i) => gl.bindAttribLocation(program, i, name));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) throw new Error(`program: ${gl.getProgramInfoLog(program)}`);
    gl.useProgram(program);
    this.size = gl.getUniformLocation(program, 'u_size');
    gl.uniform1i(gl.getUniformLocation(program, 'u_tex'), 0);
    // Two triangles a quad, its corners in the batch's order.
    const index = new Uint16Array(QUADS * 6);
    for (let q = 0, v = 0; q < QUADS; q++, v += 4) index.set([v, v + 1, v + 2, v + 2, v + 1, v + 3], q * 6);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, index, gl.STATIC_DRAW);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, this.batch.vertices.byteLength, gl.DYNAMIC_DRAW);
    const stride = FLOATS_PER_VERTEX * 4;
    [2, 2, 4].reduce((at, n, i) => {
      gl.enableVertexAttribArray(i);
      gl.vertexAttribPointer(i, n, gl.FLOAT, false, stride, at * 4);
      return at + n;
    }, 0);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.disable(gl.DEPTH_TEST);
    gl.disable(gl.SCISSOR_TEST);
    this.scissor = null;
    gl.activeTexture(gl.TEXTURE0);
    this.textures.setUp();
    this.viewW = this.viewH = 0;
  }

  // A frame begins: the viewport follows the canvas's size.
  begin() {
    const { gl, canvas } = this;
    if (this.lost) return;
    if (canvas.width !== this.viewW || canvas.height !== this.viewH) {
      this.viewW = canvas.width;
      this.viewH = canvas.height;
      gl.viewport(0, 0, this.viewW, this.viewH);
      gl.uniform2f(this.size, this.viewW, this.viewH);
    }
    this.textures.beginFrame();
  }

  // The frame's quads drawn; textures no frame has used for a while released.
  end() {
    this.batch.flush();
    if (!this.lost) this.textures.endFrame();
  }

  drawQuads(texture, mode, vertices, quads) {
    const gl = this.gl;
    if (this.lost) return;
    gl.bindTexture(gl.TEXTURE_2D, texture);
    const filter = mode === MODE.NEAREST ? gl.NEAREST : gl.LINEAR;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
    gl.bufferSubData(gl.ARRAY_BUFFER, 0, vertices.subarray(0, quads * 4 * FLOATS_PER_VERTEX));
    if (!this.scissor) gl.drawElements(gl.TRIANGLES, quads * 6, gl.UNSIGNED_SHORT, 0);
    else {
      for (const [x, y, w, h] of this.scissor) {
        gl.scissor(x, y, w, h);
        gl.drawElements(gl.TRIANGLES, quads * 6, gl.UNSIGNED_SHORT, 0);
      }
    }
    this.stats.draws++;
    this.stats.quads += quads;
  }

  setTransform(a, b, c, d, e, f) {
    const t = this.t;
    t[0] = a, t[1] = b, t[2] = c, t[3] = d, t[4] = e, t[5] = f;
  }

  // The state saved is kept in entries made once and reused.
  save() {
    if (this.depth === this.stack.length) this.stack.push({ t: [1, 0, 0, 1, 0, 0], alpha: 1, fill: '', smooth: true, scissor: null });
    const s = this.stack[this.depth++], t = this.t;
    for (let i = 0; i < 6; i++) s.t[i] = t[i];
    s.alpha = this.globalAlpha, s.fill = this.fillStyle, s.smooth = this.imageSmoothingEnabled, s.scissor = this.scissor;
  }

  restore() {
    if (!this.depth) return;
    const s = this.stack[--this.depth], t = s.t;
    this.setTransform(t[0], t[1], t[2], t[3], t[4], t[5]);
    this.globalAlpha = s.alpha, this.fillStyle = s.fill, this.imageSmoothingEnabled = s.smooth;
    if (s.scissor !== this.scissor) this.clipTo(s.scissor);
  }

  beginPath() {
    this.path = [];
  }

  // A rectangle of the clip (the painter clips with an upright transform).
  rect(x, y, w, h) {
    const t = this.t, xa = t[0] * x + t[4], ya = t[3] * y + t[5], xb = t[0] * (x + w) + t[4], yb = t[3] * (y + h) + t[5];
    this.path.push([Math.min(xa, xb), Math.min(ya, yb), Math.max(xa, xb), Math.max(ya, yb)]);
  }

  clip() {
    const H = this.canvas.height, W = this.canvas.width;
    // As WebGL scissors, whose rows count from the bottom.
    const boxes = this.path;
    for (const box of boxes) {
      const [x0, y0, x1, y1] = box;
      const a = Math.max(0, Math.floor(x0)), b = Math.min(W, Math.ceil(x1));
      const c = Math.max(0, Math.floor(y0)), d = Math.min(H, Math.ceil(y1));
      box[0] = a, box[1] = H - d, box[2] = Math.max(0, b - a), box[3] = Math.max(0, d - c);
    }
    this.clipTo(boxes);
    this.path = [];
  }

  // Draws what is batched, then clips what follows to `scissor` (null: nothing).
  clipTo(scissor) {
    this.batch.flush();
    this.scissor = scissor;
    if (this.lost) return;
    if (scissor) this.gl.enable(this.gl.SCISSOR_TEST);
    else this.gl.disable(this.gl.SCISSOR_TEST);
  }

  get mode() {
    return this.imageSmoothingEnabled ? MODE.SMOOTH : MODE.NEAREST;
  }

  fillRect(x, y, w, h) {
    if (this.lost) return;
    const c = parseColour(this.fillStyle, this.colour), white = this.textures.white;
    this.batch.add(white.texture, MODE.NEAREST, this.t, x, y, w, h, white.u0, white.v0, white.u1, white.v1,
      c[0], c[1], c[2], c[3] * this.globalAlpha);
  }

  // drawImage(image, dx, dy), (image, dx, dy, dw, dh) or
  // (image, sx, sy, sw, sh, dx, dy, dw, dh), as on a 2D context.
  drawImage(image, a1, a2, a3, a4, a5, a6, a7, a8) {
    if (this.lost) return;
    const e = this.textures.of(image);
    if (!e) return;
    let sx = 0, sy = 0, sw = e.width, sh = e.height, dx = a1, dy = a2, dw = sw, dh = sh;
    if (a8 !== undefined) sx = a1, sy = a2, sw = a3, sh = a4, dx = a5, dy = a6, dw = a7, dh = a8;
    else if (a4 !== undefined) dw = a3, dh = a4;
    const ku = (e.u1 - e.u0) / e.width, kv = (e.v1 - e.v0) / e.height;
    const alpha = Math.min(1, Math.max(0, this.globalAlpha));
    this.batch.add(e.texture, this.mode, this.t, dx, dy, dw, dh,
      e.u0 + sx * ku, e.v0 + sy * kv, e.u0 + (sx + sw) * ku, e.v0 + (sy + sh) * kv, 1, 1, 1, alpha);
  }

  // Text drawn on a 2D canvas of the screen's size with this transform and
  // style, then laid over the screen (only for text too large for a
  // bitmap of its own, which is rare).
  fillText(text, x, y, maxWidth) {
    if (this.lost) return;
    const W = this.canvas.width, H = this.canvas.height;
    if (!this.words) this.words = document.createElement('canvas');
    const c = this.words;
    if (c.width !== W || c.height !== H) c.width = W, c.height = H;
    const g = c.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, W, H);
    g.setTransform(...this.t);
    g.font = this.font, g.textAlign = this.textAlign, g.textBaseline = this.textBaseline;
    g.fillStyle = this.fillStyle;
    g.globalAlpha = this.globalAlpha;
    if (maxWidth === undefined) g.fillText(text, x, y);
    else g.fillText(text, x, y, maxWidth);
    const kept = [...this.t], alpha = this.globalAlpha;
    this.setTransform(1, 0, 0, 1, 0, 0);
    this.globalAlpha = 1;
    this.batch.flush();
    this.drawImage(this.textures.changed(c), 0, 0);
    this.batch.flush(); // drawn before the canvas is used again
    this.setTransform(...kept);
    this.globalAlpha = alpha;
  }
}
