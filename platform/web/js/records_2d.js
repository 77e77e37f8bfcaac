// Draws the engine's records on a 2D canvas at the device pixel ratio:
// sprites from bitmaps of their pictures (sprite_rasters.js), full-screen
// ones one to one (full_screen_2d.js), soft ones (fire, smoke) at a lower
// resolution on a layer scaled up once per run of them; text from bitmaps
// of it (text_bitmaps.js; upright text copied one to one; a rich-text
// label's runs one after another on their line); fills; and the
// live camera picture. A record drawn without its bitmap is reported to
// lacks(F, p), so that the painter paints it again once it comes. The same
// calls draw on a WebGL surface (gl_surface.js), where soft sprites are
// each scaled up smoothly from their bitmaps instead.
import { FLAG, KIND, RECORD as R } from './bridge.js';
import { luminance, FLASH_LEVEL, DIMMED_LEVEL } from './flash_gate.js';
import { rasterKey } from './frame_strings.js';
import { FullScreenPictures } from './full_screen_2d.js';
import { turnedBox } from './paint_changes.js';
import { rasterHeight, rasterWidth } from './sprite_rasters.js';
import { ALIGN, alignOf, alignedAt, fontOf, textSize } from './text_bitmaps.js';

// Soft pictures: layer pixels per CSS pixel; a heavy run (its sprites
// together larger than the screen, as in a blast, where each one is large)
// at the lower resolution.
const SOFT_RESOLUTION = 0.5, SOFT_RESOLUTION_HEAVY = 0.25, SOFT_HEAVY_SCREENS = 1;
// Soft pictures go on that layer above this canvas ratio.
const SOFT_LAYER_FROM = 1.25;

// The bitmap pixels per CSS pixel sprite `s` may be drawn at, at canvas
// ratio `dpr`, where its bitmaps are made at `k` pixels per CSS pixel
// unless it is soft.
export const rasterScales = (s, dpr, k = dpr) => (s.soft && dpr > SOFT_LAYER_FROM ? [SOFT_RESOLUTION, SOFT_RESOLUTION_HEAVY] : [k]);

// How many records from word `p` (at most `most`) make one rich-text line:
// the text record there and the runs that continue it.
export function lineLength(I, p, most) {
  let n = 1;
  for (let q = p + R.WORDS; n < most && I[q + R.KIND] === KIND.TEXT && I[q + R.FLAGS] & FLAG.CONTINUED; q += R.WORDS) n++;
  return n;
}

export class Records2D {
  // parts: { loader (sprite_loader.js), rasters, bitmaps, colours, texts,
  // textBitmaps, cameraVideo() (the camera picture's video element, or
  // null), lacks(F, p), surface (a WebGL surface, or null for the canvas's
  // 2D context), topRatio() (the highest ratio the canvas may take: a
  // particle's bitmaps are made at it, drawn scaled below it, so that they
  // stay when the canvas comes down a rung in a blast) }.
  constructor(canvas, parts) {
    Object.assign(this, parts);
    this.canvas = canvas;
    this.screen = parts.surface || canvas.getContext('2d', { alpha: false });
    this.batched = !!parts.surface;
    this.ctx = this.screen; // where records are drawn now (the screen or a layer)
    this.fullScreen = new FullScreenPictures(this);
    this.dpr = 1;
    this.width = canvas.width; // CSS px
    this.height = canvas.height;
    this.font = '';
    // A full-screen picture being made shows a small one meanwhile; the page
    // turns this off while its launch screen covers the canvas.
    this.standIns = true;
    this.box = [0, 0, 0, 0]; // a record's box, reused
    this.softArea = { k: 1, x0: 0, y0: 0, x1: 0, y1: 0 }; // softBox()'s answer, reused
    this.runWidths = []; // textLine()'s, reused
  }

  resized(cssWidth, cssHeight, dpr) {
    this.width = cssWidth;
    this.height = cssHeight;
    this.dpr = dpr;
    this.font = '';
    this.fullScreen.resized();
  }

  // Draws records [from, to) on `ctx` (a layer of the canvas's size), then
  // goes back to the screen.
  recordsOn(ctx, heap, ptr, from, to, flashAllowed) {
    this.ctx = ctx;
    this.records(heap, ptr, from, to, flashAllowed);
    this.ctx = this.screen;
    this.font = '';
  }

  // Draws records [from, to) on this.ctx.
  records(heap, ptr, from, to, flashAllowed) {
    const I = heap.i32, F = heap.f32;
    for (let i = from, p = (ptr >> 2) + from * R.WORDS; i < to; i++, p += R.WORDS) {
      const kind = I[p + R.KIND], flags = I[p + R.FLAGS];
      const runs = kind === KIND.TEXT ? lineLength(I, p, to - i) : 1;
      if (runs > 1) {
        this.textLine(heap, p, runs);
        i += runs - 1, p += (runs - 1) * R.WORDS;
        continue;
      }
      if (!(F[p + R.A] > 0)) continue;
      switch (kind) {
        case KIND.SPRITE: {
          const s = this.loader.sprites[I[p + R.REF]];
          if (s && s.soft && this.dpr > SOFT_LAYER_FROM && this.ctx === this.screen) {
            let end = i + 1, q = p + R.WORDS;
            while (end < to && I[q + R.KIND] === KIND.SPRITE && this.loader.isSoft(I[q + R.REF])) end++, q += R.WORDS;
            if (this.batched) this.softSprites(heap, p, end - i);
            else this.softRun(heap, p, end - i);
            p = q - R.WORDS;
            i = end - 1;
          } else {
            this.sprite(this.ctx, this.dpr, I[p + R.REF], F, p, flags, flags & FLAG.PARTICLE ? this.topRatio() : this.dpr);
          }
          break;
        }
        case KIND.TEXT: this.text(heap.u8, I[p + R.REF], I[p + R.TEXT_BYTES], F, p, flags); break;
        case KIND.FILL: this.fill(F, p, flags, flashAllowed); break;
        case KIND.CAMERA: this.camera(F, p, flags); break;
      }
    }
  }

  // Places the record's rectangle on `ctx` at `scale` pixels per CSS pixel:
  // origin at its centre, rotated counter-clockwise on screen, flipped as asked.
  place(ctx, scale, F, p, flags, flip) {
    const rad = (-F[p + R.ROTATION] * Math.PI) / 180;
    const c = Math.cos(rad), s = Math.sin(rad), d = scale;
    const sx = flip && flags & FLAG.FLIP_X ? -1 : 1, sy = flip && flags & FLAG.FLIP_Y ? -1 : 1;
    ctx.setTransform(d * c * sx, d * s * sx, -d * s * sy, d * c * sy, d * F[p + R.CX], d * F[p + R.CY]);
  }

  // `rasterScale`: the bitmap's pixels per CSS pixel, where not `scale`.
  sprite(ctx, scale, id, F, p, flags, rasterScale = scale) {
    const s = this.loader.sprites[id];
    if (!s || !s.ready) {
      if (!s || s.failed) return;
      this.loader.load(s); // the first screen's pictures are ready at once
      if (!s.ready) {
        s.wanted = true;
        this.lacks(F, p);
        return;
      }
    }
    const w = F[p + R.W], h = F[p + R.H];
    const fill = Math.min(1, Math.max(0, F[p + R.FILL]));
    if (!w || !h || fill <= 0) return;
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B];
    ctx.globalAlpha = Math.min(1, F[p + R.A]);
    // A particle changes size every frame: never one to one from bitmaps of its exact size.
    if (fill >= 1 && !(flags & FLAG.PARTICLE) && this.fullScreen.paint(ctx, id, s, F, p, flags, scale)) return;
    const src = this.raster(id, s, Math.abs(w) * rasterScale, Math.abs(h) * rasterScale, r, g, b, F, p, flags);
    if (!src) return;
    this.place(ctx, scale, F, p, flags, true);
    const ox = F[p + R.OFFSET_X], oy = F[p + R.OFFSET_Y];
    if (ox > 0 || oy > 0) this.wrapped(ctx, src, w, h, ox, oy);
    else ctx.drawImage(src, 0, 0, src.width * fill, src.height, -w / 2, -h / 2, w * fill, h);
  }

  // The picture shifted by (ox, oy) parts of itself, wrapping round: up to
  // four pieces, each drawn where the shift puts it.
  wrapped(ctx, src, w, h, ox, oy) {
    const sw = src.width, sh = src.height;
    for (const [u0, u1, x0] of [[ox, 1, 0], [0, ox, 1 - ox]]) {
      if (u1 <= u0) continue;
      for (const [v0, v1, y0] of [[oy, 1, 0], [0, oy, 1 - oy]]) {
        if (v1 <= v0) continue;
        ctx.drawImage(src, u0 * sw, v0 * sh, (u1 - u0) * sw, (v1 - v0) * sh,
          -w / 2 + x0 * w, -h / 2 + y0 * h, (u1 - u0) * w, (v1 - v0) * h);
      }
    }
  }

  // The bitmap of the sprite of record `p` at about the size it is drawn,
  // multiplied by its tint colour (or a stand-in while it is made, or null).
  raster(id, s, dw, dh, r, g, b, F, p, flags) {
    const bw = rasterWidth(s, dw, dh, (flags & FLAG.PARTICLE) !== 0), bh = rasterHeight(s, bw);
    const c = this.rasters.get(s, rasterKey(this.colours, id, s, bw, r, g, b), bw, bh, r, g, b);
    if (!c || c.width !== bw) this.lacks(F, p);
    return c;
  }

  // The live camera picture covering the record's rectangle (cropped to
  // keep its proportions), flipped and turned as the record says; black
  // until a feed plays.
  camera(F, p, flags) {
    const v = this.cameraVideo();
    const w = F[p + R.W], h = F[p + R.H];
    const vw = v ? v.videoWidth : 0, vh = v ? v.videoHeight : 0;
    if (!vw || !vh || !w || !h) {
      this.rect(F, p, '#000');
      return;
    }
    const k = Math.max(Math.abs(w) / vw, Math.abs(h) / vh);
    const sw = Math.abs(w) / k, sh = Math.abs(h) / k;
    this.place(this.ctx, this.dpr, F, p, flags, true);
    this.ctx.globalAlpha = Math.min(1, F[p + R.A]);
    this.ctx.drawImage(v, (vw - sw) / 2, (vh - sh) / 2, sw, sh, -w / 2, -h / 2, w, h);
  }

  // The text of record `p`, aligned in its box; `left`: a run of a line
  // instead, drawn from there (CSS px from the box's centre), at most
  // `width` wide (0: any).
  text(u8, ptr, len, F, p, flags, left = undefined, width = 0) {
    if (len <= 0) return;
    const text = this.texts.get(u8, ptr, len), { str } = text;
    const run = left !== undefined;
    const size = textSize(F, p), align = run ? 0 : alignOf(flags);
    const w = run ? width : F[p + R.W], x = run ? left : alignedAt(align, w);
    if (this.textBitmap(text, size, flags, align, F, p, w, x)) return;
    // Too large for a bitmap: laid out and drawn here.
    const font = fontOf(size, flags);
    const { ctx } = this;
    this.place(ctx, this.dpr, F, p, flags, false);
    if (font !== this.font) ctx.font = this.font = font;
    ctx.textAlign = ALIGN[align] || 'center';
    ctx.textBaseline = 'middle';
    ctx.globalAlpha = 1;
    ctx.fillStyle = this.colours.css(F[p + R.R], F[p + R.G], F[p + R.B], F[p + R.A]);
    const lines = str.split('\n');
    const lineHeight = size * 1.2;
    let y = (-(lines.length - 1) * lineHeight) / 2;
    for (const line of lines) {
      if (w > 0) ctx.fillText(line, x, y, w);
      else ctx.fillText(line, x, y);
      y += lineHeight;
    }
  }

  // A rich-text line of `n` run records from word `p0`: each run after the
  // one before, the line aligned in the first one's box as one text would
  // be, and squeezed into it (each run by the same share) when wider.
  textLine(heap, p0, n) {
    const I = heap.i32, F = heap.f32, widths = this.runWidths;
    let total = 0;
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS) {
      const len = I[p + R.TEXT_BYTES];
      widths[i] = len > 0 ? this.textBitmaps.advance(this.texts.get(heap.u8, I[p + R.REF], len), textSize(F, p), I[p + R.FLAGS]) : 0;
      total += widths[i];
    }
    const w = F[p0 + R.W], align = alignOf(I[p0 + R.FLAGS]);
    const k = w > 0 && total > w ? w / total : 1;
    let x = align === 0 ? alignedAt(0, w) : align === 2 ? alignedAt(2, w) - total * k : (-total * k) / 2;
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS) {
      if (F[p + R.A] > 0) this.text(heap.u8, I[p + R.REF], I[p + R.TEXT_BYTES], F, p, I[p + R.FLAGS], x, k < 1 ? widths[i] * k : 0);
      x += widths[i] * k;
    }
  }

  // Text from a bitmap of it at its size in whole device pixels, at most
  // `w` wide and anchored `x` from its box's centre: upright text is copied
  // one to one, turned text drawn turned and scaled to its exact size.
  // False when it is too large for one.
  textBitmap(text, size, flags, align, F, p, w, x) {
    const d = this.dpr;
    const bm = this.textBitmaps.get(text, size, flags, align, F, p, w);
    if (!bm) return false;
    const { ctx } = this;
    ctx.globalAlpha = Math.min(1, Math.max(0, F[p + R.A]));
    if (F[p + R.ROTATION] % 360 === 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(bm, Math.round((F[p + R.CX] + x) * d - bm.anchorX), Math.round(F[p + R.CY] * d - bm.anchorY));
      return true;
    }
    this.place(ctx, d, F, p, flags, false);
    const k = size / this.textBitmaps.keyed.px; // CSS pixels per bitmap pixel
    ctx.drawImage(bm, x - bm.anchorX * k, -bm.anchorY * k, bm.width * k, bm.height * k);
    return true;
  }

  fill(F, p, flags, flashAllowed) {
    let a = Math.min(1, F[p + R.A]);
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B];
    const { ctx } = this;
    ctx.globalAlpha = 1;
    if (flags & FLAG.FULL_SCREEN) {
      const level = luminance(r, g, b) * a;
      if (!flashAllowed && level >= FLASH_LEVEL) a *= DIMMED_LEVEL / level;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = this.colours.css(r, g, b, a);
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
      return;
    }
    this.rect(F, p, this.colours.css(r, g, b, a));
  }

  rect(F, p, style) {
    const w = F[p + R.W], h = F[p + R.H];
    this.place(this.ctx, this.dpr, F, p, 0, false);
    this.ctx.globalAlpha = 1;
    this.ctx.fillStyle = style;
    this.ctx.fillRect(-w / 2, -h / 2, w, h);
  }

  // `n` soft sprite records from word `p0`, painted on the soft layer at
  // SOFT_RESOLUTION (a heavy run at SOFT_RESOLUTION_HEAVY) and laid on the
  // screen in one go: smoothly scaled up to CSS resolution, then to the
  // screen's pixels without filtering (scaling with filtering across the
  // whole screen would cost more than the sprites themselves). Painted one
  // over another on a clear layer that then goes over the screen, they blend
  // as they would one by one on the screen.
  softRun(heap, p0, n) {
    const F = heap.f32, I = heap.i32;
    const cw = Math.ceil(this.width), ch = Math.ceil(this.height);
    const box = this.softBox(F, p0, n, cw, ch);
    if (!box) return;
    const { k, x0, y0, x1, y1 } = box;
    const low = this.bitmaps.layer(`layer:soft${k}`, Math.ceil(cw * k), Math.ceil(ch * k));
    const lx = low.getContext('2d');
    lx.setTransform(1, 0, 0, 1, 0, 0);
    lx.clearRect(x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k);
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS)
      if (F[p + R.A] > 0) this.sprite(lx, k, I[p + R.REF], F, p, I[p + R.FLAGS]);
    let src = low, sk = k;
    if (k < 1) {
      src = this.bitmaps.layer('layer:softCss', cw, ch);
      const cx = src.getContext('2d');
      cx.setTransform(1, 0, 0, 1, 0, 0);
      cx.clearRect(x0, y0, x1 - x0, y1 - y0);
      cx.drawImage(low, x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k, x0, y0, x1 - x0, y1 - y0);
      sk = 1;
    }
    const { screen } = this, d = this.dpr;
    screen.setTransform(1, 0, 0, 1, 0, 0);
    screen.globalAlpha = 1;
    screen.imageSmoothingEnabled = false;
    screen.drawImage(src, x0 * sk, y0 * sk, (x1 - x0) * sk, (y1 - y0) * sk, x0 * d, y0 * d, (x1 - x0) * d, (y1 - y0) * d);
    screen.imageSmoothingEnabled = true;
  }

  // The same run on a WebGL surface: each sprite from the bitmap of its
  // size on the soft layer, smoothly scaled up where it is drawn.
  softSprites(heap, p0, n) {
    const F = heap.f32, I = heap.i32;
    const box = this.softBox(F, p0, n, Math.ceil(this.width), Math.ceil(this.height));
    if (!box) return;
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS)
      if (F[p + R.A] > 0) this.sprite(this.screen, this.dpr, I[p + R.REF], F, p, I[p + R.FLAGS], box.k);
  }

  // The box in CSS px (whole pixels, aligned to whole layer pixels so that
  // the two scalings meet exactly, within the cw x ch screen) of a run of
  // `n` soft records from word `p0`, and the resolution `k` of its layer;
  // null when nothing of it shows.
  softBox(F, p0, n, cw, ch) {
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity, area = 0;
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS) {
      area += Math.abs(F[p + R.W] * F[p + R.H]);
      const b = turnedBox(F, p, this.box);
      x0 = Math.min(x0, b[0] - 2);
      y0 = Math.min(y0, b[1] - 2);
      x1 = Math.max(x1, b[2] + 2);
      y1 = Math.max(y1, b[3] + 2);
    }
    const k = area > SOFT_HEAVY_SCREENS * cw * ch ? SOFT_RESOLUTION_HEAVY : SOFT_RESOLUTION;
    const step = Math.max(1, Math.round(1 / k));
    x0 = Math.max(0, Math.floor(x0 / step) * step);
    y0 = Math.max(0, Math.floor(y0 / step) * step);
    x1 = Math.min(cw, Math.ceil(x1 / step) * step);
    y1 = Math.min(ch, Math.ceil(y1 / step) * step);
    const box = this.softArea;
    if (x1 <= x0 || y1 <= y0) return null;
    box.k = k, box.x0 = x0, box.y0 = y0, box.x1 = x1, box.y1 = y1;
    return box;
  }
}
