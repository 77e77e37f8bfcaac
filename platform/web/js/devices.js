// The page's devices for the C++ core (platform/web/web_devices.h), one
// module each: vibration, the torch, the screen wake lock, orientation lock,
// full screen and the share sheet. Each call returns whether the page has
// the API; a refusal that comes later (no permission, no user gesture,
// desktop) is caught and dropped, so a screen never breaks on a missing
// device.
import { fullScreen, lockOrientation } from './screen_modes.js';
import { createTorch } from './torch.js';
import { vibrate } from './vibration.js';
import { createWakeLock } from './wake_lock.js';

export { createBuzz } from './vibration.js';

// The system's share sheet with the text and this page's address.
function share(text) {
  if (typeof navigator.share !== 'function') return false;
  const url = location.href.split('#')[0].split('?')[0];
  Promise.resolve(navigator.share({ title: document.title, text, url })).catch(() => {});
  return true;
}

export function createDevices() {
  const torch = createTorch();
  const wakeLock = createWakeLock();
  return {
    get torchState() { return torch.state; },
    vibrate,
    torch: (on) => torch.set(on),
    wakeLock: (on) => wakeLock.set(on),
    orientation: lockOrientation,
    fullScreen,
    share,
  };
}
