// Vibration (also the haptic presets' patterns) on navigator.vibrate.
// Returns whether the page has the API; a refusal is dropped.
export function vibrate(pattern) {
  if (typeof navigator.vibrate !== 'function') return false;
  try {
    navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern);
  } catch {
    /* refused */
  }
  return true;
}
