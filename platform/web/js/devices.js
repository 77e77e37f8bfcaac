// The page's devices for the C++ core (platform/web/web_devices.h), one
// module each: vibration, the torch, the screen wake lock, orientation lock,
// full screen and sharing. Each call returns whether the page has
// the API; a refusal that comes later (no permission, no user gesture,
// desktop) is caught and dropped, so a screen never breaks on a missing
// device.
import { fullScreen, lockOrientation } from './screen_modes.js';
import { share } from './sharing.js';
import { createTorch } from './torch.js';
import { vibrate } from './vibration.js';
import { createWakeLock } from './wake_lock.js';

export { createBuzz } from './vibration.js';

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
    // Inside a user gesture: what a refusal outside one may now get.
    fromGesture: () => wakeLock.fromGesture(),
  };
}
