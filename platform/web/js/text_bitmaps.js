// Bitmaps of the records' text, kept by the painter's bitmaps under a key of
// their size, weight, alignment, width, colour and text: laying text out and
// drawing its glyphs is among the dearest things a frame does, and a label
// that pulses goes through a few sizes only.
import { FLAG, RECORD as R } from './bridge.js';
import { keep } from './frame_strings.js';
import { MAX_RASTER } from './sprite_rasters.js';

const FONT = 'system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif';
export const ALIGN = ['left', 'center', 'right'];

// The size of record `p`'s text, CSS px.
export const textSize = (F, p) => (F[p + R.FONT_SIZE] > 0 ? F[p + R.FONT_SIZE] : 16);
// The alignment of text with these flags (0 left, 1 centre, 2 right).
export const alignOf = (flags) => (flags >> FLAG.ALIGN_SHIFT) & 3;
// The font of text `size` pixels high, bold where its flags say.
export const fontOf = (size, flags) => `${flags & FLAG.BOLD ? '700 ' : ''}${size}px ${FONT}`;
// Where text of that alignment is anchored in a box `w` wide, from its centre.
export const alignedAt = (align, w) => (align === 0 ? -w / 2 : align === 2 ? w / 2 : 0);

export class TextBitmaps {
  constructor(bitmaps, colours) {
    this.bitmaps = bitmaps;
    this.colours = colours;
    this.dpr = 1;
    this.scratch = undefined; // what text bitmaps are drawn on (scratchContext), once asked for
    this.measure = null; // where text is measured without a scratch context
    this.keyed = { key: '', px: 0, most: 0, style: '' }; // key()'s answer, reused
  }

  // The bitmap of the text of record `p` at this ratio: its key (found by
  // its size, weight, alignment and width, then colour), its size in
  // device pixels, the width its lines may take (0: any) and its colour;
  // in this.keyed, reused. `text`: the record's text (frame_strings.js);
  // `w`: the width it may take, CSS px (0: any), where not its box's.
  key(text, size, flags, align, F, p, w = F[p + R.W]) {
    const d = this.dpr, out = this.keyed;
    const px = Math.max(1, Math.round(size * d));
    const most = w > 0 ? Math.max(1, Math.round(w * d)) : 0;
    const bold = flags & FLAG.BOLD;
    const style = this.colours.css(F[p + R.R], F[p + R.G], F[p + R.B], 1);
    const code = (px * 8 + (bold ? 4 : 0) + align) * 65536 + Math.min(most, 65535);
    const byStyle = text.keys.get(code) || keep(text.keys, code, new Map());
    out.key = byStyle.get(style) || keep(byStyle, style, `text:${px}:${bold}:${align}:${most}:${style}:${text.str}`);
    out.px = px, out.most = most, out.style = style;
    return out;
  }

  // The bitmap of the text of record `p`, made when missing (null when it
  // would be too large for one).
  get(text, size, flags, align, F, p, w = F[p + R.W]) {
    const { key, px, most, style } = this.key(text, size, flags, align, F, p, w);
    return this.bitmaps.get(key) || this.make(key, text.str, px, flags, align, most, style);
  }

  // The bitmap of text `str` at `px` device pixels (each line at most `most`
  // wide, squeezed as fillText does; 0: any width), with `anchorX`,
  // `anchorY`: where its alignment point and middle lie in it. Null when it
  // would be too large. Drawn on one scratch canvas and handed over as an
  // image bitmap: a canvas and a context of its own for each label cost
  // twice as much (where there is no OffscreenCanvas, each still gets one).
  make(key, str, px, flags, align, most, style) {
    const scratch = this.scratchContext();
    const font = fontOf(px, flags);
    const lines = str.split('\n');
    let widest = this.widest(lines, font);
    if (most > 0) widest = Math.min(widest, most);
    const pad = Math.ceil(px * 0.3), lineHeight = px * 1.2;
    const bw = Math.ceil(widest) + 2 * pad, bh = Math.ceil(lines.length * lineHeight) + 2 * pad;
    if (bw > MAX_RASTER || bh > MAX_RASTER) return null;
    let c = null, x = scratch;
    if (scratch) {
      scratch.canvas.width = bw; // a new size clears it and its state
      scratch.canvas.height = bh;
    } else {
      c = this.bitmaps.make(key, bw, bh);
      x = c.getContext('2d');
    }
    x.font = font;
    x.textAlign = ALIGN[align] || 'center';
    x.textBaseline = 'middle';
    x.fillStyle = style;
    const ax = align === 0 ? pad : align === 2 ? bw - pad : bw / 2;
    lines.forEach((line, i) => {
      if (most > 0) x.fillText(line, ax, pad + lineHeight * (i + 0.5), most);
      else x.fillText(line, ax, pad + lineHeight * (i + 0.5));
    });
    if (scratch) c = this.bitmaps.put(key, scratch.canvas.transferToImageBitmap());
    c.anchorX = ax;
    c.anchorY = pad + (lineHeight * lines.length) / 2;
    return c;
  }

  // The width of `text` (frame_strings.js) at `size` CSS px in the weight
  // its flags say, CSS px: measured once for each size in device pixels.
  advance(text, size, flags) {
    const px = Math.max(1, Math.round(size * this.dpr)), code = -1 - (px * 2 + (flags & FLAG.BOLD ? 1 : 0));
    const known = text.keys.get(code);
    return known !== undefined ? known : keep(text.keys, code, this.widest(text.str.split('\n'), fontOf(px, flags)) / this.dpr);
  }

  // The width of the widest of `lines` in `font`, px.
  widest(lines, font) {
    const m = this.scratchContext() || this.measure || (this.measure = document.createElement('canvas').getContext('2d'));
    m.font = font;
    let widest = 0;
    for (const line of lines) widest = Math.max(widest, m.measureText(line).width);
    return widest;
  }

  // The context text bitmaps are drawn on, or null where the browser has
  // no OffscreenCanvas to hand its pixels over from.
  scratchContext() {
    if (this.scratch === undefined) {
      try {
        this.scratch = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') : null;
      } catch {
        this.scratch = null;
      }
    }
    return this.scratch;
  }
}
