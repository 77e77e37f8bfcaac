// The page: sizes the canvas (turned to keep the app upright where it must:
// screen_fit.js), creates the device services, starts the C++ core
// (prankbox.js / prankbox.wasm), runs one engine frame per animation frame
// and paints it, keeps the address bar and history in step with the app
// (routes.js), tells the core when its content is in, and installs the test
// hook window.prankbox.
import createPrankbox from './prankbox.js';
import { createAdPlacement } from './ad_placement.js';
import { createAudio } from './audio.js';
import { attachGestures } from './gestures.js';
import { createCamera } from './camera.js';
import { createDevices } from './devices.js';
import { ArtWorker } from './art_client.js';
import { CHANGE } from './bridge.js';
import { attachAccess } from './access.js';
import { createGa4 } from './ga4.js';
import { idleWork } from './idle.js';
import { attachInput } from './input.js';
import { attachZoom } from './zoom.js';
import { Painter } from './painter.js';
import { comparePainters } from './painter_check.js';
import { choosePainter } from './painter_choice.js';
import { RatioChanges, Resolution } from './resolution.js';
import { attachRoutes } from './routes.js';
import { createScreenFit } from './screen_fit.js';
import { createSounds } from './sounds.js';
import { createStorage } from './storage.js';

// The screen's canvas: replaced by another when the painter changes kind.
let canvas = document.getElementById('screen');
// The launch screen (index.html), over the canvas until its first whole frame.
const launch = document.getElementById('launch');
const LAUNCH_LONGEST_MS = 3000;
// Work done ahead in idle time (a new layer's set-up, or building the next
// scene's first screen: 10 ms on a slow phone) waits for an idle period of
// this long (ms) before a frame; where the browser tells no idle periods,
// the time left of the last frame's 60th of a second stands for one.
const AHEAD_IDLE_MS = 12;
const FRAME_MS = 1000 / 60;
// The core's code (fetched since the page began: index.html preloads it),
// compiled while the page sets up.
const wasmUrl = new URL('prankbox.wasm', import.meta.url);
const compiled = (async () => {
  if (typeof WebAssembly !== 'object') throw new Error('no WebAssembly');
  try {
    return await WebAssembly.compileStreaming(fetch(wasmUrl));
  } catch {
    // No streaming compile here, or a server that sends another type.
    return WebAssembly.compile(await (await fetch(wasmUrl)).arrayBuffer());
  }
})();
compiled.catch(() => {}); // reported when the core starts
// The art's drawing lists: where each picture's lies, and the first screen's.
const art = fetch('art/pictures.json')
  .then((r) => (r.ok ? r.json() : null))
  .catch(() => null);
// The workers that draw the large bitmaps, started now: a worker takes
// tens of milliseconds to start (a hundred on a slow phone), and the first
// screen's pictures wait for them.
const artWorker = new ArtWorker();
// The deployment's settings (string values), read before the core starts.
const settings = fetch('settings.json', { cache: 'no-cache' })
  .then((r) => (r.ok ? r.json() : {}))
  .catch(() => ({}));
// The list of cameras (asking the user nothing). The core reads it only when
// a camera background is turned on, so the start does not wait for it (the
// browser takes tens of milliseconds to list its devices on first use).
const camera = createCamera();
camera.refresh();
const stats = {
  coreReady: 0, // performance.now() when the core has started (first scene built)
  firstFrame: 0, // ... at the first painted frame
  firstCompleteFrame: 0, // ... at the first frame whose sprites had all loaded
  core: new Float64Array(600), // ms of C++ per frame (step + draw list), a ring
  paint: new Float64Array(600), // ms of the painter's calls per frame, the same ring
  frames: 0, // animation frames painted
  steps: 0, // steps of the core: one a frame, and one in each pointer-down (the trace's frame numbers)
  contentReady: 0, // performance.now() when the core was told its content is in
  firstPaint: 0, // the browser's first contentful paint (the launch screen, as a rule)
};
if (typeof PerformanceObserver === 'function') {
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (e.name === 'first-contentful-paint') stats.firstPaint = e.startTime;
    }).observe({ type: 'paint', buffered: true });
  } catch { /* no paint timing here */ }
}

function isPhone() {
  const ua = navigator.userAgent;
  if (navigator.userAgentData && typeof navigator.userAgentData.mobile === 'boolean')
    return navigator.userAgentData.mobile;
  return /Android|iPhone|iPad|iPod|Mobile/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1);
}

// A phone, tablet or other device whose main pointer is a finger.
function isTouchDevice() {
  const coarse = typeof window.matchMedia === 'function' && window.matchMedia('(pointer: coarse)').matches;
  return coarse || isPhone();
}

// A fixed canvas ratio asked for as 'device' or a number from 0.5 to 4;
// anything else (and 'auto'): null, the ratio follows the frames.
function fixedRatio(asked) {
  const ratio = asked === 'device' ? window.devicePixelRatio || 1 : asked === 'auto' ? NaN : Number(asked);
  return Number.isFinite(ratio) && ratio >= 0.5 && ratio <= 4 ? ratio : null;
}

// What a page script run before this one may ask (docs/scenarios.md):
// { ratio: N or 'device' } paints at that ratio whatever the frames cost;
// { painter: '2d' or 'webgl' } paints with that painter (the address's
// ?painter= wins).
function pageOptions() {
  const o = window.prankboxOptions && typeof window.prankboxOptions === 'object' ? window.prankboxOptions : {};
  const painter = new URLSearchParams(window.location.search).get('painter') || o.painter;
  return { ratio: fixedRatio(o.ratio), painter };
}

const fit = createScreenFit(canvas, { isPhone: isTouchDevice, elements: launch ? [launch] : [] });

// The app's screen, in CSS pixels.
function viewport() {
  return { ...fit.measure(), dpr: window.devicePixelRatio || 1 };
}

function fail(message) {
  if (launch) launch.hidden = true;
  const p = document.getElementById('failure');
  if (p) {
    p.textContent = message;
    p.hidden = false;
  }
}

// The app's start, in steps: the page's services, the core, then what
// drives it (input, resizing, the foreground, gestures, the frame loop) and
// the test hook. `app` carries what the steps share.
async function boot() {
  const app = createServices();
  app.M = await startCore(app);
  app.routes = attachRoutes(app.M);
  app.views = heapViews(app.M);
  attachStepping(app);
  attachAccessibility(app);
  attachResizing(app);
  attachSystemChanges(app);
  attachForeground(app.M, app.audio);
  attachGestures({
    unlock: () => app.audio.unlock(),
    activated: () => {
      app.input.fromGesture();
      app.web.devices.fromGesture();
    },
    step: app.stepInGesture,
  });
  app.workAhead = createWorkAhead(app);
  startFrames(app);
  window.prankbox = createHook(app.M, app.web, ratioSwitch(app));
}

// What paints the screen (painter_choice.js), chosen while the core's code
// compiles: the painter starts on the page's canvas with its 2D context,
// and a WebGL surface chosen takes the canvas's place.
function choosePainterOf(app) {
  const asked = pageOptions().painter;
  const { surface, why, renderer } = choosePainter(asked);
  app.web.painterChoice = { why, renderer };
  if (asked === 'webgl' && !surface) console.warn('prankbox: no WebGL here; painting with the 2D canvas');
  if (!surface) return;
  replaceScreen(app, surface.canvas);
  app.painter.paintOn(surface.canvas, surface);
}

// A WebGL context lost for good (gl_surface.js): the 2D painter on a canvas
// of its own for the rest of the visit, the whole screen painted again.
function paintIn2D(app) {
  console.warn('prankbox: the WebGL context did not come back; painting with the 2D canvas');
  const fresh = document.createElement('canvas');
  replaceScreen(app, fresh);
  app.painter.paintOn(fresh);
  app.web.painterChoice = { why: 'context lost', renderer: app.web.painterChoice.renderer };
}

// Puts `fresh` in the screen canvas's place, with its attributes (its id,
// its style: where it lies); the page's listeners on it move along.
function replaceScreen(app, fresh) {
  for (const { name, value } of canvas.attributes) if (name !== 'style') fresh.setAttribute(name, value);
  fresh.style.cssText = canvas.style.cssText; // (a style attribute would break the page's content policy)
  canvas.replaceWith(fresh);
  fit.replace(canvas, fresh);
  if (app.input) app.input.moveTo(fresh);
  if (app.zoom) app.zoom.moveTo(fresh);
  canvas = fresh;
}

// The page's services and the table of them the core calls (web), with
// the painter at the canvas's starting resolution.
function createServices() {
  const audio = createAudio();
  const sounds = createSounds(audio);
  audio.onMissing = (id) => sounds.want(id);
  const missing = new Set();
  const painter = new Painter(canvas, {
    onMissing: (name) => {
      if (!missing.has(name)) console.warn(`prankbox: no picture for sprite "${name}"`);
      missing.add(name);
    },
    cameraVideo: () => camera.video(),
  });
  const view = viewport();
  // The system's reduced-motion preference: read once at start, then on change.
  const reducedMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  // The canvas's pixels per CSS pixel follow what its frames cost, from
  // where the last visit on this device left them.
  const resolution = new Resolution(view.dpr, { fixed: pageOptions().ratio, start: keptRatio(view.dpr) });
  painter.resize(view.width, view.height, resolution.ratio);
  painter.topRatio = () => resolution.rungs[0];
  const app = { audio, sounds, painter, resolution, view, reducedMotion, onOrientation: () => {} };
  app.web = {
    audio,
    sounds,
    painter,
    devices: turningDevices(app),
    camera,
    storage: createStorage(),
    log: (text, error) => (error ? console.error : console.log)(`prankbox: ${text}`),
    analytics: createAnalyticsLog(),
    environment: () => ({
      width: view.width, height: view.height, online: navigator.onLine !== false, phone: isPhone(),
      reducedMotion: reducedMotion ? reducedMotion.matches : false, ads: app.web.ads.configured,
    }),
  };
  return app;
}

// The device services, where the orientation the app asks for also
// decides whether the canvas turns (app.onOrientation: once it can resize).
function turningDevices(app) {
  const devices = Object.create(createDevices());
  devices.orientation = function orientation(kind) {
    if (fit.want(kind)) app.onOrientation();
    return Object.getPrototypeOf(this).orientation(kind);
  };
  return devices;
}

// Starts the core (compiled meanwhile) once the settings and the art are
// in; resolves with its module.
async function startCore(app) {
  const { painter, resolution, view } = app;
  app.web.settings = await settings;
  // The ad network's script and GA4, where the settings configure them.
  app.web.ads = createAdPlacement(app.web.settings, { audio: app.audio, turned: () => fit.turn !== 0 });
  app.web.analytics.forward = createGa4(app.web.settings);
  painter.useArt(await art, artWorker);
  choosePainterOf(app);
  let instantiating = 0;
  const M = await createPrankbox({
    web: app.web,
    instantiateWasm(imports, receive) {
      compiled.then((m) => {
        instantiating = performance.now();
        return WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m));
      }).catch((e) => fail(`This browser cannot run the app (${e && e.message}).`));
      return {};
    },
  });
  app.web.ads.attach(M);
  M._pb_start();
  stats.coreReady = performance.now();
  // A first visit on a slow device paints its first screens a rung down
  // (and the next visit starts there, as from any ratio a visit ends at).
  if (resolution.coreStarted(stats.coreReady - instantiating)) {
    painter.resize(view.width, view.height, resolution.ratio);
    keepRatio(resolution.deviceRatio, resolution.ratio);
  }
  // The debug switch (?debug in the address): the log lines the app writes
  // every frame go to the console too.
  if (new URLSearchParams(location.search).has('debug')) M._pb_debug_log(1);
  return M;
}

// Views of the core's memory: views() takes them afresh (memory may have
// grown since the last look).
function heapViews(M) {
  const heap = { i32: null, f32: null, u8: null };
  return () => {
    heap.i32 = M.HEAP32;
    heap.f32 = M.HEAPF32;
    heap.u8 = M.HEAPU8;
    return heap;
  };
}

// The core steps once per animation frame (app.step), and once more inside
// each user-activation event that may change what it does (a pointer's
// press and release, a click: input.js, gestures.js; app.stepInGesture).
// Time is counted from the last step, whichever ran it.
function attachStepping(app) {
  const { M } = app;
  let lastStep = -1;
  app.step = (now) => {
    const dt = lastStep < 0 ? 1 / 60 : Math.max(0, now - lastStep) / 1000;
    lastStep = Math.max(lastStep, now);
    stats.steps++;
    return M._pb_frame(dt);
  };
  app.stepInGesture = () => {
    try {
      app.step(performance.now());
    } catch (e) {
      console.error('prankbox: a step failed', e);
    }
  };
  app.input = attachInput(canvas, M, { toScreen: (x, y) => fit.toApp(x, y), step: app.stepInGesture });
}

// The controls for screen readers and keyboards over the canvas, pressed
// as a finger does (access.js; app.access), and pinch zoom where no finger
// holds the screen (zoom.js).
function attachAccessibility(app) {
  const zoom = (app.zoom = attachZoom(canvas));
  app.access = attachAccess(app.M, {
    layer: document.getElementById('controls'),
    live: document.getElementById('said'),
    fit,
    step: app.stepInGesture,
    onControls: (report) => zoom.screen(report.controls.some((c) => c.fullScreen)),
  });
}

// The canvas follows the window's size, and its ratio what its frames cost
// (app.ratios; app.painted(t0) after a frame that painted, begun at t0).
function attachResizing(app) {
  const { M, painter, resolution } = app;
  // The same screen at the ratio the resolution now asks for (`same`: the
  // screen shown stays, so its picture scaled lies under it meanwhile).
  app.resample = (same = true) => painter.resize(painter.width, painter.height, resolution.ratio, same);
  app.ratios = new RatioChanges(resolution, (rising) => {
    app.resample(!rising);
    keepRatio(resolution.deviceRatio, resolution.ratio);
  });
  const resize = () => {
    const now = viewport();
    resolution.device(now.dpr);
    app.ratios.reset();
    painter.resize(now.width, now.height, resolution.ratio);
    M._pb_resize(now.width, now.height);
    app.access.moved();
  };
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
  app.onOrientation = resize;
  // A painted frame's main-thread cost, from the start of its animation
  // frame to the end of its rendering (a message posted in the frame runs
  // right after it): what decides the canvas's resolution.
  const costs = new MessageChannel();
  let paintedAt = -1;
  costs.port1.onmessage = () => app.ratios.cost(performance.now() - paintedAt);
  app.painted = (t0) => {
    paintedAt = t0;
    costs.port2.postMessage(0);
  };
}

// The network's reachability and the reduced-motion preference, as they change.
function attachSystemChanges({ M, reducedMotion }) {
  window.addEventListener('online', () => M._pb_set_online(1));
  if (reducedMotion) reducedMotion.addEventListener('change', (e) => M._pb_set_reduced_motion(e.matches ? 1 : 0));
  window.addEventListener('offline', () => M._pb_set_online(0));
}

// Back in the foreground: visible again after being hidden, or restored
// from the back/forward cache (which fires only pageshow). One return is
// reported once, whichever events announce it.
function attachForeground(M, audio) {
  let hidden = document.visibilityState !== 'visible';
  const returned = () => {
    if (hidden) M._pb_foreground();
    hidden = false;
    audio.unlock();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') returned();
    else hidden = true;
  });
  window.addEventListener('pagehide', () => { hidden = true; });
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) returned();
  });
}

// Work done ahead in idle periods once the first screen is whole: the
// effect pictures of the screen shown whose pictures were still loading;
// once the content is in, the bitmaps of the first screen of the scene the
// splash shows next (the core builds it apart, once), a few in each idle
// period, and the painter's own (its base layer). The returned function
// asks for an idle period while some is left (after each frame).
function createWorkAhead(app) {
  const { M, painter } = app;
  let previewed = false;
  const previewDue = () => stats.contentReady > 0 && !previewed;
  // One large piece in an idle period, or small ones while they fit.
  const ask = idleWork((left) => {
    if (painter.effects.waiting.length) painter.effectStep(left);
    if (previewDue()) {
      if (left() < AHEAD_IDLE_MS) return;
      previewed = true;
      const count = M._pb_preview();
      if (count > 0) painter.ahead(app.views(), M._pb_records(), count);
    } else if (painter.aheadJobs.length) painter.aheadStep(left);
    else if (!painter.prepared && left() >= AHEAD_IDLE_MS) painter.prepare();
  }, { guess: () => FRAME_MS - (performance.now() - app.frameAt) });
  return () => {
    if (painter.effects.waiting.length || previewDue() || painter.aheadJobs.length > 0 || !painter.prepared) ask();
  };
}

// One engine frame per animation frame, painted; the next frame is asked
// for first: a fault in one frame never stops the app.
function startFrames(app) {
  let failed = false;
  const frame = (ts) => {
    requestAnimationFrame(frame);
    try {
      paintFrame(app, ts);
      afterFrame(app);
      app.routes.sync();
      app.access.frame();
    } catch (e) {
      if (!failed) console.error('prankbox: a frame failed', e);
      failed = true;
    }
  };
  app.frameAt = 0; // performance.now() when the last frame began
  requestAnimationFrame(frame);
}

// A step of the core at animation frame time `ts`, and its frame painted.
function paintFrame(app, ts) {
  const { M, painter } = app;
  const t0 = (app.frameAt = performance.now());
  const count = app.step(ts);
  const t1 = performance.now();
  stats.core[stats.frames++ % stats.core.length] = t1 - t0;
  const heap = app.views();
  if (painter.lostForGood(ts)) paintIn2D(app);
  // Under the launch screen a picture being made needs no stand-in.
  painter.standIns = !launch || launch.hidden;
  const change = M._pb_change();
  app.ratios.frame(!change || heap.i32[(change >> 2) + CHANGE.EVERYWHERE] !== 0);
  if (painter.paint(heap, M._pb_records(), count, ts, change)) app.painted(t0);
  stats.paint[(stats.frames - 1) % stats.paint.length] = performance.now() - t1;
}

// What follows a frame: after the first, the sound output, the sounds and
// the list of every sprite; the effect pictures of a screen just opened
// made; the launch screen lifted; and once the first screen is complete,
// the loading of the rest.
function afterFrame(app) {
  const { M, painter, audio, sounds } = app;
  const effects = M._pb_scene_art();
  if (effects >= 0) painter.effectArt(app.views(), M._pb_records(), effects);
  if (!stats.firstFrame) {
    stats.firstFrame = performance.now();
    setTimeout(() => {
      M._pb_list_sprites();
      audio.open();
      sounds.prepare();
      sounds.start(M);
    }, 0);
  }
  if (!stats.firstCompleteFrame && painter.complete) stats.firstCompleteFrame = performance.now();
  // The canvas shows once its first screen is whole (or after a while
  // without one: a picture that never arrives).
  if (launch && !launch.hidden && (stats.firstCompleteFrame || performance.now() - stats.firstFrame > LAUNCH_LONGEST_MS))
    launch.hidden = true;
  if (stats.firstCompleteFrame > 0 || stats.frames > 30) loadRest(app);
}

// Once the first screen is complete: the other pictures one at a time
// (and, where the page makes the sounds itself, one a frame), the work
// ahead, and the core told when the content is in.
function loadRest(app) {
  const { M, painter, sounds } = app;
  app.workAhead();
  const picturesLeft = painter.preload();
  // Everything loaded: the offline copy is made from what the page has.
  if (!picturesLeft && !sounds.loading) installOffline();
  sounds.step();
  // The content is in: every sound, the pictures on screen, every other
  // picture on its way. The splash waits for this (and a second at least).
  if (!stats.contentReady && !sounds.loading && painter.complete && picturesLeft === 0) {
    stats.contentReady = performance.now();
    M._pb_content_ready();
  }
}

// The hook's switch of the canvas ratio (docs/scenarios.md).
function ratioSwitch(app) {
  const { painter, resolution } = app;
  return (asked) => {
    resolution.fix(fixedRatio(asked));
    app.ratios.reset();
    if (resolution.ratio !== painter.dpr) app.resample();
    return painter.dpr;
  };
}

// A value the page keeps in localStorage as JSON: null where there is none
// or it is unreadable (localStorage may throw); a value not kept (storage
// full or blocked) is dropped.
function readKept(key) {
  try {
    return JSON.parse(window.localStorage.getItem(key) || 'null');
  } catch (e) {
    return null;
  }
}
function keep(key, value) {
  try { window.localStorage.setItem(key, JSON.stringify(value)); } catch (e) { /* not kept */ }
}

// The canvas ratio the last visit ended at on a device of this pixel ratio,
// or null.
const RATIO_KEY = 'prankbox-ratio';
function keptRatio(deviceRatio) {
  const kept = readKept(RATIO_KEY);
  return kept && kept.device === deviceRatio && Number.isFinite(kept.ratio) ? kept.ratio : null;
}
function keepRatio(deviceRatio, ratio) {
  keep(RATIO_KEY, { device: deviceRatio, ratio });
}

// The analytics events of this device: the last 200, kept in localStorage
// where it works (else in memory only), and sent on by `forward` where set.
function createAnalyticsLog() {
  const key = 'prankbox-analytics';
  const stored = readKept(key);
  let events = Array.isArray(stored) ? stored.slice(-200) : [];
  const log = (json) => {
    const event = JSON.parse(json);
    events.push(event);
    if (log.forward) log.forward.send(event);
    if (events.length > 200) events = events.slice(-200);
    keep(key, events);
  };
  log.events = () => events.slice();
  return log;
}

// The test hook (docs/scenarios.md, "In the browser").
function createHook(M, web, fixRatio) {
  const lines = (ptr) => {
    const text = M.UTF8ToString(ptr);
    return text ? text.split('\n').filter((l) => l.length) : [];
  };
  return {
    // The analytics events logged on this device (the last 200).
    analytics: () => web.analytics.events(),
    // Runs scenario commands; returns the lines they printed. A failing
    // command throws an Error whose `lines` holds what was printed before it.
    run(script) {
      const size = M.lengthBytesUTF8(script) + 1;
      const ptr = M._malloc(size);
      M.stringToUTF8(script, ptr, size);
      const ok = M._pb_run(ptr);
      M._free(ptr);
      const out = lines(M._pb_output());
      if (!ok) {
        const err = new Error(M.UTF8ToString(M._pb_error()));
        err.lines = out;
        throw err;
      }
      return out;
    },
    // The trace lines recorded since the last call.
    trace: () => lines(M._pb_trace()),
    // The debug switch: whether the lines written every frame reach the console.
    debugLog: (on) => M._pb_debug_log(on ? 1 : 0),
    screen: () => screenView(M, web),
    // Every address of the app (routes.js), and every scene in build order.
    // The screen now painted by both painters, compared (painter_check.js).
    comparePainters() {
      const count = M._pb_encode();
      return comparePainters(web.painter, { i32: M.HEAP32, f32: M.HEAPF32, u8: M.HEAPU8 }, M._pb_records(), count);
    },
    routes: () => JSON.parse(M.UTF8ToString(M._pb_routes()) || '[]'),
    scenes: () => JSON.parse(M.UTF8ToString(M._pb_scenes()) || '[]'),
    // The app's screen on the page: its size, and the quarter turn of the
    // canvas (0, 90 or -90 degrees) that keeps it upright.
    fit: () => ({ ...fit.size(), turn: fit.turn }),
    // Fixes the canvas's ratio ('device' or a number), or lets it follow the
    // frames from the top ('auto'); returns the ratio in use.
    ratio: fixRatio,
    stats: () => statsView(web),
  };
}

// What the screen shows now, for the hook: the draw list as plain objects,
// then the controls that take taps and the banners over the app, in CSS
// pixels of the page from its top-left corner (docs/scenarios.md).
function screenView(M, web) {
  const count = M._pb_encode();
  const drawn = web.painter.describe({ i32: M.HEAP32, f32: M.HEAPF32, u8: M.HEAPU8 }, M._pb_records(), count);
  const report = JSON.parse(M.UTF8ToString(M._pb_controls()) || '{"controls":[],"banners":[]}');
  const onPage = (r) => {
    const [x, y] = fit.toPage(r.x, r.y);
    return fit.turn ? { ...r, x, y, w: r.h, h: r.w } : { ...r, x, y };
  };
  for (const d of drawn) {
    [d.x, d.y] = fit.toPage(d.x, d.y);
    d.rotation -= fit.turn;
  }
  const controls = report.controls.map((c) => ({
    kind: 'control', ...onPage(c), touch: fit.turn ? [c.touch[1], c.touch[0]] : c.touch,
  }));
  const banners = report.banners.map((b) => ({ kind: 'banner', ...onPage(b) }));
  return drawn.concat(controls, banners);
}

// The page's figures, for the hook.
function statsView(web) {
  return {
    coreReady: stats.coreReady,
    firstFrame: stats.firstFrame,
    firstCompleteFrame: stats.firstCompleteFrame,
    firstPaint: stats.firstPaint,
    frames: stats.frames,
    steps: stats.steps,
    loading: web.sounds.loading,
    soundsReady: web.sounds.stats.doneAt,
    contentReady: stats.contentReady,
    synth: { ms: web.sounds.stats.mainMs, longest: web.sounds.stats.longest },
    sounds: { ...web.sounds.stats, damaged: [...web.sounds.stats.damaged], late: web.audio.late },
    core: Array.from(stats.core.subarray(0, Math.min(stats.frames, stats.core.length))),
    paintMs: Array.from(stats.paint.subarray(0, Math.min(stats.frames, stats.paint.length))),
    flashes: { ...web.painter.flashes },
    ratio: web.painter.dpr,
    paint: { ...web.painter.frames, whole: web.painter.complete, bitmaps: web.painter.memory(), made: { ...web.painter.rasters.made } },
    art: { listed: web.painter.effects.entries.length, pending: web.painter.effects.pending, work: web.painter.artWork() },
    painter: web.painter.batched ? 'webgl' : '2d',
    painterChoice: { ...web.painterChoice },
    gl: web.painter.batched ? { ...web.painter.draw.screen.stats, ...web.painter.draw.screen.textures.counts, lost: web.painter.draw.screen.lost } : null,
    audio: { state: web.audio.context ? web.audio.context.state : 'none', started: web.audio.started, unlocked: web.audio.unlocked },
  };
}

// The service worker keeps the app for offline use. It is registered once
// the page has loaded its pictures and sounds (or after OFFLINE_LATEST_MS),
// so its first fill revalidates what the page already has instead of
// downloading it again beside the start-up.
const OFFLINE_LATEST_MS = 15000;
let offlineAsked = false;
function installOffline() {
  if (offlineAsked || !('serviceWorker' in navigator) || !window.isSecureContext) return;
  offlineAsked = true;
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
setTimeout(installOffline, OFFLINE_LATEST_MS);

boot().catch((e) => {
  console.error('prankbox: the app could not start', e);
  fail('This browser cannot run the app (WebAssembly is needed).');
});
