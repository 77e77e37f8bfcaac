// The empty page: the app's canvas at the device pixel ratio, painted black
// once, and one call into the module per animation frame. window.empty.stats()
// reports the first painted frame and the browser's first contentful paint
// as the app's hook does. With ?paint it also paints a strip of its canvas
// anew each frame, as a screen in motion does: what such a canvas costs the
// browser alone.
import createEmpty from './empty.js';

const canvas = document.getElementById('screen');
const stats = { firstFrame: 0, frames: 0, firstPaint: 0 };
window.empty = { stats: () => ({ ...stats }) };
new PerformanceObserver((list) => {
  for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') stats.firstPaint = e.startTime;
}).observe({ type: 'paint', buffered: true });

const M = await createEmpty();
const dpr = window.devicePixelRatio || 1;
canvas.width = Math.round(window.innerWidth * dpr);
canvas.height = Math.round(window.innerHeight * dpr);
const ctx = canvas.getContext('2d', { alpha: false });
const moving = new URLSearchParams(location.search).has('paint');
const strip = Math.round(60 * dpr);
let last = -1;
const frame = (ts) => {
  requestAnimationFrame(frame);
  M._empty_frame(last < 0 ? 1 / 60 : (ts - last) / 1000);
  last = ts;
  if (!stats.frames++) {
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    stats.firstFrame = performance.now();
  } else if (moving) {
    const y = (stats.frames * strip) % canvas.height;
    ctx.fillStyle = `hsl(${(stats.frames * 7) % 360}, 40%, 25%)`;
    ctx.fillRect(0, y, canvas.width, strip);
  }
};
requestAnimationFrame(frame);
