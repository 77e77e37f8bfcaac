// Strings the painter uses every frame (colours, the text of records, the
// keys of its bitmaps), made once and then found by number: building them
// anew would allocate in every frame of steady play.
import { tintKey } from './sprite_rasters.js';

const MOST = 512; // strings kept per table before it starts over
const utf8 = new TextDecoder();

const byte = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
const inUnit = (v) => v >= 0 && v <= 1;

// Keeps `s` under `code` in `map`, starting over when the map is full.
export function keep(map, code, s) {
  if (map.size >= MOST) map.clear();
  map.set(code, s);
  return s;
}

// CSS colours of components in [0, 1], opacity as given (clamped), and
// the names of tints in bitmaps' keys.
export class Colours {
  constructor() {
    this.map = new Map(); // 0xRRGGBB -> Map(opacity -> css)
    this.tints = new Map(); // 0xRRGGBB -> tintKey()
  }

  css(r, g, b, a) {
    const R = byte(r), G = byte(g), B = byte(b), A = Math.min(1, Math.max(0, a));
    const rgb = (R << 16) | (G << 8) | B;
    const m = this.map.get(rgb) || keep(this.map, rgb, new Map());
    return m.get(A) || keep(m, A, `rgba(${R},${G},${B},${A})`);
  }

  // tintKey(r, g, b) (each channel in whole 255ths, as it writes them).
  tint(r, g, b) {
    if (r === 1 && g === 1 && b === 1) return '';
    if (!(inUnit(r) && inUnit(g) && inUnit(b))) return tintKey(r, g, b);
    const rgb = (Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255);
    const name = this.tints.get(rgb);
    return name !== undefined ? name : keep(this.tints, rgb, tintKey(r, g, b));
  }
}

// The key of sprite `s`'s (id `id`) bitmap `bw` wide tinted r, g, b.
export function rasterKey(colours, id, s, bw, r, g, b) {
  const tint = colours.tint(r, g, b);
  const byTint = s.keys.get(bw) || keep(s.keys, bw, new Map());
  return byTint.get(tint) || keep(byTint, tint, `${id}:${bw}${tint}`);
}

// The text of records by the address of its bytes, decoded once while the
// bytes there stay the same; each with `keys`, a map for the keys of its
// bitmaps.
export class Texts {
  constructor() {
    this.map = new Map(); // address -> { bytes, str, keys }
  }

  get(u8, ptr, len) {
    const e = this.map.get(ptr);
    if (e && e.bytes.length === len && same(e.bytes, u8, ptr)) return e;
    const bytes = u8.slice(ptr, ptr + len);
    return keep(this.map, ptr, { bytes, str: utf8.decode(bytes), keys: new Map() });
  }
}

function same(bytes, u8, at) {
  for (let i = 0; i < bytes.length; i++) if (bytes[i] !== u8[at + i]) return false;
  return true;
}
