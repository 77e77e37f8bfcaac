// Paints the engine's draw list (records laid out in platform/web/web_painter.h,
// offsets in bridge.js) on a 2D canvas at the device pixel ratio. Sprites are
// our pictures, drawn into bitmaps; text uses the system font stack;
// camera records show the live camera picture. Full-screen flashes go
// through the flash gate. Pictures are drawn from their drawing lists
// (vector_art.js; packs of them listed in art/pictures.json, the first
// screen's in that file itself), the large bitmaps in the art worker; a
// picture without one comes from its own SVG file.
//
// The canvas keeps its pixels between frames, and each frame paints only
// what the core says changed (its PaintChange): nothing when nothing did,
// else the changed box (or two boxes apart), clipped, with every record
// that reaches into it, and the box of the records shown without their
// bitmaps once one of those has come. A large change over records that
// stay put keeps those on a layer of their own (the base), painted once;
// the base is kept while the canvas keeps its size (and the bitmaps'
// budget allows), made ahead while frames have time (prepare()).
// Soft pictures (fire, smoke) are painted at a lower resolution on a layer
// scaled up once per run of them, and pictures that fill the screen come
// from bitmaps of exactly their drawn size, tiles of it where it scrolls (a
// small one, scaled up, standing in while those are made). Text is drawn
// from bitmaps of it (upright text copied one to one). The bitmaps of a
// screen about to show (the next scene's first screen, given as records)
// may be made ahead in idle time (ahead(), aheadStep()).
import { Bitmaps } from './bitmaps.js';
import { CHANGE, FLAG, KIND, KIND_NAMES, RECORD as R } from './bridge.js';
import { FlashGate, luminance, FLASH_LEVEL, DIMMED_LEVEL } from './flash_gate.js';
import { Colours, Texts, keep } from './frame_strings.js';
import { Axis } from './picture_tiles.js';
import { SpriteRasters } from './sprite_rasters.js';
import { canvasBlurs } from './vector_art.js';

const FONT = 'system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif';
const ALIGN = ['left', 'center', 'right'];
// Sprite bitmaps: the largest side.
const MAX_RASTER = 2048;
// A sprite covering this share of the screen is a full-screen picture.
const FULL_SCREEN_SHARE = 0.5;
// ... shown from a bitmap this many times smaller while its own is made.
const FULL_SCREEN_PREVIEW = 8;
// Soft pictures: layer pixels per CSS pixel; a heavy run (its sprites
// together larger than the screen, as in a blast, where each one is large)
// at the lower resolution.
const SOFT_RESOLUTION = 0.5, SOFT_RESOLUTION_HEAVY = 0.25, SOFT_HEAVY_SCREENS = 1;
// Bitmaps made ahead: the idle time (ms) left for one to be started.
const AHEAD_JOB_MS = 6;
// A change over this share of the screen may use the base layer, which
// holds at least this many records.
const BASE_SHARE = 0.4, BASE_RECORDS = 2;
const utf8 = new TextDecoder();
// A texture offset as the part of itself a picture is shifted by, in [0, 1).
const wrap = (v) => (Number.isFinite(v) ? v - Math.floor(v) : 0);

// The size of record `p`'s text, CSS px.
const textSize = (F, p) => (F[p + R.FONT_SIZE] > 0 ? F[p + R.FONT_SIZE] : 16);
// The width of sprite `s`'s bitmap drawn at about dw x dh device pixels:
// sizes come in quarter-octave steps so that a sprite that grows or
// shrinks reuses a few bitmaps; and its height at that width.
function rasterWidth(s, dw, dh) {
  const want = Math.max(8, dw, (dh * s.src[2]) / s.src[3]);
  return Math.min(MAX_RASTER, Math.round(2 ** (Math.ceil(Math.log2(want) * 4) / 4)));
}
const rasterHeight = (s, bw) => Math.max(1, Math.round((bw * s.src[3]) / s.src[2]));

// The font of text `size` pixels high, bold where its flags say.
const fontOf = (size, flags) => `${flags & FLAG.BOLD ? '700 ' : ''}${size}px ${FONT}`;
// Where text of that alignment (0 left, 1 centre, 2 right) is anchored in
// a box `w` wide, from its centre.
const alignedAt = (align, w) => (align === 0 ? -w / 2 : align === 2 ? w / 2 : 0);

// The box of the record at word `p` as turned on screen, in CSS px, into
// `out` ([x0, y0, x1, y1]).
function turnedBox(F, p, out) {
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

export class Painter {
  // cameraVideo(): the video element of the camera picture, or null.
  constructor(canvas, { artBase = 'art/', onMissing = () => {}, cameraVideo = () => null, bitmaps = new Bitmaps() } = {}) {
    this.canvas = canvas;
    this.screen = canvas.getContext('2d', { alpha: false });
    this.ctx = this.screen; // where records are drawn now (the screen or a layer)
    this.artBase = artBase;
    this.onMissing = onMissing;
    this.cameraVideo = cameraVideo;
    this.sprites = [];
    this.pending = []; // ids of pictures not loading yet, in registration order
    this.preloading = false;
    this.places = null; // picture name -> [pack file, width, height]
    this.first = {}; // picture name -> its drawing list, for the first screen
    this.packs = new Map(); // pack file -> { pictures (once read), waiting: [[sprite, done]] }
    this.blurs = canvasBlurs();
    this.bitmaps = bitmaps;
    this.colours = new Colours();
    this.texts = new Texts();
    this.scratch = undefined; // what text bitmaps are drawn on (textScratch), once asked for
    // A bitmap made in the background: painted at once where the screen
    // went without one; where it shows everything whole, it repaints nothing.
    this.rasters = new SpriteRasters(bitmaps, () => {
      if (this.missing[2] > this.missing[0]) this.refresh = true;
    });
    this.gate = new FlashGate();
    // A full-screen picture's layout and tiles, reused frame to frame.
    this.cols = new Axis();
    this.rows = new Axis();
    this.tiles = [];
    this.part = [0, 0, 0, 0];
    this.width = canvas.width;
    this.height = canvas.height;
    this.dpr = 1;
    this.font = '';
    this.complete = true; // every sprite on the screen was ready at the last painted frame
    // Where the screen shows records without their bitmaps ([x0, y0, x1, y1]
    // in canvas pixels, empty when x1 <= x0), and whether the next frame
    // paints that box again (a bitmap for it has come).
    this.missing = [0, 0, 0, 0];
    this.refresh = false;
    this.box = [0, 0, 0, 0]; // a record's box, reused
    // A full-screen picture being made shows a small one meanwhile; the page
    // turns this off while its launch screen covers the canvas.
    this.standIns = true;
    this.repaint = true; // the next frame paints everything
    this.baseCount = 0; // records held by the base layer
    this.prepared = false; // prepare() has done its work at this canvas size
    this.lastFirst = 0; // the unchanged records of the last frame
    this.change = { changed: true, first: 0, everywhere: true, boxes: [[0, 0, 0, 0], [0, 0, 0, 0]], parts: 1 };
    // The boxes a frame paints, in canvas pixels: [x0, y0, x1, y1], `count` of them.
    this.area = { boxes: [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]], count: 0, all: true, stable: 0 };
    this.flashes = { painted: 0, dimmed: 0 };
    this.frames = { painted: 0, partial: 0, skipped: 0 };
    this.textKeyed = { key: '', px: 0, most: 0, style: '' }; // a text bitmap's key and makings (textKey)
    this.aheadJobs = []; // bitmaps to make ahead, each a function
  }

  // The canvas at `dpr` pixels per CSS pixel; `same`: the screen shown
  // stays (false: a new one comes with the change).
  resize(cssWidth, cssHeight, dpr, same = true) {
    const W = Math.max(1, Math.round(cssWidth * dpr)), H = Math.max(1, Math.round(cssHeight * dpr));
    // The same screen at another resolution: what it showed, scaled, lies
    // under the records until every picture of the new size is made (the
    // sprites' bitmaps of the old size stand in too, until they are unused).
    if (same && dpr !== this.dpr && cssWidth === this.width && cssHeight === this.height && this.frames.painted > 0) {
      const was = this.layer('layer:previous', W, H);
      was.getContext('2d', { alpha: false }).drawImage(this.canvas, 0, 0, W, H);
    } else {
      this.bitmaps.drop('layer:previous');
    }
    this.width = cssWidth;
    this.height = cssHeight;
    this.dpr = dpr;
    this.canvas.width = W;
    this.canvas.height = H;
    this.font = '';
    this.repaint = true;
    this.bitmaps.drop('layer:base');
    this.baseCount = 0;
    this.prepared = false;
  }

  // Work a frame would otherwise do when it first needs it, done ahead
  // (the page calls this in an idle period): the base layer at the
  // canvas's size. A new layer's memory is set up on its first use, which
  // costs as much as a busy frame on a slow device (10 ms for a phone's
  // screen at 4x); the first screen with a stable part then finds it ready.
  // Not where the budget has no room for it beside the bitmaps kept (those
  // made ahead for the next screen among them): it would push them out.
  prepare() {
    if (this.prepared) return;
    this.prepared = true;
    // A base kept is at the canvas's size (resize() drops it): made already.
    const W = this.canvas.width, H = this.canvas.height;
    if (this.bitmaps.get('layer:base') || !this.bitmaps.fits(W * H * 4)) return;
    this.baseLayer(W, H).getContext('2d', { alpha: false }).fillRect(0, 0, 1, 1);
  }

  // The base layer at W x H, made when missing; not released as idle
  // (resize() drops it).
  baseLayer(W, H) {
    const base = this.layer('layer:base', W, H);
    this.bitmaps.hold('layer:base');
    return base;
  }

  // Registers a sprite. Its picture loads when it is first drawn, or
  // earlier through preload(): loading every picture at start-up would hold
  // back the first frame.
  addSprite(id, name, soft = false) {
    // pic: its drawing list, or img: its SVG image, once loaded; src: the
    // picture's rectangle in it, [x, y, width, height]; latest: its last
    // bitmap of each tint; keys: its bitmaps' keys by size and tint;
    // scrollsX, scrollsY: seen with a texture offset along that axis.
    this.sprites[id] = {
      name, soft, pic: null, img: null, src: null, loading: false, ready: false, failed: false, wanted: false,
      latest: new Map(), keys: new Map(), scrollsX: false, scrollsY: false,
    };
    this.pending.push(id);
  }

  // The art's drawing lists (art/pictures.json): `places`, where each
  // picture's lies (picture name -> [pack file, width, height]), and
  // `first`, those of the first screen (null: every picture from its file);
  // `worker`, an ArtWorker (art_client.js) to draw the large bitmaps, or
  // null to draw them all here.
  useArt(art, worker = null) {
    const ok = (v) => v && typeof v === 'object';
    this.places = ok(art) && ok(art.places) ? art.places : null;
    this.first = ok(art) && ok(art.first) ? art.first : {};
    this.rasters.worker = worker;
    // A still full-screen picture in as many bands as there are workers, drawn at once.
    this.rows.bands = worker ? Math.max(1, worker.count) : 1;
  }

  load(s, done = () => {}) {
    if (s.loading) return;
    s.loading = true;
    const place = this.places && this.places[s.name];
    if (this.first[s.name]) this.drawn(s, this.first[s.name], done);
    else if (Array.isArray(place) && place.length === 3) this.loadFromPack(s, place[0], done);
    else this.loadFile(s, done);
  }

  loadFile(s, done) {
    const img = this.image(`${this.artBase}${s.name}.svg`, () => {
      s.src = [0, 0, img.naturalWidth || 256, img.naturalHeight || 256];
      this.arrived(s);
      done();
    }, () => {
      this.lost(s);
      done();
    });
    s.img = img;
  }

  // A picture of a pack: the pack is read once for all of its pictures.
  loadFromPack(s, file, done) {
    let pack = this.packs.get(file);
    if (!pack) {
      pack = { pictures: null, waiting: [] };
      this.packs.set(file, pack);
      const settle = (pictures) => {
        pack.pictures = pictures && typeof pictures === 'object' ? pictures : {};
        for (const [one, then] of pack.waiting.splice(0)) this.drawn(one, pack.pictures[one.name], then);
      };
      fetch(`${this.artBase}${file}`)
        .then((r) => (r.ok ? r.json() : null))
        .then(settle, () => settle(null));
    }
    if (pack.pictures) this.drawn(s, pack.pictures[s.name], done);
    else pack.waiting.push([s, done]);
  }

  // Sprite `s` is drawn from drawing list `pic`; one that is not sound, or
  // that blurs where the canvas cannot, comes from its file instead.
  drawn(s, pic, done) {
    const valid = pic && pic.w > 0 && pic.h > 0 && Array.isArray(pic.ops);
    if (!valid || (pic.blur && !this.blurs)) {
      this.loadFile(s, done);
      return;
    }
    s.pic = pic;
    s.src = [0, 0, pic.w, pic.h];
    this.arrived(s);
    done();
  }

  image(src, onload, onerror) {
    const img = new Image();
    img.decoding = 'async';
    img.onload = onload;
    img.onerror = onerror;
    img.src = src;
    return img;
  }

  arrived(s) {
    s.ready = true;
    // A picture a painted frame went without: paint again where it shows.
    if (s.wanted) this.refresh = true;
  }

  lost(s) {
    s.failed = true;
    this.onMissing(s.name);
    // Where a painted frame waited for it: painted again without it.
    if (s.wanted) this.refresh = true;
  }

  // Starts loading the next picture not yet asked for, one file at a time
  // (a pack brings all of its pictures); returns how many are left, the one
  // loading included.
  preload() {
    while (!this.preloading && this.pending.length) {
      const s = this.sprites[this.pending.shift()];
      if (s && !s.loading) {
        this.preloading = true;
        this.load(s, () => { this.preloading = false; });
      }
    }
    return this.pending.length + (this.preloading ? 1 : 0);
  }

  // Reads the PaintChange at byte address `ptr` into this.change.
  readChange(heap, ptr) {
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

  // heap: { i32: Int32Array, f32: Float32Array, u8: Uint8Array } over wasm
  // memory; ptr: the first record's byte address; nowMs: the frame's time;
  // changePtr: the byte address of what the frame changes (PaintChange), or
  // 0 to paint everything. Returns whether anything was painted.
  paint(heap, ptr, count, nowMs, changePtr = 0) {
    const change = changePtr ? this.readChange(heap, changePtr) : null;
    const first = change ? change.first : 0;
    const stable = Math.min(first, this.lastFirst);
    this.lastFirst = first;
    // A record on the base changed. (A repaint keeps it: the base is kept
    // only when whole, so what arrives is for the records above it.)
    if (this.baseCount > first) this.baseCount = 0;
    try {
      const all = this.repaint || !change || change.everywhere;
      const refresh = this.refresh && this.missing[2] > this.missing[0];
      this.refresh = false;
      if (!all && !change.changed && !refresh) {
        this.frames.skipped++;
        return false;
      }
      const W = this.canvas.width, H = this.canvas.height, d = this.dpr;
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
        if (!area.count) {
          this.frames.skipped++;
          return false;
        }
      }
      this.repaint = false;
      // What this frame paints over is marked again where it still lacks bitmaps.
      if (all || refresh || this.covered(area)) this.missing[2] = this.missing[0];
      this.bitmaps.begin(nowMs);
      this.rasters.beginFrame();
      this.paintArea(heap, ptr, count, nowMs, area);
      this.frames.painted++;
      if (!all) this.frames.partial++;
      return true;
    } finally {
      this.bitmaps.trim(nowMs);
    }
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

  // The record at word `p` was painted without its bitmap: the frame is not
  // whole, and the record's box (turned as it is) joins the missing one.
  lacks(F, p) {
    this.complete = false;
    const m = this.missing, b = turnedBox(F, p, this.box);
    if (!canvasBox(b, this.dpr, this.canvas.width, this.canvas.height, b)) return;
    const empty = m[2] <= m[0];
    m[0] = empty ? b[0] : Math.min(m[0], b[0]), m[1] = empty ? b[1] : Math.min(m[1], b[1]);
    m[2] = empty ? b[2] : Math.max(m[2], b[2]), m[3] = empty ? b[3] : Math.max(m[3], b[3]);
  }

  paintArea(heap, ptr, count, nowMs, area) {
    const { screen } = this;
    const I = heap.i32, F = heap.f32;
    const W = this.canvas.width, H = this.canvas.height;
    let painted = 0; // pixels
    for (let k = 0; k < area.count; k++) {
      const [x0, y0, x1, y1] = area.boxes[k];
      painted += (x1 - x0) * (y1 - y0);
    }

    let flashing = false;
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS)
      if (I[p + R.KIND] === KIND.FILL && I[p + R.FLAGS] & FLAG.FULL_SCREEN && this.flashLevel(F, p) >= FLASH_LEVEL) flashing = true;
    const flashAllowed = this.gate.frame(nowMs, flashing);
    if (flashing) flashAllowed ? this.flashes.painted++ : this.flashes.dimmed++;

    screen.save();
    if (!area.all) {
      screen.beginPath();
      for (let k = 0; k < area.count; k++) {
        const [x0, y0, x1, y1] = area.boxes[k];
        screen.rect(x0, y0, x1 - x0, y1 - y0);
      }
      screen.clip();
    }
    this.complete = true;
    // The records that stay put under a large change come from the base.
    let start = 0;
    let base = this.baseCount ? this.bitmaps.get('layer:base') : null;
    if (!base) this.baseCount = 0;
    if (painted >= BASE_SHARE * W * H && !base && area.stable >= BASE_RECORDS && area.stable < count) {
      base = this.baseLayer(W, H);
      const ctx = base.getContext('2d', { alpha: false });
      this.ctx = ctx;
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      this.records(heap, ptr, 0, area.stable, flashAllowed);
      this.ctx = screen;
      this.font = '';
      // Kept only when whole: a picture still loading repaints everything.
      this.baseCount = this.complete ? area.stable : 0;
    }
    screen.setTransform(1, 0, 0, 1, 0, 0);
    screen.globalAlpha = 1;
    // Beneath the records: the base, else the picture from before a resize,
    // else black.
    const under = base && this.baseCount ? base : this.bitmaps.get('layer:previous');
    if (base && under === base) start = this.baseCount;
    screen.fillStyle = '#000';
    for (let k = 0; k < area.count; k++) {
      const [x0, y0, x1, y1] = area.boxes[k];
      if (under) screen.drawImage(under, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
      else screen.fillRect(x0, y0, x1 - x0, y1 - y0);
    }
    this.records(heap, ptr, start, count, flashAllowed);
    screen.restore();
    this.font = '';
    // Whole only when nothing painted before lacks its bitmap either.
    if (this.missing[2] > this.missing[0]) this.complete = false;
    if (this.complete) this.bitmaps.drop('layer:previous');
  }

  // Draws records [from, to) on this.ctx.
  records(heap, ptr, from, to, flashAllowed) {
    const I = heap.i32, F = heap.f32;
    for (let i = from, p = (ptr >> 2) + from * R.WORDS; i < to; i++, p += R.WORDS) {
      const kind = I[p + R.KIND], flags = I[p + R.FLAGS];
      if (!(F[p + R.A] > 0)) continue;
      switch (kind) {
        case KIND.SPRITE: {
          const s = this.sprites[I[p + R.REF]];
          if (s && s.soft && this.dpr > 1.25 && this.ctx === this.screen) {
            let end = i + 1, q = p + R.WORDS;
            while (end < to && I[q + R.KIND] === KIND.SPRITE && this.isSoft(I[q + R.REF])) end++, q += R.WORDS;
            this.softRun(heap, p, end - i);
            p = q - R.WORDS;
            i = end - 1;
          } else {
            this.sprite(this.ctx, this.dpr, I[p + R.REF], F, p, flags);
          }
          break;
        }
        case KIND.TEXT: this.text(heap.u8, I[p + R.REF], I[p + R.TEXT_BYTES], F, p, flags); break;
        case KIND.FILL: this.fill(F, p, flags, flashAllowed); break;
        case KIND.CAMERA: this.camera(F, p, flags); break;
      }
    }
  }

  isSoft(id) {
    const s = this.sprites[id];
    return !!(s && s.soft);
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
    const d = this.dpr;
    const cw = Math.ceil(this.width), ch = Math.ceil(this.height);
    // The run's box in CSS px, whole pixels, and its sprites' area.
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
    // Aligned to whole layer pixels, so the two scalings meet exactly.
    const step = Math.max(1, Math.round(1 / k));
    x0 = Math.max(0, Math.floor(x0 / step) * step);
    y0 = Math.max(0, Math.floor(y0 / step) * step);
    x1 = Math.min(cw, Math.ceil(x1 / step) * step);
    y1 = Math.min(ch, Math.ceil(y1 / step) * step);
    if (x1 <= x0 || y1 <= y0) return;
    const low = this.layer(`layer:soft${k}`, Math.ceil(cw * k), Math.ceil(ch * k));
    const lx = low.getContext('2d');
    lx.setTransform(1, 0, 0, 1, 0, 0);
    lx.clearRect(x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k);
    for (let i = 0, p = p0; i < n; i++, p += R.WORDS)
      if (F[p + R.A] > 0) this.sprite(lx, k, I[p + R.REF], F, p, I[p + R.FLAGS]);
    let src = low, sk = k;
    if (k < 1) {
      src = this.layer('layer:softCss', cw, ch);
      const cx = src.getContext('2d');
      cx.setTransform(1, 0, 0, 1, 0, 0);
      cx.clearRect(x0, y0, x1 - x0, y1 - y0);
      cx.drawImage(low, x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k, x0, y0, x1 - x0, y1 - y0);
      sk = 1;
    }
    const { screen } = this;
    screen.setTransform(1, 0, 0, 1, 0, 0);
    screen.globalAlpha = 1;
    screen.imageSmoothingEnabled = false;
    screen.drawImage(src, x0 * sk, y0 * sk, (x1 - x0) * sk, (y1 - y0) * sk, x0 * d, y0 * d, (x1 - x0) * d, (y1 - y0) * d);
    screen.imageSmoothingEnabled = true;
  }

  // The layer bitmap of `key` at that size, made when missing.
  layer(key, width, height) {
    const c = this.bitmaps.get(key);
    return c && c.width === width && c.height === height ? c : this.bitmaps.make(key, width, height);
  }

  // The records of a screen about to show (`count` from byte `ptr`): the
  // bitmaps of their text and of their sprites (those loaded; not the
  // full-screen or soft ones, drawn another way) to be made by aheadStep(),
  // so that the screen's first frame finds them made. Their texts are read
  // now: the records may point at texts that go with the next frame.
  ahead(heap, ptr, count) {
    const I = heap.i32, F = heap.f32, d = this.dpr, jobs = this.aheadJobs;
    const screen = this.width * this.height;
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS) {
      const kind = I[p + R.KIND], flags = I[p + R.FLAGS];
      if (!(F[p + R.A] > 0)) continue;
      if (kind === KIND.TEXT && I[p + R.TEXT_BYTES] > 0) {
        const text = this.texts.get(heap.u8, I[p + R.REF], I[p + R.TEXT_BYTES]), align = (flags >> FLAG.ALIGN_SHIFT) & 3;
        const { key, px, most, style } = this.textKey(text, textSize(F, p), flags, align, F, p);
        jobs.push(() => this.bitmaps.get(key) || this.makeText(key, text.str, px, flags, align, most, style));
      } else if (kind === KIND.SPRITE) {
        const id = I[p + R.REF], s = this.sprites[id];
        const w = Math.abs(F[p + R.W]), h = Math.abs(F[p + R.H]);
        if (!s || !s.ready || s.soft || !w || !h || w * h >= FULL_SCREEN_SHARE * screen) continue;
        const bw = rasterWidth(s, w * d, h * d), bh = rasterHeight(s, bw);
        const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B], key = this.rasterKey(id, s, bw, r, g, b);
        jobs.push(() => this.rasters.soon(s, key, bw, bh, r, g, b));
      }
    }
  }

  // Makes bitmaps of ahead() while `left()` (ms of idle time) leaves room
  // for one (a label: a few ms on a slow phone; a picture goes to the art
  // worker where there is one). Returns how many are left.
  aheadStep(left) {
    const jobs = this.aheadJobs;
    while (jobs.length && left() >= AHEAD_JOB_MS) jobs.shift()();
    return jobs.length;
  }

  // The records as plain objects (the test hook's view of the screen).
  describe(heap, ptr, count) {
    const I = heap.i32, F = heap.f32;
    const out = [];
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS) {
      const kind = KIND_NAMES[I[p + R.KIND]] || 'unknown';
      const c = {
        kind,
        x: F[p + R.CX], y: F[p + R.CY], w: F[p + R.W], h: F[p + R.H], rotation: F[p + R.ROTATION],
        color: [F[p + R.R], F[p + R.G], F[p + R.B], F[p + R.A]],
      };
      if (kind === 'sprite') {
        const s = this.sprites[I[p + R.REF]];
        c.sprite = s ? s.name : null;
        c.fill = F[p + R.FILL];
      }
      if (kind === 'text') c.text = utf8.decode(heap.u8.subarray(I[p + R.REF], I[p + R.REF] + I[p + R.TEXT_BYTES]));
      if (I[p + R.FLAGS] & FLAG.FULL_SCREEN) c.fullScreen = true;
      out.push(c);
    }
    return out;
  }

  // The bitmaps the painter holds: how many, and their bytes.
  memory() {
    return { count: this.bitmaps.count, bytes: this.bitmaps.bytes };
  }

  flashLevel(F, p) {
    return luminance(F[p + R.R], F[p + R.G], F[p + R.B]) * Math.min(1, F[p + R.A]);
  }

  // Places the record's rectangle on `ctx` at `scale` pixels per CSS pixel:
  // origin at its centre, rotated counter-clockwise on screen, flipped as asked.
  place(ctx, scale, F, p, flags, flip) {
    const rad = (-F[p + R.ROTATION] * Math.PI) / 180;
    const c = Math.cos(rad), s = Math.sin(rad), d = scale;
    const sx = flip && flags & FLAG.FLIP_X ? -1 : 1, sy = flip && flags & FLAG.FLIP_Y ? -1 : 1;
    ctx.setTransform(d * c * sx, d * s * sx, -d * s * sy, d * c * sy, d * F[p + R.CX], d * F[p + R.CY]);
  }

  sprite(ctx, scale, id, F, p, flags) {
    const s = this.sprites[id];
    if (!s || !s.ready) {
      if (!s || s.failed) return;
      this.load(s); // the first screen's pictures are ready at once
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
    if (fill >= 1 && this.fullScreenPicture(ctx, id, s, F, p, flags, scale)) return;
    const src = this.raster(id, s, Math.abs(w) * scale, Math.abs(h) * scale, r, g, b, F, p);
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

  // An upright, unflipped sprite over most of the screen, drawn one to one
  // from bitmaps at exactly its drawn size (its position rounded to whole
  // pixels): of its visible part, or tiles of it along an axis it scrolls
  // on (picture_tiles.js). False when it is not one.
  fullScreenPicture(ctx, id, s, F, p, flags, scale) {
    if (ctx !== this.screen && ctx.canvas.width !== this.canvas.width) return false;
    if (flags & (FLAG.FLIP_X | FLAG.FLIP_Y) || F[p + R.ROTATION] % 360 !== 0) return false;
    const W = this.canvas.width, H = this.canvas.height;
    const dw = Math.round(Math.abs(F[p + R.W]) * scale), dh = Math.round(Math.abs(F[p + R.H]) * scale);
    const x = Math.round((F[p + R.CX] - Math.abs(F[p + R.W]) / 2) * scale);
    const y = Math.round((F[p + R.CY] - Math.abs(F[p + R.H]) / 2) * scale);
    const vx0 = Math.max(0, x), vy0 = Math.max(0, y), vx1 = Math.min(W, x + dw), vy1 = Math.min(H, y + dh);
    if (vx1 <= vx0 || vy1 <= vy0 || (vx1 - vx0) * (vy1 - vy0) < FULL_SCREEN_SHARE * W * H) return false;
    const ox = wrap(F[p + R.OFFSET_X]), oy = wrap(F[p + R.OFFSET_Y]);
    if (ox) s.scrollsX = true;
    if (oy) s.scrollsY = true;
    const cols = this.cols.layout(s.src[2], dw, x, ox, vx0, vx1, !!s.scrollsX);
    const rows = this.rows.layout(s.src[3], dh, y, oy, vy0, vy1, !!s.scrollsY);
    const r = F[p + R.R], g = F[p + R.G], b = F[p + R.B];
    // Every tile asked for (those missing are made), then drawn.
    const tiles = this.tiles, part = this.part;
    const tint = this.colours.tint(r, g, b);
    let whole = true;
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const c = cols.spans[i], rw = rows.spans[j];
        part[0] = c.u0, part[1] = rw.u0, part[2] = c.u1 - c.u0, part[3] = rw.u1 - rw.u0;
        const key = this.tileKey(id, s, j * cols.count + i, tint, dw, dh, part);
        const bm = (tiles[j * cols.count + i] = this.rasters.get(s, key, c.size, rw.size, r, g, b, part));
        if (!bm && c.shows && rw.shows) whole = false;
      }
    }
    if (!whole) this.lacks(F, p);
    if (!whole && this.standIns) {
      // Meanwhile a small bitmap of it (drawn at once), scaled up: soft for
      // a few frames, where the screen would show black.
      const small = this.raster(id, s, dw / FULL_SCREEN_PREVIEW, dh / FULL_SCREEN_PREVIEW, r, g, b, F, p);
      ctx.setTransform(1, 0, 0, 1, x + dw / 2, y + dh / 2);
      if (small) this.wrapped(ctx, small, dw, dh, ox, oy);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    for (let j = 0; j < rows.count; j++) {
      for (let i = 0; i < cols.count; i++) {
        const bm = tiles[j * cols.count + i];
        tiles[j * cols.count + i] = null;
        const c = cols.spans[i], rw = rows.spans[j];
        if (!bm || !c.shows || !rw.shows) continue;
        this.copy(ctx, bm, c.pos, rw.pos, cols, rows);
        this.copy(ctx, bm, c.pos2, rw.pos, cols, rows);
        this.copy(ctx, bm, c.pos, rw.pos2, cols, rows);
        this.copy(ctx, bm, c.pos2, rw.pos2, cols, rows);
      }
    }
    return true;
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

  // Copies the part of bitmap `bm` placed at (px, py) that lies in the
  // view of `cols` and `rows`, one to one.
  copy(ctx, bm, px, py, cols, rows) {
    const x0 = Math.max(px, cols.lo), x1 = Math.min(px + bm.width, cols.hi);
    const y0 = Math.max(py, rows.lo), y1 = Math.min(py + bm.height, rows.hi);
    if (x1 > x0 && y1 > y0) ctx.drawImage(bm, x0 - px, y0 - py, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
  }

  // The bitmap of the sprite of record `p` at about the size it is drawn,
  // multiplied by its tint colour (or a stand-in while it is made, or null).
  raster(id, s, dw, dh, r, g, b, F, p) {
    const bw = rasterWidth(s, dw, dh), bh = rasterHeight(s, bw);
    const c = this.rasters.get(s, this.rasterKey(id, s, bw, r, g, b), bw, bh, r, g, b);
    if (!c || c.width !== bw) this.lacks(F, p);
    return c;
  }

  // The key of sprite `s`'s bitmap `bw` wide tinted r, g, b.
  rasterKey(id, s, bw, r, g, b) {
    const tint = this.colours.tint(r, g, b);
    const byTint = s.keys.get(bw) || keep(s.keys, bw, new Map());
    return byTint.get(tint) || keep(byTint, tint, `${id}:${bw}${tint}`);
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

  text(u8, ptr, len, F, p, flags) {
    if (len <= 0) return;
    const text = this.texts.get(u8, ptr, len), { str } = text;
    const size = textSize(F, p), align = (flags >> FLAG.ALIGN_SHIFT) & 3;
    if (this.textBitmap(text, size, flags, align, F, p)) return;
    // Too large for a bitmap: laid out and drawn here.
    const font = fontOf(size, flags);
    const { ctx } = this;
    this.place(ctx, this.dpr, F, p, flags, false);
    if (font !== this.font) ctx.font = this.font = font;
    ctx.textAlign = ALIGN[align] || 'center';
    ctx.textBaseline = 'middle';
    ctx.globalAlpha = 1;
    ctx.fillStyle = this.colours.css(F[p + R.R], F[p + R.G], F[p + R.B], F[p + R.A]);
    const w = F[p + R.W];
    const x = alignedAt(align, w);
    const lines = str.split('\n');
    const lineHeight = size * 1.2;
    let y = (-(lines.length - 1) * lineHeight) / 2;
    for (const line of lines) {
      if (w > 0) ctx.fillText(line, x, y, w);
      else ctx.fillText(line, x, y);
      y += lineHeight;
    }
  }

  // Text from a bitmap of it at its size in whole device pixels (laying
  // text out and drawing its glyphs is among the dearest things a frame
  // does; a label that pulses goes through a few sizes): upright text is
  // copied one to one, turned text drawn turned and scaled to its exact
  // size. False when it is too large for one. `text`: the record's text
  // (frame_strings.js).
  textBitmap(text, size, flags, align, F, p) {
    const d = this.dpr, w = F[p + R.W];
    const { key, px, most, style } = this.textKey(text, size, flags, align, F, p);
    const bm = this.bitmaps.get(key) || this.makeText(key, text.str, px, flags, align, most, style);
    if (!bm) return false;
    const { ctx } = this;
    ctx.globalAlpha = Math.min(1, Math.max(0, F[p + R.A]));
    if (F[p + R.ROTATION] % 360 === 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      const x = Math.round((F[p + R.CX] + alignedAt(align, w)) * d - bm.anchorX);
      ctx.drawImage(bm, x, Math.round(F[p + R.CY] * d - bm.anchorY));
      return true;
    }
    this.place(ctx, d, F, p, flags, false);
    const k = size / px; // CSS pixels per bitmap pixel
    ctx.drawImage(bm, alignedAt(align, w) - bm.anchorX * k, -bm.anchorY * k, bm.width * k, bm.height * k);
    return true;
  }

  // The bitmap of the text of record `p` at this ratio: its key (found by
  // its size, weight, alignment and width, then colour), its size in
  // device pixels, the width its lines may take (0: any) and its colour;
  // in this.textKeyed, reused.
  textKey(text, size, flags, align, F, p) {
    const d = this.dpr, out = this.textKeyed;
    const px = Math.max(1, Math.round(size * d));
    const w = F[p + R.W];
    const most = w > 0 ? Math.max(1, Math.round(w * d)) : 0;
    const bold = flags & FLAG.BOLD;
    const style = this.colours.css(F[p + R.R], F[p + R.G], F[p + R.B], 1);
    const code = (px * 8 + (bold ? 4 : 0) + align) * 65536 + Math.min(most, 65535);
    const byStyle = text.keys.get(code) || keep(text.keys, code, new Map());
    out.key = byStyle.get(style) || keep(byStyle, style, `text:${px}:${bold}:${align}:${most}:${style}:${text.str}`);
    out.px = px, out.most = most, out.style = style;
    return out;
  }

  // The bitmap of text `str` at `px` device pixels (each line at most `most`
  // wide, squeezed as fillText does; 0: any width), with `anchorX`,
  // `anchorY`: where its alignment point and middle lie in it. Null when it
  // would be too large. Drawn on one scratch canvas and handed over as an
  // image bitmap: a canvas and a context of its own for each label cost
  // twice as much (where there is no OffscreenCanvas, each still gets one).
  makeText(key, str, px, flags, align, most, style) {
    const scratch = this.textScratch();
    const m = scratch || this.measure || (this.measure = document.createElement('canvas').getContext('2d'));
    const font = fontOf(px, flags);
    m.font = font;
    const lines = str.split('\n');
    let widest = 0;
    for (const line of lines) widest = Math.max(widest, m.measureText(line).width);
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

  // The context text bitmaps are drawn on, or null where the browser has
  // no OffscreenCanvas to hand its pixels over from.
  textScratch() {
    if (this.scratch === undefined) {
      try {
        this.scratch = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') : null;
      } catch {
        this.scratch = null;
      }
    }
    return this.scratch;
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
}
