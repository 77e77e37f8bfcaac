// The art worker: draws the painter's large bitmaps of the art's pictures
// off the page's main thread (vector_art.js onto an OffscreenCanvas).
//
// The page sends { pictures: { name: picture } } once for each picture and
// { job, name, part, w, h, tint } for each bitmap (part: [x, y, width,
// height] of the picture or null; tint: [r, g, b] or null), and gets
// { job, bitmap } (an ImageBitmap, transferred) or { job, failed: reason }.
import { drawPicture, tintCanvas } from './vector_art.js';

const pictures = new Map();

self.onmessage = (e) => {
  const m = e.data || {};
  if (m.pictures) for (const [name, pic] of Object.entries(m.pictures)) pictures.set(name, pic);
  if (m.job === undefined) return;
  try {
    const pic = pictures.get(m.name);
    if (!pic) throw new Error(`no picture "${m.name}"`);
    const c = new OffscreenCanvas(m.w, m.h);
    drawPicture(c.getContext('2d'), pic, m.part, m.w, m.h);
    if (m.tint) tintCanvas(c, ...m.tint);
    const bitmap = c.transferToImageBitmap();
    self.postMessage({ job: m.job, bitmap }, [bitmap]);
  } catch (err) {
    self.postMessage({ job: m.job, failed: String((err && err.message) || err) });
  }
};
