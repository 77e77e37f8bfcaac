// Tap to sound in the browser: real touches on the shooting screen, and for
// each the time from the pointerdown event to the shot's audio source start
// call, whether that call ran inside the same event, and the output latency
// the audio context reports (what the speaker adds after the start call).
// Headless Chromium, phone page 390 x 844. Run by `make bench`.
//
//   node bench-tap.mjs [TAPS] [--rate N] [--painter 2d|webgl|auto]
//   (default 40 taps at full speed; --rate 4 slows the CPU four times;
//   serves build/web/site itself)
import { launch, openApp, run, shutdown } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(`--${name}`) ? args[args.indexOf(`--${name}`) + 1] : fallback);
const taps = Number(args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--')))) || 40;
const rate = Number(option('rate', 1)) || 1;
const painter = option('painter', '2d');
const pct = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

// Pointer-downs (their timeStamp and when the page's first listener ran),
// audio source starts (and whether a pointer-down was being dispatched),
// and the page's audio context.
const PROBE = `(() => {
  const p = window.__tap = { downs: [], starts: [], inDown: false, ctx: null };
  const Ctx = window.AudioContext;
  if (Ctx) window.AudioContext = class extends Ctx { constructor(...a) { super(...a); p.ctx = this; } };
  addEventListener('pointerdown', (e) => { p.inDown = true; p.downs.push({ stamp: e.timeStamp, seen: performance.now() }); }, true);
  addEventListener('pointerdown', () => { p.inDown = false; });
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    p.starts.push({ t: performance.now(), inDown: p.inDown });
    return start.apply(this, a);
  };
})();`;

const browser = await launch();
try {
  const app = await openApp(browser, { init: [PROBE], query: painter === 'auto' ? '' : `?painter=${painter}`, painter: null });
  const { page } = app;
  const cdp = await app.ctx.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.waitForFunction(() => !window.prankbox.stats().loading, null, { timeout: 30000 });
  // The machine gun: a short cycle and a magazine of 100, single fire.
  await run(page, 'wait 3\nload ModeSelection\nframes 2\ncall SelectionManager.SelectGunType 5\n' +
    'call SelectionManager.SelectGunShooting 2\nframes 3\nprefs set FireModeValue 0');
  await page.waitForTimeout(500);
  await page.evaluate(() => { window.__tap.downs = []; window.__tap.starts = []; });
  for (let i = 0; i < taps; i++) {
    await page.touchscreen.tap(195, 400);
    await page.waitForTimeout(150);
  }
  const { downs, starts, audio } = await page.evaluate(() => {
    const p = window.__tap;
    const c = p.ctx;
    return {
      downs: p.downs,
      starts: p.starts,
      audio: c ? { state: c.state, rate: c.sampleRate, base: c.baseLatency, output: c.outputLatency } : null,
    };
  });
  const fromSeen = [], fromStamp = [];
  let inEvent = 0, missed = 0;
  for (let i = 0; i < downs.length; i++) {
    const next = downs[i + 1] ? downs[i + 1].seen : Infinity;
    const s = starts.find((x) => x.t >= downs[i].seen && x.t < next);
    if (!s) { missed++; continue; }
    fromSeen.push(s.t - downs[i].seen);
    fromStamp.push(s.t - downs[i].stamp);
    if (s.inDown) inEvent++;
  }
  fromSeen.sort((a, b) => a - b);
  fromStamp.sort((a, b) => a - b);
  const ms = (v) => `${v.toFixed(2)} ms`;
  console.log(`tap to sound on the shooting screen at ${rate}x, painter ${painter} (${downs.length} taps, ${fromSeen.length} shots, ${missed} without a shot)`);
  if (fromSeen.length) {
    console.log(`  pointerdown handler -> source.start   p50 ${ms(pct(fromSeen, 50))}   p99 ${ms(pct(fromSeen, 99))}   max ${ms(fromSeen[fromSeen.length - 1])}`);
    console.log(`  event timeStamp     -> source.start   p50 ${ms(pct(fromStamp, 50))}   p99 ${ms(pct(fromStamp, 99))}`);
  }
  console.log(`  shots started inside their pointer event: ${inEvent} of ${fromSeen.length} (0 frames of delay)`);
  if (audio) {
    const l = (v) => (typeof v === 'number' ? ms(v * 1000) : 'not reported');
    console.log(`  audio context: ${audio.state}, ${audio.rate} Hz, base latency ${l(audio.base)}, output latency ${l(audio.output)}`);
  } else {
    console.log('  audio context: none');
  }
  if (app.errors.length) console.log(`  page errors: ${app.errors.join('; ')}`);
  await app.ctx.close();
} finally {
  await shutdown(browser);
}
