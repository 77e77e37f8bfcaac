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

// Vibration, the torch, the screen wake lock, orientation lock and full
// screen on the page's APIs. Each returns whether the page has the API; a
// Vibration, the torch, the screen wake lock, orientation lock, full screen
// and the share sheet on the page's APIs. Each returns whether the page has the API; a
// refusal that comes later (no permission, no user gesture, desktop) is
// caught and dropped, so a screen never breaks on a missing device.
export function createDevices() {
  const buzz = createBuzz();
  let wantAwake = false;
  let lock = null;
  // The last orientation asked for, and whether the page was in full screen
  // then: a screen may ask every frame, the browser is asked again only when
  // either changes (locking works only in full screen).
  let asked = null;

  async function requestWakeLock() {
    if (!wantAwake || lock || document.visibilityState !== 'visible') return;
    try {
      lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => { lock = null; });
      if (!wantAwake) release();
    } catch {
      lock = null;
    }
  }
  function release() {
    const l = lock;
    lock = null;
    if (l) l.release().catch(() => {});
  }

  // The torch is the rear camera's torch: it needs the camera, so the stream
  // is opened when the torch goes on and closed when it goes off. A camera
  // without a torch (or a refused camera) makes it unavailable for the session.
  let torch = 'unknown'; // 'unknown' | 'available' | 'unavailable'
  let track = null;
  let wantTorch = false;
  let busy = null;
  const canTorch = () =>
    torch !== 'unavailable' && window.isSecureContext && navigator.mediaDevices &&
    typeof navigator.mediaDevices.getUserMedia === 'function';

  async function applyTorch() {
    if (wantTorch && !track) {
      const stream = await navigator.mediaDevices.getUserMedia({
        video: { facingMode: { ideal: 'environment' } },
        audio: false,
      });
      track = stream.getVideoTracks()[0] || null;
      const caps = track && typeof track.getCapabilities === 'function' ? track.getCapabilities() : {};
      if (!track || !caps.torch) {
        stream.getTracks().forEach((t) => t.stop());
        track = null;
        torch = 'unavailable';
        return;
      }
      torch = 'available';
    }
    if (!track) return;
    await track.applyConstraints({ advanced: [{ torch: wantTorch }] });
    if (!wantTorch) {
      track.stop();
      track = null;
    }
  }

  function runTorch() {
    if (busy) return;
    busy = applyTorch()
      .catch(() => { torch = 'unavailable'; })
      .finally(() => {
        busy = null;
        // The wish changed while the camera was opening: follow it.
        if (torch !== 'unavailable' && wantTorch !== (track !== null)) runTorch();
      });
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') requestWakeLock();
  });

  return {
    get torchState() { return torch; },
    vibrate(pattern) {
      if (typeof navigator.vibrate !== 'function') return false;
      if (pattern.length === 1) buzz.pulse(pattern[0]);
      else buzz.pattern(pattern);
      return true;
    },
    torch(on) {
      if (!canTorch()) return false;
      wantTorch = on;
      runTorch();
      return true;
    },
    wakeLock(on) {
      if (!('wakeLock' in navigator)) return false;
      wantAwake = on;
      if (on) requestWakeLock();
      else release();
      return true;
    },
    orientation(kind) {
      const o = screen.orientation;
      if (!o || typeof o.lock !== 'function') return false;
      const now = `${kind}:${!!document.fullscreenElement}`;
      if (now === asked) return true;
      asked = now;
      try {
        if (kind === 3) {
          if (typeof o.unlock === 'function') o.unlock();
        } else {
          const type = ['portrait-primary', 'landscape-primary', 'landscape-secondary'][kind];
          // Browsers lock only in full screen or installed apps: a refusal is expected.
          Promise.resolve(o.lock(type)).catch(() => {});
        }
      } catch {
        /* refused */
      }
      return true;
    },
    // The system's share sheet with the text and this page's address.
    share(text) {
      if (typeof navigator.share !== 'function') return false;
      const url = location.href.split('#')[0].split('?')[0];
      Promise.resolve(navigator.share({ title: document.title, text, url })).catch(() => {});
      return true;
    },
    fullScreen(on) {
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
    },
  };
}
