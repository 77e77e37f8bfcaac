// Keeps full-screen flashes under the three-flash threshold: a flash may
// start (reach the screen at full strength) only if fewer than `limit` flashes
// started in the last `windowMs`. A flash refused at its start stays refused
// until it ends, so it never jumps to full strength half-way.
export class FlashGate {
  constructor(limit = 3, windowMs = 1000) {
    this.limit = limit;
    this.windowMs = windowMs;
    this.onsets = [];
    this.inFlash = false;
    this.allowed = true;
  }

  // Called once per painted frame; true when this frame's flash (if any)
  // may be painted as the scene asks.
  frame(nowMs, flashing) {
    if (!flashing) {
      this.inFlash = false;
      return true;
    }
    if (!this.inFlash) {
      this.inFlash = true;
      while (this.onsets.length && nowMs - this.onsets[0] >= this.windowMs) this.onsets.shift();
      this.allowed = this.onsets.length < this.limit;
      if (this.allowed) this.onsets.push(nowMs);
    }
    return this.allowed;
  }
}

// Relative luminance (sRGB, 0..1) of a colour.
export function luminance(r, g, b) {
  const lin = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// A full-screen fill counts as a flash from this much luminance x alpha on
// (a 10 % change of relative luminance); a refused one is painted at half it.
export const FLASH_LEVEL = 0.1;
export const DIMMED_LEVEL = 0.05;
