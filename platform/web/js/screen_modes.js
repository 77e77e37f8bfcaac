// The screen's orientation lock and full screen. Each returns whether the
// page has the API; browsers refuse them often (orientation locks only in
// full screen or installed apps), and a refusal is dropped.
import { ORIENTATION } from './bridge.js';

// The last orientation asked for, and whether the page was in full screen
// then: a screen may ask every frame, the browser is asked again only when
// either changes (locking works only in full screen).
let asked = null;

// kind: an index of ORIENTATION.LOCKS, or ORIENTATION.AUTO to unlock.
export function lockOrientation(kind) {
  const o = screen.orientation;
  if (!o || typeof o.lock !== 'function') return false;
  const now = `${kind}:${!!document.fullscreenElement}`;
  if (now === asked) return true;
  asked = now;
  try {
    if (kind === ORIENTATION.AUTO) {
      if (typeof o.unlock === 'function') o.unlock();
    } else {
      Promise.resolve(o.lock(ORIENTATION.LOCKS[kind])).catch(() => {});
    }
  } catch {
    /* refused */
  }
  return true;
}

export function fullScreen(on) {
  const d = document;
  if (on) {
    const el = d.documentElement;
    if (typeof el.requestFullscreen !== 'function') return false;
    if (!d.fullscreenElement) Promise.resolve(el.requestFullscreen()).catch(() => {});
    return true;
  }
  if (typeof d.exitFullscreen !== 'function') return false;
  if (d.fullscreenElement) Promise.resolve(d.exitFullscreen()).catch(() => {});
  return true;
}
