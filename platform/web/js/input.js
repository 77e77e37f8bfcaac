// Pointer, keyboard and motion events into the C++ input state. Touch and pen
// pointers are fingers; the mouse is the mouse (its left button is "Fire1").
// Desktop stand-in for shaking: hold the space bar or S.
//
// toScreen(clientX, clientY) gives the point on the app's screen (a turned
// canvas, screen_fit.js); by default the canvas's own offset is taken off.
// A finger or button going down or up runs `step` inside the same event (the
// page steps the core there): what a press starts, a gun's shot above all,
// is heard without waiting for the next animation frame, and what a release
// does (a control's action: share, copy, full screen) runs inside the user's
// activation, which some browsers require.
import { MOTION_ACCESS as ACCESS, POINTER } from './bridge.js';

const { DOWN, MOVE, UP, CANCEL } = POINTER;

// Returns the motion's calls (attachMotion) and moveTo(canvas): the
// screen's canvas replaced, its listeners move along.
export function attachInput(screen, M, { toScreen = null, step = () => {} } = {}) {
  let canvas = screen;
  const local = (e) => {
    if (toScreen) return toScreen(e.clientX, e.clientY);
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  const motion = attachMotion(M);
  const listenOn = attachPointers(M, local, step, motion);
  listenOn(canvas);
  attachShakeKeys(M);
  return Object.assign(motion, {
    moveTo(fresh) {
      canvas = fresh;
      listenOn(fresh);
    },
  });
}

// Pointers: the mouse as the mouse, any other pointer as a finger. A press
// counts on the canvas given to the returned function; moves and releases
// anywhere.
function attachPointers(M, local, step, motion) {
  const onPointer = (kind) => (e) => {
    if (kind === DOWN) motion.landed();
    const [x, y] = local(e);
    if (e.pointerType === 'mouse') {
      let down = -1;
      if (e.button === 0 && kind === DOWN) down = 1;
      if (e.button === 0 && (kind === UP || kind === CANCEL)) down = 0;
      M._pb_mouse(x, y, down);
    } else {
      M._pb_pointer(e.pointerId, kind, x, y);
    }
    if (kind === DOWN && e.cancelable) e.preventDefault();
    if (kind === DOWN || kind === UP) step();
    if (kind === DOWN) motion.pressed();
  };
  window.addEventListener('pointermove', onPointer(MOVE), { passive: true });
  window.addEventListener('pointerup', onPointer(UP));
  window.addEventListener('pointercancel', onPointer(CANCEL));
  const down = onPointer(DOWN), noMenu = (e) => e.preventDefault();
  return (canvas) => {
    canvas.addEventListener('pointerdown', down);
    canvas.addEventListener('contextmenu', noMenu);
  };
}

function attachShakeKeys(M) {
  const shakeKey = (e) => e.key === ' ' || e.key === 's' || e.key === 'S';
  window.addEventListener('keydown', (e) => {
    if (!shakeKey(e)) return;
    e.preventDefault();
    if (!e.repeat) M._pb_shake_key(1);
  });
  window.addEventListener('keyup', (e) => {
    if (shakeKey(e)) M._pb_shake_key(0);
  });
  window.addEventListener('blur', () => M._pb_shake_key(0));
}

// The accelerometer, listened to at once where no permission is needed.
// iOS asks for motion access from a user gesture (fromGesture()), once per
// visit, at the first one on a screen that reads the motion, and again when
// the app asks (its hint's tap); a refusal leaves the reading at rest and
// the app goes on. The core says whether it read the motion since it was
// last asked: as a finger lands (the screen's reads since the last gesture,
// before the tap can change the screen) and after the press's own step (a
// screen that reads it only on a press). The core is told whether motion
// comes: refused, absent (no motion events, an event without readings, or
// none within NO_READINGS_MS of listening) or granted (a reading came).
const NO_READINGS_MS = 3000;

function attachMotion(M) {
  let access = -1;
  const report = (a) => {
    if (a !== access) M._pb_motion_access((access = a));
  };
  const onMotion = (e) => {
    const v = (n) => (typeof n === 'number' ? n : NaN);
    // Where there is no gyroscope the rate is null: the core then follows
    // the change of acceleration instead.
    const r = e.rotationRate;
    if (r && typeof r.alpha === 'number') M._pb_rotation(v(r.alpha), v(r.beta), v(r.gamma));
    const a = e.accelerationIncludingGravity;
    const reading = a && typeof a.x === 'number';
    if (reading) report(ACCESS.GRANTED);
    else if (access !== ACCESS.GRANTED) report(ACCESS.ABSENT); // a device without the sensor says so
    if (!a) return;
    M._pb_motion(v(a.x), v(a.y), v(a.z));
  };
  let listening = false;
  const listen = () => {
    if (listening) return;
    listening = true;
    window.addEventListener('devicemotion', onMotion);
    setTimeout(() => { if (access !== ACCESS.GRANTED) report(ACCESS.ABSENT); }, NO_READINGS_MS);
  };
  const hasMotion = typeof DeviceMotionEvent !== 'undefined';
  const needsPermission = hasMotion && typeof DeviceMotionEvent.requestPermission === 'function';
  if (!hasMotion) report(ACCESS.ABSENT);
  else if (!needsPermission) listen();
  let asked = false;
  let onMotionScreen = false;
  const ask = () => {
    asked = true;
    try {
      Promise.resolve(DeviceMotionEvent.requestPermission())
        .then((state) => (state === 'granted' ? listen() : report(ACCESS.REFUSED)))
        .catch(() => report(ACCESS.REFUSED));
    } catch {
      report(ACCESS.REFUSED);
    }
  };
  return {
    landed() { onMotionScreen = M._pb_motion_used() === 1; },
    pressed() { if (M._pb_motion_used() === 1) onMotionScreen = true; },
    fromGesture() {
      const again = M._pb_motion_asked() === 1;
      if (!needsPermission || listening) return;
      if (again || (!asked && onMotionScreen)) ask();
    },
  };
}
