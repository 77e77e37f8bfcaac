// The browser tests' check that the two painters draw the same: the frame's
// records painted whole by the app's painter and by one of the other kind
// (WebGL beside 2D, or 2D beside WebGL) on a canvas of the same size,
// sharing the app's pictures and bitmaps, and the two pictures compared.
import { GlSurface } from './gl_surface.js';
import { Painter } from './painter.js';

// Pixels whose largest channel differs by more than this count as apart.
const APART = 16;

const kindOf = (painter) => (painter.batched ? 'webgl' : '2d');

function pixelsOf(source, W, H) {
  const c = document.createElement('canvas');
  c.width = W;
  c.height = H;
  const g = c.getContext('2d');
  g.drawImage(source, 0, 0);
  return g.getImageData(0, 0, W, H).data;
}

// { mean: the mean of each pixel's largest channel difference (0..255),
// apart: the share of pixels over APART, rows: as many canvas rows, box:
// the box around those (canvas pixels) or null, whole: both frames had every
// bitmap, painters: [the app's, the other's] }. Without WebGL the other is a
// 2D painter too, and says so.
export function comparePainters(app, heap, ptr, count) {
  const canvas = document.createElement('canvas');
  const surface = app.batched ? null : GlSurface.create(canvas);
  const other = new Painter(canvas, { bitmaps: app.bitmaps, cameraVideo: app.draw.cameraVideo, surface });
  // The app's pictures and bitmap makers, full-screen pictures cut as its are.
  other.loader = other.draw.loader = app.loader;
  other.sprites = app.sprites;
  other.rasters = other.draw.rasters = app.rasters;
  other.draw.fullScreen.useWorkers(app.rasters.worker ? app.rasters.worker.count : 1);
  other.standIns = app.standIns;
  other.resize(app.width, app.height, app.dpr, false);
  const now = performance.now();
  app.repaint = true;
  app.paint(heap, ptr, count, now, 0);
  other.paint(heap, ptr, count, now, 0);
  const W = app.canvas.width, H = app.canvas.height;
  const a = pixelsOf(app.canvas, W, H), b = pixelsOf(canvas, W, H);
  let sum = 0, apart = 0;
  const box = [W, H, 0, 0];
  for (let i = 0; i < a.length; i += 4) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    sum += d;
    if (d <= APART) continue;
    apart++;
    const x = (i >> 2) % W, y = Math.floor((i >> 2) / W);
    box[0] = Math.min(box[0], x), box[1] = Math.min(box[1], y), box[2] = Math.max(box[2], x + 1), box[3] = Math.max(box[3], y + 1);
  }
  if (surface) surface.release();
  canvas.width = canvas.height = 0;
  return { mean: sum / (W * H), apart: apart / (W * H), rows: apart / W, box: apart ? box : null, whole: app.complete && other.complete, painters: [kindOf(app), kindOf(other)] };
}
