// Paints the engine's draw list (records laid out in platform/web/web_painter.h,
// offsets in bridge.js) on a 2D canvas at the device pixel ratio, or with
// WebGL through a surface that offers the same calls (gl_surface.js). Its parts:
// the sprites' pictures loaded (sprite_loader.js; drawing lists of
// vector_art.js, in packs listed in art/pictures.json, or SVG files), what a
// frame paints (paint_changes.js), the records drawn (records_2d.js, with
// full_screen_2d.js and the text's bitmaps, text_bitmaps.js), and the
// bitmaps of the next screen made ahead (paint_ahead.js). Full-screen
// flashes go through the flash gate.
//
// The canvas keeps its pixels between frames, and each frame paints only
// what the core says changed, clipped, with every record that reaches into
// it. A large change over records that stay put keeps those on a layer of
// their own (the base), painted once; the base is kept while the canvas
// keeps its size (and the bitmaps' budget allows), made ahead while frames
// have time (prepare()).
import { Bitmaps } from './bitmaps.js';
import { FLAG, KIND, KIND_NAMES, RECORD as R } from './bridge.js';
import { FlashGate, luminance, FLASH_LEVEL } from './flash_gate.js';
import { Colours, Texts } from './frame_strings.js';
import { EffectArt } from './effect_art.js';
import { AheadBitmaps } from './paint_ahead.js';
import { PaintChanges, apart } from './paint_changes.js';
import { Records2D, rasterScales } from './records_2d.js';
import { SpriteLoader } from './sprite_loader.js';
import { SpriteRasters } from './sprite_rasters.js';
import { TextBitmaps } from './text_bitmaps.js';

// A change over this share of the screen may use the base layer, which
// holds at least this many records.
const BASE_SHARE = 0.4, BASE_RECORDS = 2;
const utf8 = new TextDecoder();

const flashLevel = (F, p) => luminance(F[p + R.R], F[p + R.G], F[p + R.B]) * Math.min(1, F[p + R.A]);

export class Painter {
  // cameraVideo(): the video element of the camera picture, or null;
  // surface: what the screen is painted with (gl_surface.js), else the
  // canvas's 2D context. On a surface of its own a frame's changed boxes
  // that overlap are painted as the box around them (it draws each clip
  // box apart), and there is no base layer (its records cost the page
  // little as quads, the layer its pixels).
  constructor(canvas, { artBase = 'art/', onMissing = () => {}, cameraVideo = () => null, bitmaps = new Bitmaps(), surface = null } = {}) {
    this.bitmaps = bitmaps;
    this.changes = new PaintChanges();
    this.area = this.changes.area;
    this.loader = new SpriteLoader({ artBase, onMissing, onWanted: () => { this.changes.refresh = true; } });
    this.sprites = this.loader.sprites;
    this.colours = new Colours();
    this.texts = new Texts();
    this.textBitmaps = new TextBitmaps(bitmaps, this.colours);
    // A bitmap made in the background: painted at once where the screen
    // went without one; where it shows everything whole, it repaints nothing.
    this.rasters = new SpriteRasters(bitmaps, () => {
      if (this.changes.lacking()) this.changes.refresh = true;
    });
    const parts = { loader: this.loader, rasters: this.rasters, bitmaps, colours: this.colours, texts: this.texts, textBitmaps: this.textBitmaps };
    // The highest ratio the canvas may take (the page's resolution says).
    this.topRatio = () => this.dpr;
    this.drawParts = { ...parts, cameraVideo, lacks: (F, p) => this.lacks(F, p), topRatio: () => this.topRatio() };
    this.aheadWork = new AheadBitmaps(parts);
    this.effects = new EffectArt({ ...parts, fullScreen: () => this.draw.fullScreen },
      (s, particle) => rasterScales(s, this.dpr, particle ? this.topRatio() : this.dpr));
    this.gate = new FlashGate();
    this.width = canvas.width;
    this.height = canvas.height;
    this.dpr = 1;
    this.paintOn(canvas, surface);
    this.complete = true; // every sprite on the screen was ready at the last painted frame
    this.repaint = true; // the next frame paints everything
    this.baseCount = 0; // records held by the base layer
    this.prepared = false; // prepare() has done its work at this canvas size
    this.flashes = { painted: 0, dimmed: 0 };
    this.frames = { painted: 0, partial: 0, skipped: 0 };
  }

  // Paints on `canvas` from now on: with `surface` (a WebGL surface on it),
  // else with its 2D context. The page changes painters this way (a canvas
  // gives one kind of context only, so each painter has a canvas of its
  // own); the pictures and bitmaps stay, and the whole screen is painted
  // again at the next frame.
  paintOn(canvas, surface = null) {
    const was = this.draw;
    this.canvas = canvas;
    this.batched = !!surface;
    this.draw = new Records2D(canvas, { ...this.drawParts, surface });
    if (surface) surface.onRestored = () => { this.repaint = true; };
    if (!was) return;
    this.draw.standIns = was.standIns;
    this.draw.fullScreen.useWorkers(this.rasters.worker ? this.rasters.worker.count : 1);
    this.resize(this.width, this.height, this.dpr, false);
  }

  // Whether the WebGL surface painted with is lost for good (gl_surface.js);
  // asked once a frame.
  lostForGood(nowMs) {
    return this.batched && this.draw.screen.lostForGood(nowMs);
  }

  // A full-screen picture being made shows a small one meanwhile; the page
  // turns this off while its launch screen covers the canvas.
  get standIns() { return this.draw.standIns; }
  set standIns(on) { this.draw.standIns = on; }

  // The bitmaps to make ahead, each a function (ahead()).
  get aheadJobs() { return this.aheadWork.jobs; }

  // The canvas at `dpr` pixels per CSS pixel; `same`: the screen shown
  // stays (false: a new one comes with the change).
  resize(cssWidth, cssHeight, dpr, same = true) {
    const W = Math.max(1, Math.round(cssWidth * dpr)), H = Math.max(1, Math.round(cssHeight * dpr));
    const was = this.dpr;
    // The same screen at another resolution: what it showed, scaled, lies
    // under the records until every picture of the new size is made (the
    // sprites' bitmaps of the old size stand in too, until they are unused).
    if (same && dpr !== this.dpr && cssWidth === this.width && cssHeight === this.height && this.frames.painted > 0) {
      const was = this.bitmaps.layer('layer:previous', W, H);
      was.getContext('2d', { alpha: false }).drawImage(this.canvas, 0, 0, W, H);
    } else {
      this.bitmaps.drop('layer:previous');
    }
    this.width = cssWidth;
    this.height = cssHeight;
    this.dpr = dpr;
    this.draw.resized(cssWidth, cssHeight, dpr);
    this.textBitmaps.dpr = dpr;
    this.canvas.width = W;
    this.canvas.height = H;
    this.repaint = true;
    this.bitmaps.drop('layer:base');
    this.baseCount = 0;
    this.prepared = false;
    if (dpr !== was) this.effects.restart();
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
    const base = this.bitmaps.layer('layer:base', W, H);
    this.bitmaps.hold('layer:base');
    return base;
  }

  // Registers a sprite (sprite_loader.js).
  addSprite(id, name, soft = false) {
    this.loader.add(id, name, soft);
  }

  // The art's drawing lists (art/pictures.json): `places`, where each
  // picture's lies (picture name -> [pack file, width, height]), and
  // `first`, those of the first screen (null: every picture from its file);
  // `worker`, an ArtWorker (art_client.js) to draw the large bitmaps, or
  // null to draw them all here.
  useArt(art, worker = null) {
    this.loader.useArt(art);
    this.rasters.worker = worker;
    this.draw.fullScreen.useWorkers(worker ? worker.count : 1);
  }

  // Starts loading the next picture not yet asked for; returns how many are left.
  preload() {
    return this.loader.preload();
  }

  // heap: { i32: Int32Array, f32: Float32Array, u8: Uint8Array } over wasm
  // memory; ptr: the first record's byte address; nowMs: the frame's time;
  // changePtr: the byte address of what the frame changes (PaintChange), or
  // 0 to paint everything. Returns whether anything was painted.
  paint(heap, ptr, count, nowMs, changePtr = 0) {
    try {
      const area = this.changes.plan(heap, changePtr, this.repaint, this.canvas.width, this.canvas.height, this.dpr);
      // A record on the base changed. (A repaint keeps it: the base is kept
      // only when whole, so what arrives is for the records above it.)
      if (this.baseCount > this.changes.first) this.baseCount = 0;
      if (!area) {
        this.frames.skipped++;
        return false;
      }
      if (this.batched) apart(area);
      this.repaint = false;
      this.bitmaps.begin(nowMs);
      this.rasters.beginFrame();
      this.paintArea(heap, ptr, count, nowMs, area);
      this.frames.painted++;
      if (!area.all) this.frames.partial++;
      return true;
    } finally {
      this.bitmaps.trim(nowMs);
    }
  }

  // The record at word `p` was painted without its bitmap: the frame is not
  // whole, and the record's box joins the missing one.
  lacks(F, p) {
    this.complete = false;
    this.changes.lacks(F, p, this.dpr, this.canvas.width, this.canvas.height);
  }

  paintArea(heap, ptr, count, nowMs, area) {
    const { screen } = this.draw;
    const flashAllowed = this.flashAllowed(heap, ptr, count, nowMs);
    if (this.batched) screen.begin();
    this.complete = true;
    const base = this.base(heap, ptr, count, area, flashAllowed);
    // Beneath the records: the base, else the picture from before a resize,
    // else black.
    const under = base && this.baseCount ? base : this.bitmaps.get('layer:previous');
    const start = base && under === base ? this.baseCount : 0;
    // The 2D canvas clips to one rectangle exactly, but antialiases the
    // edges of a clip of several (a level off here and there, against
    // painting everything): there each box is painted under a clip of its
    // own. A surface of its own draws each clip box apart already.
    const passes = area.all || this.batched ? 1 : area.count;
    for (let k = 0; k < passes; k++) {
      screen.save();
      if (!area.all) this.clipTo(area, passes > 1 ? k : 0, passes > 1 ? k + 1 : area.count);
      screen.setTransform(1, 0, 0, 1, 0, 0);
      screen.globalAlpha = 1;
      screen.fillStyle = '#000';
      for (let b = 0; b < area.count; b++) {
        const [x0, y0, x1, y1] = area.boxes[b];
        if (under) screen.drawImage(under, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
        else screen.fillRect(x0, y0, x1 - x0, y1 - y0);
      }
      this.draw.records(heap, ptr, start, count, flashAllowed);
      screen.restore();
    }
    if (this.batched) screen.end();
    this.draw.font = '';
    // Whole only when nothing painted before lacks its bitmap either.
    if (this.changes.lacking()) this.complete = false;
    if (this.complete) this.bitmaps.drop('layer:previous');
  }

  // Clips the screen to the boxes [from, to) of `area`.
  clipTo(area, from, to) {
    const { screen } = this.draw;
    screen.beginPath();
    for (let k = from; k < to; k++) {
      const [x0, y0, x1, y1] = area.boxes[k];
      screen.rect(x0, y0, x1 - x0, y1 - y0);
    }
    screen.clip();
  }

  // Whether this frame may flash (the flash gate), counting the flashes.
  flashAllowed(heap, ptr, count, nowMs) {
    const I = heap.i32, F = heap.f32;
    let flashing = false;
    for (let i = 0, p = ptr >> 2; i < count; i++, p += R.WORDS)
      if (I[p + R.KIND] === KIND.FILL && I[p + R.FLAGS] & FLAG.FULL_SCREEN && flashLevel(F, p) >= FLASH_LEVEL) flashing = true;
    const allowed = this.gate.frame(nowMs, flashing);
    if (flashing) allowed ? this.flashes.painted++ : this.flashes.dimmed++;
    return allowed;
  }

  // The base layer of the records that stay put under a large change, kept
  // or painted now; null when there is none.
  base(heap, ptr, count, area, flashAllowed) {
    const W = this.canvas.width, H = this.canvas.height;
    let base = this.baseCount ? this.bitmaps.get('layer:base') : null;
    if (!base) this.baseCount = 0;
    if (!this.batched && PaintChanges.pixels(area) >= BASE_SHARE * W * H && !base && area.stable >= BASE_RECORDS && area.stable < count) {
      base = this.baseLayer(W, H);
      const ctx = base.getContext('2d', { alpha: false });
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, W, H);
      this.draw.recordsOn(ctx, heap, ptr, 0, area.stable, flashAllowed);
      // Kept only when whole: a picture still loading repaints everything.
      this.baseCount = this.complete ? area.stable : 0;
    }
    return base;
  }

  // The records of a screen about to show (`count` from byte `ptr`): their
  // bitmaps to be made by aheadStep() (paint_ahead.js).
  ahead(heap, ptr, count) {
    this.aheadWork.add(heap, ptr, count, this.dpr, this.width * this.height);
  }

  // The effect pictures of the screen shown (`count` records from byte
  // `ptr`): their bitmaps made now, before the user sets an effect off
  // (effect_art.js); effectStep(left) starts those whose pictures were
  // still loading.
  effectArt(heap, ptr, count) {
    this.effects.list(heap, ptr, count);
  }

  effectStep(left) {
    return this.effects.step(left);
  }

  // Art work done so far: the sprites' bitmaps made (here, in the art
  // workers, from files).
  artWork() {
    const m = this.rasters.made;
    return m.here + m.worker + m.files;
  }

  // Makes bitmaps of ahead() while `left()` (ms of idle time) leaves room
  // for one. Returns how many are left.
  aheadStep(left) {
    return this.aheadWork.step(left);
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
}
