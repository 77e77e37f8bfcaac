// The app for screen readers, keyboards and switch access: a layer of real,
// transparent HTML controls over the canvas, one per control the core
// reports (platform/ui/control_report.h), in reading order; keys that press
// them (Enter and Space, Space held as long as a hold control is to be held,
// arrows along a slider, Escape for back); and a polite live region for what
// the app says (platform/ui/access.h).
//
// The layer is rebuilt only when the core's coarse signature of its
// controls changes (a control comes, goes or changes state, or what covers
// them does), or when its exact one (where they are, to the pixel) has
// changed and then stayed put for a few frames: a control that moves is
// followed once it rests, and one that pulses for ever does not rebuild the
// layer every frame. What the core says is read once a frame: no DOM work
// in a frame where none of this changed.
//
// A press goes the way a finger's does: a pointer down at a point of the
// control the core names, a step of the core, and the pointer up, so the
// core sees one press.
import { POINTER } from './bridge.js';

// The pointer id of presses made from this layer (no finger uses it).
const FINGER = 0x7ff0;
// How far one arrow key moves a slider, of its length.
const SLIDER_STEP = 0.05;
// Frames the exact signature stays the same before the layer follows it.
const AT_REST_FRAMES = 8;

// A label for a control: its name, and what unlocks it where it is locked.
const labelOf = (c) => (c.locked ? `${c.label}, locked: ${c.locked}` : c.label);

function elementFor(c) {
  const el = document.createElement(c.role === 'slider' ? 'div' : 'button');
  if (c.role === 'slider') {
    el.setAttribute('role', 'slider');
    el.tabIndex = 0;
    el.setAttribute('aria-valuemin', '0');
    el.setAttribute('aria-valuemax', '100');
  } else {
    el.type = 'button';
    if (c.role === 'switch') el.setAttribute('role', 'switch');
  }
  return el;
}

// Brings the element in step with the control, writing only what changed.
function update(el, c, box) {
  const set = (name, value) => {
    if (value === null) el.removeAttribute(name);
    else if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  };
  set('aria-label', labelOf(c));
  set('aria-disabled', c.interactable ? null : 'true');
  set('aria-checked', c.role === 'switch' ? String(c.checked) : null);
  if (c.role === 'slider') {
    set('aria-valuenow', String(Math.round(c.value * 100)));
    set('aria-orientation', c.h > c.w ? 'vertical' : 'horizontal');
  }
  const s = el.style;
  const px = (v) => `${Math.round(v * 10) / 10}px`;
  if (s.left !== px(box.x - box.w / 2)) s.left = px(box.x - box.w / 2);
  if (s.top !== px(box.y - box.h / 2)) s.top = px(box.y - box.h / 2);
  if (s.width !== px(box.w)) s.width = px(box.w);
  if (s.height !== px(box.h)) s.height = px(box.h);
}

// The point of a slider's strip at `value` (0..1: bottom or left at 0), in
// the app's pixels.
function alongSlider(c, value) {
  const v = Math.min(1, Math.max(0, value));
  if (c.h > c.w) return [c.x, c.y + c.h / 2 - 0.5 - v * (c.h - 1)];
  return [c.x - c.w / 2 + 0.5 + v * (c.w - 1), c.y];
}

// `layer`: the element that holds the controls; `live`: the live region;
// `fit`: the canvas's place on the page (screen_fit.js); `step()`: runs the
// core once (as a finger going down does); `onControls(report)`: told of
// each new report.
export function attachAccess(M, { layer, live, fit, step, onControls = () => {} }) {
  if (!layer || !live) return { frame() {}, moved() {} }; // a page without them
  let coarse = null, built = null; // the signatures at the last rebuild
  let exact = null, still = 0; // the exact one at the last frame, and for how many frames
  const items = new Map(); // control path -> { el, c }
  let held = null; // the item Space holds down, and where
  let rebuilding = false; // moving a focused control is no leaving it

  const pointer = (kind, [x, y]) => {
    M._pb_pointer(FINGER, kind, x, y);
    step();
  };
  const tap = (item, at = item.c.press) => {
    pointer(POINTER.DOWN, at);
    pointer(POINTER.UP, at);
  };
  const release = () => {
    if (!held) return;
    const { at } = held;
    held = null;
    pointer(POINTER.UP, at);
  };

  const itemOf = (el) => {
    for (const item of items.values()) if (item.el === el) return item;
    return null;
  };
  layer.addEventListener('keydown', (e) => {
    const item = itemOf(e.target);
    if (!item) return;
    const { c } = item;
    const arrow = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1 }[e.key];
    if (e.key === 'Enter' || e.key === ' ') {
      // Space stays down while the key is: a hold control holds.
      if (!e.repeat && e.key === ' ' && !held) {
        held = { item, at: c.press };
        pointer(POINTER.DOWN, c.press);
      } else if (!e.repeat && e.key === 'Enter') tap(item);
    } else if (arrow && c.role === 'slider') {
      tap(item, alongSlider(c, c.value + arrow * SLIDER_STEP));
    } else return;
    e.preventDefault();
    e.stopPropagation(); // Space is not the page's shake key here
  });
  layer.addEventListener('keyup', (e) => {
    if (e.key !== ' ' || !itemOf(e.target)) return;
    e.preventDefault();
    e.stopPropagation();
    release();
  });
  // A screen reader's activation arrives as a click (keys never make one:
  // their default is prevented above).
  layer.addEventListener('click', (e) => {
    const item = itemOf(e.target);
    if (item) tap(item);
  });
  layer.addEventListener('focusout', () => { if (!rebuilding) release(); });
  window.addEventListener('blur', release);
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    M._pb_back();
  });

  // The layer in step with the core's report.
  const rebuild = () => {
    rebuilding = true;
    try {
      place();
    } finally {
      rebuilding = false;
    }
  };
  const place = () => {
    const report = JSON.parse(M.UTF8ToString(M._pb_controls()) || '{"controls":[]}');
    onControls(report);
    const shown = report.controls.filter((c) => c.press).sort((a, b) => a.order - b.order);
    const focused = document.activeElement;
    const hadFocus = layer.contains(focused);
    const keep = new Set();
    shown.forEach((c, i) => {
      let item = items.get(c.path);
      if (!item || item.c.role !== c.role) {
        if (item) item.el.remove();
        item = { el: elementFor(c), c };
        items.set(c.path, item);
      }
      item.c = c;
      keep.add(c.path);
      const [x, y] = fit.toPage(c.x, c.y);
      update(item.el, c, fit.turn ? { x, y, w: c.h, h: c.w } : { x, y, w: c.w, h: c.h });
      if (layer.children[i] !== item.el) layer.insertBefore(item.el, layer.children[i] || null);
    });
    for (const [path, item] of items)
      if (!keep.has(path)) {
        if (held && held.item === item) release();
        item.el.remove();
        items.delete(path);
      }
    // Focus stays with its control; where that went, with the first one.
    if (hadFocus && document.activeElement !== focused) {
      const next = layer.contains(focused) ? focused : layer.firstElementChild;
      if (next) next.focus({ preventScroll: true });
    }
  };

  let saidAt = 0;
  return {
    // After each frame of the core.
    frame() {
      const sig = M._pb_controls_signature() >> 2;
      const nowCoarse = M.HEAP32[sig], nowExact = M.HEAP32[sig + 1];
      still = nowExact === exact ? still + 1 : 0;
      exact = nowExact;
      if (nowCoarse !== coarse || (nowExact !== built && still >= AT_REST_FRAMES)) {
        coarse = nowCoarse;
        built = nowExact;
        rebuild();
      }
      const said = M.UTF8ToString(M._pb_announcements());
      if (said) {
        // The same text said again is heard again: the region empties first.
        const text = said.trim().split('\n').join('. ');
        live.textContent = '';
        const at = ++saidAt;
        setTimeout(() => { if (at === saidAt) live.textContent = text; }, 60);
      }
    },
    // The layer again at the next frame (the canvas moved on the page).
    moved() { coarse = null; },
  };
}
