// The page's side of the art workers (art_worker.js): bitmaps of the art's
// pictures drawn off the main thread, by two workers where the device has
// the cores for them (a full-screen picture is then drawn in two halves at
// once). Where the browser has no module workers or no OffscreenCanvas, or
// a worker fails, `count` is 0 and every job is refused (the painter then
// draws on its own thread).
const workerCount = () => ((navigator.hardwareConcurrency || 1) >= 4 ? 2 : 1);

export class ArtWorker {
  constructor(url = new URL('./art_worker.js', import.meta.url), count = workerCount()) {
    // Each worker with its jobs (job -> { resolve, reject }) and the names
    // of the pictures it has.
    this.lanes = [];
    this.next = 0;
    try {
      if (typeof OffscreenCanvas === 'function') {
        for (let i = 0; i < count; i++) {
          const lane = { worker: new Worker(url, { type: 'module' }), jobs: new Map(), sent: new Set() };
          lane.worker.onmessage = (e) => this.settle(lane, e.data || {});
          lane.worker.onerror = () => this.stop('the art worker failed to run');
          this.lanes.push(lane);
        }
      }
    } catch {
      this.stop('no art worker');
    }
  }

  // How many workers draw (0 when none does).
  get count() {
    return this.lanes.length;
  }

  // A promise of the ImageBitmap of picture `pic` (named `name`) drawn at w x
  // h (its `part` only, when given), tinted by [r, g, b] where `tint` is.
  draw(name, pic, part, w, h, tint) {
    if (!this.lanes.length) return Promise.reject(new Error('no art worker'));
    const lane = this.lanes.reduce((a, b) => (b.jobs.size < a.jobs.size ? b : a));
    const job = this.next++;
    const message = { job, name, part: part && [...part], w, h, tint };
    if (!lane.sent.has(name)) {
      lane.sent.add(name);
      message.pictures = { [name]: pic };
    }
    return new Promise((resolve, reject) => {
      lane.jobs.set(job, { resolve, reject });
      lane.worker.postMessage(message);
    });
  }

  settle(lane, { job, bitmap, failed }) {
    const j = lane.jobs.get(job);
    if (!j) return;
    lane.jobs.delete(job);
    if (bitmap) {
      j.resolve(bitmap);
      return;
    }
    j.reject(new Error(failed));
    this.stop(failed || 'the art worker sent no bitmap');
  }

  // The workers cannot draw: every job waiting is refused, and later ones too.
  stop(why) {
    for (const lane of this.lanes.splice(0)) {
      lane.worker.terminate();
      for (const j of lane.jobs.values()) j.reject(new Error(why));
    }
  }
}
