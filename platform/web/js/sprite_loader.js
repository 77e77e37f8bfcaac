// The sprites' pictures, loaded when first wanted: from the first screen's
// drawing lists, from a pack of them (art/pictures.json says which holds
// each; a pack is read once for all of its pictures), or from the
// picture's own SVG file (a drawing list that is not sound, or that blurs
// where the canvas cannot, falls back to it too).
import { canvasBlurs } from './vector_art.js';

export class SpriteLoader {
  // onMissing(name): a picture could not be loaded; onWanted(): a picture a
  // painted frame went without has come (or failed).
  constructor({ artBase = 'art/', onMissing = () => {}, onWanted = () => {} } = {}) {
    this.artBase = artBase;
    this.onMissing = onMissing;
    this.onWanted = onWanted;
    this.sprites = [];
    this.pending = []; // ids of pictures not loading yet, in registration order
    this.preloading = false;
    this.places = null; // picture name -> [pack file, width, height]
    this.first = {}; // picture name -> its drawing list, for the first screen
    this.packs = new Map(); // pack file -> { pictures (once read), waiting: [[sprite, done]] }
    this.blurs = canvasBlurs();
  }

  // Registers a sprite. Its picture loads when it is first drawn, or
  // earlier through preload(): loading every picture at start-up would hold
  // back the first frame.
  add(id, name, soft = false) {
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

  // Whether sprite `id` is registered as soft.
  isSoft(id) {
    const s = this.sprites[id];
    return !!(s && s.soft);
  }

  // The art's drawing lists: `places` and `first` (null: every picture from its file).
  useArt(art) {
    const ok = (v) => v && typeof v === 'object';
    this.places = ok(art) && ok(art.places) ? art.places : null;
    this.first = ok(art) && ok(art.first) ? art.first : {};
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
    const img = new Image();
    img.decoding = 'async';
    img.onload = () => {
      s.src = [0, 0, img.naturalWidth || 256, img.naturalHeight || 256];
      this.arrived(s);
      done();
    };
    img.onerror = () => {
      this.lost(s);
      done();
    };
    img.src = `${this.artBase}${s.name}.svg`;
    s.img = img;
  }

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

  // Sprite `s` is drawn from drawing list `pic`.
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

  arrived(s) {
    s.ready = true;
    if (s.wanted) this.onWanted();
  }

  lost(s) {
    s.failed = true;
    this.onMissing(s.name);
    // Where a painted frame waited for it: painted again without it.
    if (s.wanted) this.onWanted();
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
}
