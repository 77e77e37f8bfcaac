// The bitmaps of a screen about to show (the next scene's first screen,
// given as records), made ahead in idle time so that its first frame finds
// them made: those of its text and of its sprites (those loaded; not the
// full-screen or soft ones, drawn another way). A rich-text line's runs
// are laid out when painted, and their bitmaps made then.
import { FLAG, KIND, RECORD as R } from './bridge.js';
import { rasterKey } from './frame_strings.js';
import { FULL_SCREEN_SHARE } from './full_screen_2d.js';
import { lineLength } from './records_2d.js';
import { rasterHeight, rasterWidth } from './sprite_rasters.js';
import { alignOf, textSize } from './text_bitmaps.js';

// The idle time (ms) left for one bitmap to be started.
const AHEAD_JOB_MS = 6;

export class AheadBitmaps {
  // parts: { loader, rasters, colours, texts, textBitmaps } (as the painter's).
  constructor(parts) {
    Object.assign(this, parts);
    this.jobs = []; // bitmaps to make, each a function
  }

  // The records (`count` from byte `ptr`) at `d` pixels per CSS pixel on a
  // screen of `screenArea` CSS px. Their texts are read now: the records
  // may point at texts that go with the next frame.
  add(heap, ptr, count, d, screenArea) {
    const I = heap.i32, F = heap.f32;
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS) {
      const kind = I[p + R.KIND];
      const runs = kind === KIND.TEXT ? lineLength(I, p, count - i) : 1;
      if (runs > 1) {
        i += runs - 1, p += (runs - 1) * R.WORDS;
        continue;
      }
      if (!(F[p + R.A] > 0)) continue;
      if (kind === KIND.TEXT && I[p + R.TEXT_BYTES] > 0) this.addText(heap, p);
      else if (kind === KIND.SPRITE) this.addSprite(heap, I[p + R.REF], p, d, screenArea);
    }
  }

  addText(heap, p) {
    const I = heap.i32, F = heap.f32, flags = I[p + R.FLAGS];
    const text = this.texts.get(heap.u8, I[p + R.REF], I[p + R.TEXT_BYTES]), align = alignOf(flags);
    const { key, px, most, style } = this.textBitmaps.key(text, textSize(F, p), flags, align, F, p);
    this.jobs.push(() => this.bitmaps.get(key) || this.textBitmaps.make(key, text.str, px, flags, align, most, style));
  }

  addSprite(heap, id, p, d, screenArea) {
    const I = heap.i32, F = heap.f32, s = this.loader.sprites[id];
    const w = Math.abs(F[p + R.W]), h = Math.abs(F[p + R.H]);
    if (!s || !s.ready || s.soft || !w || !h || w * h >= FULL_SCREEN_SHARE * screenArea) return;
    const bw = rasterWidth(s, w * d, h * d, (I[p + R.FLAGS] & FLAG.PARTICLE) !== 0), bh = rasterHeight(s, bw);
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B], key = rasterKey(this.colours, id, s, bw, r, g, b);
    this.jobs.push(() => this.rasters.soon(s, key, bw, bh, r, g, b));
  }

  // Makes them while `left()` (ms of idle time) leaves room for one (a
  // label: a few ms on a slow phone; a picture goes to the art worker where
  // there is one). Returns how many are left.
  step(left) {
    const { jobs } = this;
    while (jobs.length && left() >= AHEAD_JOB_MS) jobs.shift()();
    return jobs.length;
  }
}
