// The page's side of the art worker (art_worker.js): bitmaps of the art's
// pictures drawn off the main thread. Where the browser has no module
// workers or no OffscreenCanvas, or the worker fails, `works` turns false
// and every job is refused (the painter then draws on its own thread).
export class ArtWorker {
  constructor(url = new URL('./art_worker.js', import.meta.url)) {
    this.jobs = new Map(); // job -> { resolve, reject }
    this.sent = new Set(); // names of the pictures the worker has
    this.next = 0;
    this.worker = null;
    try {
      if (typeof OffscreenCanvas === 'function') {
        this.worker = new Worker(url, { type: 'module' });
        this.worker.onmessage = (e) => this.settle(e.data || {});
        this.worker.onerror = () => this.stop('the art worker failed to run');
      }
    } catch {
      this.worker = null;
    }
  }

  get works() {
    return this.worker !== null;
  }

  // A promise of the ImageBitmap of picture `pic` (named `name`) drawn at w x
  // h (its `part` only, when given), tinted by [r, g, b] where `tint` is.
  draw(name, pic, part, w, h, tint) {
    if (!this.worker) return Promise.reject(new Error('no art worker'));
    const job = this.next++;
    const message = { job, name, part: part && [...part], w, h, tint };
    if (!this.sent.has(name)) {
      this.sent.add(name);
      message.pictures = { [name]: pic };
    }
    return new Promise((resolve, reject) => {
      this.jobs.set(job, { resolve, reject });
      this.worker.postMessage(message);
    });
  }

  settle({ job, bitmap, failed }) {
    const j = this.jobs.get(job);
    if (!j) return;
    this.jobs.delete(job);
    if (bitmap) {
      j.resolve(bitmap);
      return;
    }
    j.reject(new Error(failed));
    this.stop(failed || 'the art worker sent no bitmap');
  }

  // The worker cannot draw: every job waiting is refused, and later ones too.
  stop(why) {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    for (const j of this.jobs.values()) j.reject(new Error(why));
    this.jobs.clear();
  }
}
