// Paints the engine's draw list (records laid out in platform/web/web_painter.h)
// on a 2D canvas at the device pixel ratio. Sprites are our SVG files, loaded
// once into images; text uses the system font stack; camera records show the
// live camera picture. Full-screen flashes go through the flash gate.
import { FlashGate, luminance, FLASH_LEVEL, DIMMED_LEVEL } from './flash_gate.js';

const WORDS = 16;
const KIND_SPRITE = 0, KIND_TEXT = 1, KIND_FILL = 2, KIND_CAMERA = 3;
const FONT = 'system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif';
const ALIGN = ['left', 'center', 'right'];
// Sprite bitmaps: the largest side, and the pixels kept in all.
const MAX_RASTER = 2048;
const RASTER_BUDGET = 16 * 1024 * 1024;
const utf8 = new TextDecoder();

function css(r, g, b, a) {
  const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(1, Math.max(0, a))})`;
}

export class Painter {
  // cameraVideo(): the video element of the camera picture, or null.
  constructor(canvas, { artBase = 'art/', onMissing = () => {}, cameraVideo = () => null } = {}) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.artBase = artBase;
    this.onMissing = onMissing;
    this.cameraVideo = cameraVideo;
    this.sprites = [];
    this.pending = []; // ids of pictures not loading yet, in registration order
    this.rasters = new Map();
    this.rasterPixels = 0;
    this.gate = new FlashGate();
    this.width = canvas.width;
    this.height = canvas.height;
    this.dpr = 1;
    this.font = '';
    this.complete = true; // every sprite of the last frame was ready
    this.flashes = { painted: 0, dimmed: 0 };
  }

  resize(cssWidth, cssHeight, dpr) {
    this.width = cssWidth;
    this.height = cssHeight;
    this.dpr = dpr;
    this.canvas.width = Math.max(1, Math.round(cssWidth * dpr));
    this.canvas.height = Math.max(1, Math.round(cssHeight * dpr));
    this.font = '';
  }

  // Registers a sprite. Its picture loads when it is first drawn, or
  // earlier through preload(): loading every picture at start-up would hold
  // back the first frame.
  addSprite(id, name) {
    this.sprites[id] = { name, img: null, ready: false, failed: false };
    this.pending.push(id);
  }

  load(s) {
    if (s.img) return;
    const img = new Image();
    s.img = img;
    img.decoding = 'async';
    img.onload = () => { s.ready = true; };
    img.onerror = () => { s.failed = true; this.onMissing(s.name); };
    img.src = `${this.artBase}${s.name}.svg`;
  }

  // Starts loading up to `count` pictures not yet asked for; returns how
  // many are left.
  preload(count) {
    while (count > 0 && this.pending.length) {
      const s = this.sprites[this.pending.shift()];
      if (s && !s.img) {
        this.load(s);
        count--;
      }
    }
    return this.pending.length;
  }

  // heap: { i32: Int32Array, f32: Float32Array, u8: Uint8Array } over wasm
  // memory; ptr: the first record's byte address; nowMs: the frame's time.
  paint(heap, ptr, count, nowMs) {
    const { ctx } = this;
    const I = heap.i32, F = heap.f32;
    let base = ptr >> 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);

    let flashing = false;
    for (let i = 0, p = base; i < count; i++, p += WORDS)
      if (I[p] === KIND_FILL && I[p + 3] & 8 && this.flashLevel(F, p) >= FLASH_LEVEL) flashing = true;
    const flashAllowed = this.gate.frame(nowMs, flashing);
    if (flashing) flashAllowed ? this.flashes.painted++ : this.flashes.dimmed++;

    this.complete = true;
    for (let i = 0, p = base; i < count; i++, p += WORDS) {
      const kind = I[p], flags = I[p + 3];
      const a = F[p + 12];
      if (!(a > 0)) continue;
      switch (kind) {
        case KIND_SPRITE: this.sprite(I[p + 1], F, p, flags); break;
        case KIND_TEXT: this.text(heap.u8, I[p + 1], I[p + 2], F, p, flags); break;
        case KIND_FILL: this.fill(F, p, flags, flashAllowed); break;
        case KIND_CAMERA: this.camera(F, p, flags); break;
      }
    }
  }

  // The records as plain objects (the test hook's view of the screen).
  describe(heap, ptr, count) {
    const I = heap.i32, F = heap.f32;
    const out = [];
    for (let i = 0, p = ptr >> 2; i < count; i++, p += WORDS) {
      const kind = ['sprite', 'text', 'fill', 'camera'][I[p]] || 'unknown';
      const c = {
        kind,
        x: F[p + 4], y: F[p + 5], w: F[p + 6], h: F[p + 7], rotation: F[p + 8],
        color: [F[p + 9], F[p + 10], F[p + 11], F[p + 12]],
      };
      if (kind === 'sprite') {
        const s = this.sprites[I[p + 1]];
        c.sprite = s ? s.name : null;
        c.fill = F[p + 13];
      }
      if (kind === 'text') c.text = utf8.decode(heap.u8.subarray(I[p + 1], I[p + 1] + I[p + 2]));
      if (I[p + 3] & 8) c.fullScreen = true;
      out.push(c);
    }
    return out;
  }

  flashLevel(F, p) {
    return luminance(F[p + 9], F[p + 10], F[p + 11]) * Math.min(1, F[p + 12]);
  }

  // Places the record's rectangle: origin at its centre, rotated
  // counter-clockwise on screen, flipped as asked.
  place(F, p, flags, flip) {
    const rad = (-F[p + 8] * Math.PI) / 180;
    const c = Math.cos(rad), s = Math.sin(rad), d = this.dpr;
    const sx = flip && flags & 1 ? -1 : 1, sy = flip && flags & 2 ? -1 : 1;
    this.ctx.setTransform(d * c * sx, d * s * sx, -d * s * sy, d * c * sy, d * F[p + 4], d * F[p + 5]);
  }

  sprite(id, F, p, flags) {
    const s = this.sprites[id];
    if (!s || !s.ready) {
      if (s && !s.failed) {
        this.load(s);
        this.complete = false;
      }
      return;
    }
    const w = F[p + 6], h = F[p + 7];
    const fill = Math.min(1, Math.max(0, F[p + 13]));
    if (!w || !h || fill <= 0) return;
    const src = this.raster(id, s, Math.abs(w) * this.dpr, Math.abs(h) * this.dpr, F[p + 9], F[p + 10], F[p + 11]);
    if (!src) return;
    this.place(F, p, flags, true);
    this.ctx.globalAlpha = Math.min(1, F[p + 12]);
    const ox = F[p + 14], oy = F[p + 15];
    if (ox > 0 || oy > 0) this.wrapped(src, w, h, ox, oy);
    else this.ctx.drawImage(src, 0, 0, src.width * fill, src.height, -w / 2, -h / 2, w * fill, h);
  }

  // The picture shifted by (ox, oy) parts of itself, wrapping round: up to
  // four pieces, each drawn where the shift puts it.
  wrapped(src, w, h, ox, oy) {
    const sw = src.width, sh = src.height;
    for (const [u0, u1, x0] of [[ox, 1, 0], [0, ox, 1 - ox]]) {
      if (u1 <= u0) continue;
      for (const [v0, v1, y0] of [[oy, 1, 0], [0, oy, 1 - oy]]) {
        if (v1 <= v0) continue;
        this.ctx.drawImage(src, u0 * sw, v0 * sh, (u1 - u0) * sw, (v1 - v0) * sh,
          -w / 2 + x0 * w, -h / 2 + y0 * h, (u1 - u0) * w, (v1 - v0) * h);
      }
    }
  }

  // The sprite as a bitmap at about the size it is drawn (vector pictures
  // are slow to draw every frame), multiplied by its tint colour. Sizes come
  // in quarter-octave steps so a sprite that grows or shrinks reuses a few
  // bitmaps; the least recently used go when the cache is full.
  raster(id, s, dw, dh, r, g, b) {
    const iw = s.img.naturalWidth || 256, ih = s.img.naturalHeight || 256;
    const want = Math.max(8, dw, (dh * iw) / ih);
    const bw = Math.min(MAX_RASTER, Math.round(2 ** (Math.ceil(Math.log2(want) * 4) / 4)));
    const bh = Math.max(1, Math.round((bw * ih) / iw));
    const white = r >= 1 && g >= 1 && b >= 1;
    const key = white ? `${id}:${bw}` : `${id}:${bw}:${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)}`;
    let c = this.rasters.get(key);
    if (c) {
      this.rasters.delete(key); // most recently used last
      this.rasters.set(key, c);
      return c;
    }
    c = document.createElement('canvas');
    c.width = bw;
    c.height = bh;
    const x = c.getContext('2d');
    x.drawImage(s.img, 0, 0, bw, bh);
    if (!white) {
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = css(r, g, b, 1);
      x.fillRect(0, 0, bw, bh);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(s.img, 0, 0, bw, bh);
    }
    this.rasters.set(key, c);
    this.rasterPixels += bw * bh;
    for (const [k, old] of this.rasters) {
      if (this.rasterPixels <= RASTER_BUDGET || old === c) break;
      this.rasterPixels -= old.width * old.height;
      old.width = old.height = 0; // frees the bitmap at once
      this.rasters.delete(k);
    }
    return c;
  }

  // The live camera picture covering the record's rectangle (cropped to
  // keep its proportions), flipped and turned as the record says; black
  // until a feed plays.
  camera(F, p, flags) {
    const v = this.cameraVideo();
    const w = F[p + 6], h = F[p + 7];
    const vw = v ? v.videoWidth : 0, vh = v ? v.videoHeight : 0;
    if (!vw || !vh || !w || !h) {
      this.rect(F, p, '#000');
      return;
    }
    const k = Math.max(Math.abs(w) / vw, Math.abs(h) / vh);
    const sw = Math.abs(w) / k, sh = Math.abs(h) / k;
    this.place(F, p, flags, true);
    this.ctx.globalAlpha = Math.min(1, F[p + 12]);
    this.ctx.drawImage(v, (vw - sw) / 2, (vh - sh) / 2, sw, sh, -w / 2, -h / 2, w, h);
  }

  text(u8, ptr, len, F, p, flags) {
    if (len <= 0) return;
    const str = utf8.decode(u8.subarray(ptr, ptr + len));
    const size = F[p + 14] > 0 ? F[p + 14] : 16;
    const font = `${flags & 4 ? '700 ' : ''}${size}px ${FONT}`;
    const { ctx } = this;
    this.place(F, p, flags, false);
    if (font !== this.font) ctx.font = this.font = font;
    const align = (flags >> 4) & 3;
    ctx.textAlign = ALIGN[align] || 'center';
    ctx.textBaseline = 'middle';
    ctx.globalAlpha = 1;
    ctx.fillStyle = css(F[p + 9], F[p + 10], F[p + 11], F[p + 12]);
    const w = F[p + 6];
    const x = align === 0 ? -w / 2 : align === 2 ? w / 2 : 0;
    const lines = str.split('\n');
    const lineHeight = size * 1.2;
    let y = (-(lines.length - 1) * lineHeight) / 2;
    for (const line of lines) {
      if (w > 0) ctx.fillText(line, x, y, w);
      else ctx.fillText(line, x, y);
      y += lineHeight;
    }
  }

  fill(F, p, flags, flashAllowed) {
    let a = Math.min(1, F[p + 12]);
    const r = F[p + 9], g = F[p + 10], b = F[p + 11];
    const { ctx } = this;
    ctx.globalAlpha = 1;
    if (flags & 8) {
      const level = luminance(r, g, b) * a;
      if (!flashAllowed && level >= FLASH_LEVEL) a *= DIMMED_LEVEL / level;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = css(r, g, b, a);
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
      return;
    }
    this.rect(F, p, css(r, g, b, a));
  }

  rect(F, p, style) {
    const w = F[p + 6], h = F[p + 7];
    this.place(F, p, 0, false);
    this.ctx.globalAlpha = 1;
    this.ctx.fillStyle = style;
    this.ctx.fillRect(-w / 2, -h / 2, w, h);
  }
}
