// The screen wake lock, asked for again whenever the page is visible again
// (the browser releases it when the page hides).
export function createWakeLock() {
  let want = false;
  let lock = null;

  async function request() {
    if (!want || lock || document.visibilityState !== 'visible') return;
    try {
      lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => { lock = null; });
      if (!want) release();
    } catch {
      lock = null;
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
  };
}
