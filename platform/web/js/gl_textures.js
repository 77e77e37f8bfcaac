// The WebGL painter's textures: each picture the painter draws (an image
// bitmap, canvas or image, made at the size it is drawn) is uploaded once.
// Small ones go into shared atlases (atlas.js), so that a screen of labels
// and sprites draws from a few textures; a large one (a full-screen
// picture, a tile) has its own. A video is uploaded again each frame it
// is drawn, a canvas when the painter says it changed. Textures no frame
// has used for a while, or whose bitmap was released, are freed; when
// every atlas is full, the one used least recently (and not this frame)
// is emptied.
import { ShelfPacker } from './atlas.js';

const ATLAS_SIZE = 2048;
const ATLAS_MOST = 4; // atlases at most (16 MB each)
const SMALL = 512; // the largest side of a picture put in an atlas
const SWEEP_FRAMES = 60; // frames between looks for unused textures
const IDLE_FRAMES = 90; // ... unused for this many frames are freed

export class GlTextures {
  constructor(gl) {
    this.gl = gl;
    this.entries = new Map(); // source -> { texture, u0, v0, u1, v1, width, height, atlas, used, frame }
    this.atlases = [];
    this.changedSources = new Set();
    this.frame = 0;
    this.uploads = 0; // pictures uploaded, counted for the page's stats
    this.white = null;
    this.tooLarge = false;
    this.bitmapsRefused = false; // an image bitmap was refused: bitmaps go through a canvas
    this.scratch = null; // the canvas they go through
  }

  // After the context is made or restored: one white texel for fills.
  setUp() {
    const gl = this.gl;
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
    this.most = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE) || ATLAS_SIZE, 8192);
    const texture = this.newTexture();
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    this.white = { texture, u0: 0.5, v0: 0.5, u1: 0.5, v1: 0.5 };
  }

  // The context is gone and its textures with it: each is made again from
  // its source when next drawn.
  forget() {
    this.entries.clear();
    this.atlases = [];
    this.white = null;
  }

  newTexture() {
    const gl = this.gl, t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    return t;
  }

  // `source` (a canvas) was drawn on since it was uploaded: upload it again.
  changed(source) {
    this.changedSources.add(source);
    return source;
  }

  beginFrame() {
    this.frame++;
  }

  // The texture entry of `source`, uploading it where needed; null for an
  // empty source or one larger than the device's textures.
  of(source) {
    const w = source.videoWidth || source.naturalWidth || source.width, h = source.videoHeight || source.naturalHeight || source.height;
    if (!(w > 0 && h > 0)) return null;
    let e = this.entries.get(source);
    const again = this.changedSources.delete(source) || (source.videoWidth > 0 && e && e.frame !== this.frame);
    if (e && (e.width !== w || e.height !== h)) {
      this.free(e);
      this.entries.delete(source);
      e = null;
    }
    if (!e) {
      e = this.place(w, h);
      if (!e) return null;
      this.entries.set(source, e);
      this.upload(e, source);
    } else if (again) this.upload(e, source);
    e.used = this.frame;
    if (e.atlas) e.atlas.used = this.frame;
    return e;
  }

  // Room for a w x h picture: in an atlas where it is small, else its own texture.
  place(w, h) {
    if (w <= SMALL && h <= SMALL) {
      for (const atlas of this.atlases) {
        const at = atlas.packer.place(w, h);
        if (at) return this.inAtlas(atlas, at, w, h);
      }
      const atlas = this.newAtlas();
      const at = atlas && atlas.packer.place(w, h);
      if (at) return this.inAtlas(atlas, at, w, h);
    }
    if (w > this.most || h > this.most) {
      if (!this.tooLarge) console.error(`prankbox: a ${w} x ${h} picture is larger than this device's textures`);
      this.tooLarge = true;
      return null;
    }
    const gl = this.gl, texture = this.newTexture();
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    return { texture, u0: 0, v0: 0, u1: 1, v1: 1, width: w, height: h, atlas: null, used: 0, frame: 0 };
  }

  inAtlas(atlas, at, w, h) {
    atlas.live++;
    const s = atlas.size;
    return { texture: atlas.texture, u0: at.x / s, v0: at.y / s, u1: (at.x + w) / s, v1: (at.y + h) / s, x: at.x, y: at.y, width: w, height: h, atlas, used: 0, frame: 0 };
  }

  // A new atlas, or the least recently used one emptied (never one this
  // frame draws from); null when every one is in use now.
  newAtlas() {
    const gl = this.gl;
    if (this.atlases.length < ATLAS_MOST) {
      const size = Math.min(ATLAS_SIZE, this.most);
      const texture = this.newTexture();
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, size, size, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      const atlas = { texture, size, packer: new ShelfPacker(size), live: 0, used: 0 };
      this.atlases.push(atlas);
      return atlas;
    }
    let oldest = null;
    for (const a of this.atlases) if (a.used < this.frame && (!oldest || a.used < oldest.used)) oldest = a;
    if (!oldest) return null;
    for (const [source, e] of this.entries) if (e.atlas === oldest) this.entries.delete(source);
    oldest.live = 0;
    oldest.packer.reset();
    return oldest;
  }

  upload(e, source) {
    this.gl.bindTexture(this.gl.TEXTURE_2D, e.texture);
    if (typeof ImageBitmap === 'function' && source instanceof ImageBitmap) this.putBitmap(e, source);
    else this.put(e, source);
    e.frame = this.frame;
    this.uploads++;
  }

  put(e, source) {
    const gl = this.gl, x = e.atlas ? e.x : 0, y = e.atlas ? e.y : 0;
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, gl.RGBA, gl.UNSIGNED_BYTE, source);
  }

  // Some engines refuse a large bitmap made in a worker (WebKitGTK:
  // INVALID_VALUE, the texture left empty): it goes through a canvas, and so
  // does every bitmap after it.
  putBitmap(e, bitmap) {
    if (!this.bitmapsRefused) {
      this.put(e, bitmap);
      const gl = this.gl, error = gl.getError();
      this.bitmapsRefused = error !== gl.NO_ERROR && error !== gl.CONTEXT_LOST_WEBGL;
      if (!this.bitmapsRefused) return;
    }
    const c = this.scratch || (this.scratch = document.createElement('canvas'));
    c.width = bitmap.width;
    c.height = bitmap.height;
    c.getContext('2d').drawImage(bitmap, 0, 0);
    this.put(e, c);
    c.width = c.height = 0; // its memory back at once
  }

  free(e) {
    if (!e.atlas) this.gl.deleteTexture(e.texture);
    else if (--e.atlas.live === 0) e.atlas.packer.reset();
  }

  // Now and then, frees what no frame has used for a while or whose
  // source was released (a closed bitmap, a canvas made empty).
  endFrame() {
    if (this.frame % SWEEP_FRAMES) return;
    for (const [source, e] of this.entries) {
      const gone = !(source.videoWidth || source.naturalWidth || source.width);
      if (gone || this.frame - e.used > IDLE_FRAMES) {
        this.free(e);
        this.entries.delete(source);
      }
    }
  }

  // What is kept: textures of their own, atlases, and pictures in all.
  get counts() {
    let own = 0;
    for (const e of this.entries.values()) if (!e.atlas) own++;
    return { pictures: this.entries.size, own, atlases: this.atlases.length, uploads: this.uploads };
  }
}
