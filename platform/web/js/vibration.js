// Vibration (also the haptic presets' patterns) on navigator.vibrate.
// Returns whether the page has the API; a refusal is dropped.

// Vibration asked for every frame is one continuous buzz. A pulse starts a
// long buzz at once; at the next animation frame, if no pulse came since,
// the buzz is cut to what the pulse asked for, and if pulses kept coming it
// goes on (renewed before it runs out) until the first frame without one,
// where it stops: within a frame of the last request, however slow the
// frames. Patterns play as they are. `vibrate`, `nextFrame` and `now` stand
// in for the page's navigator.vibrate, requestAnimationFrame and clock.
export const createBuzz = (options) => new Buzz(options);

const LONG_MS = 1000;

class Buzz {
  constructor({
    vibrate = (p) => navigator.vibrate(p),
    nextFrame = (fn) => requestAnimationFrame(fn),
    now = () => performance.now(),
  } = {}) {
    Object.assign(this, { vibrate, nextFrame, now });
    this.watch = 0; // the running buzz's number; checks of an ended one do nothing
    this.watching = false; // a buzz runs and its frame check is due
    this.requests = 0; // pulses asked for since the buzz began
    this.asked = false; // a pulse came since the last check
    this.buzzUntil = 0; // when the long vibration runs out
    this.pulseEnd = 0; // when the first pulse alone would end
    if (typeof document !== 'undefined')
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState !== 'visible') this.stop();
      });
  }

  call(p) {
    try {
      this.vibrate(p);
    } catch {
      /* refused */
    }
  }

  buzz(t) {
    this.call(LONG_MS);
    this.buzzUntil = t + LONG_MS;
  }

  // The frame check of buzz `id`, as a frame callback.
  check(id) {
    return (t) => {
      if (id !== this.watch) return;
      if (this.asked) {
        this.asked = false;
        if (t >= this.buzzUntil - LONG_MS / 2) this.buzz(t);
        this.nextFrame(this.check(id));
        return;
      }
      this.watching = false;
      const left = this.requests === 1 ? this.pulseEnd - t : 0;
      this.call(left > 0 ? Math.ceil(left) : 0);
    };
  }

  stop() {
    if (this.watching) this.call(0);
    this.watching = this.asked = false;
    this.watch++;
  }

  pulse(ms) {
    this.requests++;
    if (this.watching) {
      this.asked = true;
      return;
    }
    const t = this.now();
    this.watching = true;
    this.requests = 1;
    this.pulseEnd = t + ms;
    this.buzz(t);
    this.nextFrame(this.check(++this.watch));
  }

  pattern(p) {
    this.stop();
    this.call(p);
  }
}

let buzz = null;  // made at the first request

export function vibrate(pattern) {
  if (typeof navigator.vibrate !== 'function') return false;
  if (!buzz) buzz = createBuzz();
  if (pattern.length === 1) buzz.pulse(pattern[0]);
  else buzz.pattern(pattern);
  return true;
}
