// The screen wake lock, asked for again whenever the page is visible again
// (the browser releases it when the page hides), and at the next user
// gesture after a refusal (some browsers grant it only inside one).
export function createWakeLock() {
  let want = false;
  let lock = null;
  let asking = false;
  let refused = false;

  async function request() {
    if (!want || lock || asking || document.visibilityState !== 'visible') return;
    asking = true;
    try {
      lock = await navigator.wakeLock.request('screen');
      refused = false;
      lock.addEventListener('release', () => { lock = null; });
      if (!want) release();
    } catch {
      lock = null;
      refused = true;
    } finally {
      asking = false;
    }
  }
  function release() {
    const l = lock;
    lock = null;
    if (l) l.release().catch(() => {});
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') request();
  });

  return {
    // Whether the page has the API.
    set(on) {
      if (!('wakeLock' in navigator)) return false;
      want = on;
      if (on) request();
      else release();
      return true;
    },
    // Inside a user gesture: a refused request is asked again.
    fromGesture() {
      if (refused) request();
    },
  };
}
