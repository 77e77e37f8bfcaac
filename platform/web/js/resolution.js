// The painter's pixels per CSS pixel. A changed frame of a canvas painted in
// software costs the main thread in proportion to the canvas's pixels (the
// drawing, then handing the canvas to the compositor), so a device whose
// frames run long is painted at a lower ratio: its own, then 2, then 1.5,
// a rung at a time.
//
// Decided on windows of painted frames (a still screen paints none and
// decides nothing), WINDOW of them or as many as took WINDOW_MS (a slow
// device learns it in half a second), by their median main-thread cost:
// over SLOW_MS, a rung down. A window whose cost, grown by the pixels of
// the rung above, would still be under ROOM_MS counts towards a rung up,
// which takes `upWindows` such windows in a row; that doubles at each rung
// up, so a device that keeps coming down (a blast now and then) soon stays
// down. A start may begin at the ratio the last visit ended at (`start`);
// a first one guesses from how long the core took to start (`coreStarted`).
export const SLOW_MS = 14; // a 60 Hz frame is 16.7 ms: the rest is the compositor's
export const ROOM_MS = 8;
export const WINDOW = 30; // painted frames
export const WINDOW_MS = 500;
export const FEWEST = 5; // frames in a window cut short by WINDOW_MS
export const UP_WINDOWS = 4;
const MOST_UP_WINDOWS = 64;
// A core start (its module instantiated, its classes registered, its first
// screen built: the same work on every device) this long marks a device
// whose frames at its own ratio would run long.
export const SLOW_START_MS = 24;
const LOWER = [2, 1.5];

// The ratios a device of `deviceRatio` may be painted at, highest first.
export function rungsFor(deviceRatio) {
  const r = Number.isFinite(deviceRatio) && deviceRatio > 0 ? deviceRatio : 1;
  return [r, ...LOWER.filter((x) => x < r)];
}

export class Resolution {
  // fixed: a ratio to keep whatever the frames cost (null: follow them);
  // start: a rung to begin at (any other value: the top one).
  constructor(deviceRatio, { fixed = null, start = null } = {}) {
    this.costs = new Float64Array(WINDOW);
    this.fix(fixed, deviceRatio);
    const kept = this.rungs.indexOf(start);
    this.rung = Math.max(0, kept);
    this.kept = kept >= 0; // a rung the last visit ended at
  }

  // The core took `ms` to start. A first start (no rung kept from a last
  // visit) that ran long begins a rung down, before anything is painted:
  // coming down during the first screens would cost a full repaint and the
  // browser's new buffers, and frames too long meanwhile. A wrong guess
  // comes back up as any rung does. Returns whether the ratio changed.
  coreStarted(ms) {
    if (this.kept || this.rung !== 0 || this.rungs.length < 2 || !(ms > SLOW_START_MS)) return false;
    this.rung = 1;
    return true;
  }

  // Keeps `ratio` whatever the frames cost, or (null) follows them again
  // from the top rung.
  fix(ratio, deviceRatio = this.deviceRatio) {
    this.fixed = Number.isFinite(ratio) && ratio > 0 ? ratio : null;
    this.rungs = null;
    this.device(deviceRatio);
  }

  // The device's own ratio (again, after a resize): a new one starts over
  // from its top rung.
  device(deviceRatio) {
    this.deviceRatio = deviceRatio;
    const rungs = this.fixed ? [this.fixed] : rungsFor(deviceRatio);
    if (this.rungs && rungs[0] === this.rungs[0]) return;
    this.rungs = rungs;
    this.rung = 0;
    this.count = 0;
    this.spent = 0; // ms the window's frames took
    this.roomy = 0; // windows in a row with room for the rung above
    this.upWindows = UP_WINDOWS;
  }

  get ratio() {
    return this.rungs[this.rung];
  }

  // One painted frame's main-thread cost in ms; returns whether the ratio
  // changed (the canvas is to be sized for it).
  frame(costMs) {
    if (this.rungs.length < 2 || !(costMs >= 0)) return false;
    this.costs[this.count++] = costMs;
    this.spent += costMs;
    if (this.count < WINDOW && !(this.count >= FEWEST && this.spent >= WINDOW_MS)) return false;
    const n = this.count, costs = n < WINDOW ? this.costs.subarray(0, n) : this.costs;
    this.count = 0;
    this.spent = 0;
    costs.sort();
    const median = (costs[(n - 1) >> 1] + costs[n >> 1]) / 2;
    if (median > SLOW_MS) {
      this.roomy = 0;
      if (this.rung === this.rungs.length - 1) return false;
      this.rung++;
      return true;
    }
    if (this.rung === 0) return false;
    const grow = (this.rungs[this.rung - 1] / this.ratio) ** 2;
    if (median * grow >= ROOM_MS) {
      this.roomy = 0;
      return false;
    }
    if (++this.roomy < this.upWindows) return false;
    this.rung--;
    this.roomy = 0;
    this.upWindows = Math.min(MOST_UP_WINDOWS, this.upWindows * 2);
    return true;
  }
}

// Carries the resolution's decisions to the canvas: a rung down at once (the
// device is struggling), a rung up only at the next frame that repaints
// everything anyway, a new screen, since coming up on a screen in motion
// costs a full repaint and the browser's new buffers for pixels nobody was
// waiting for. Frames are not measured while a rise waits (they are paid
// at the ratio below the one decided).
export class RatioChanges {
  // apply(rising): sizes the canvas for the resolution's ratio (rising: a
  // rung up, with a new screen).
  constructor(resolution, apply) {
    this.resolution = resolution;
    this.apply = apply;
    this.rising = false;
  }

  // One painted frame's main-thread cost in ms.
  cost(ms) {
    const was = this.resolution.ratio;
    if (this.rising || !this.resolution.frame(ms)) return;
    if (this.resolution.ratio > was) this.rising = true;
    else this.apply(false);
  }

  // A frame is about to be painted, repainting everything where `everywhere`.
  frame(everywhere) {
    if (!this.rising || !everywhere) return;
    this.rising = false;
    this.apply(true);
  }

  // The canvas was sized some other way (a resize, a ratio fixed by hand).
  reset() {
    this.rising = false;
  }
}
