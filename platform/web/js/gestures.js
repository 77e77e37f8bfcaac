// The user's gestures, where the browser lets the page do what needs one.
// The sound output is unlocked as a finger lands (pointerdown, touchstart),
// so the tap's own sound is kept while it comes up (audio.js), and again at
// the events that count as the user's activation (pointerup, touchend,
// click, keydown), where `activated()` also asks again for what needs an
// activation (motion access, a refused wake lock). A click steps the core
// inside it (`step`), as a pointer press and release do (input.js), so what
// a control does runs inside the activation: sharing and copying above all,
// which some browsers refuse a moment later.
const LANDING = ['pointerdown', 'touchstart'];
const ACTIVATING = ['pointerup', 'touchend', 'click', 'keydown'];

export function attachGestures({ unlock, activated, step }) {
  const early = { capture: true, passive: true };
  for (const type of LANDING) window.addEventListener(type, unlock, early);
  const onActivation = () => {
    unlock();
    activated();
  };
  for (const type of ACTIVATING) window.addEventListener(type, onActivation, early);
  window.addEventListener('click', step, { passive: true });
}
