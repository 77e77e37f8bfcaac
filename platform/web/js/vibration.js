// Vibration (also the haptic presets' patterns) on navigator.vibrate.
// Returns whether the page has the API; a refusal is dropped.

// Vibration asked for every frame is one continuous buzz. A pulse starts a
// long buzz at once; at the next animation frame, if no pulse came since,
// the buzz is cut to what the pulse asked for, and if pulses kept coming it
// goes on (renewed before it runs out) until the first frame without one,
// where it stops: within a frame of the last request, however slow the
// frames. Patterns play as they are. `vibrate`, `nextFrame` and `now` stand
// in for the page's navigator.vibrate, requestAnimationFrame and clock.
export function createBuzz({
  vibrate = (p) => navigator.vibrate(p),
  nextFrame = (fn) => requestAnimationFrame(fn),
  now = () => performance.now(),
} = {}) {
  const LONG_MS = 1000;
  let watch = 0; // the running buzz's number; checks of an ended one do nothing
  let watching = false; // a buzz runs and its frame check is due
  let requests = 0; // pulses asked for since the buzz began
  let asked = false; // a pulse came since the last check
  let buzzUntil = 0; // when the long vibration runs out
  let pulseEnd = 0; // when the first pulse alone would end
  const call = (p) => {
    try {
      vibrate(p);
    } catch {
      /* refused */
    }
  };
  const buzz = (t) => {
    call(LONG_MS);
    buzzUntil = t + LONG_MS;
  };
  const check = (id) => (t) => {
    if (id !== watch) return;
    if (asked) {
      asked = false;
      if (t >= buzzUntil - LONG_MS / 2) buzz(t);
      nextFrame(check(id));
      return;
    }
    watching = false;
    const left = requests === 1 ? pulseEnd - t : 0;
    call(left > 0 ? Math.ceil(left) : 0);
  };
  const stop = () => {
    if (watching) call(0);
    watching = asked = false;
    watch++;
  };
  if (typeof document !== 'undefined')
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState !== 'visible') stop();
    });
  return {
    pulse(ms) {
      requests++;
      if (watching) {
        asked = true;
        return;
      }
      const t = now();
      watching = true;
      requests = 1;
      pulseEnd = t + ms;
      buzz(t);
      nextFrame(check(++watch));
    },
    pattern(p) {
      stop();
      call(p);
    },
  };
}

let buzz = null;  // made at the first request

export function vibrate(pattern) {
  if (typeof navigator.vibrate !== 'function') return false;
  if (!buzz) buzz = createBuzz();
  if (pattern.length === 1) buzz.pulse(pattern[0]);
  else buzz.pattern(pattern);
  return true;
}
