// The numbers the page and the C++ core agree on, in one place for every
// script of the page. Each block names the C++ side it mirrors.

// A paint record (platform/web/web_painter.h, PaintRecord): WORDS four-byte
// words, read as ints (I) or floats (F) at these offsets.
export const RECORD = {
  WORDS: 16,
  KIND: 0, // I: one of KIND
  REF: 1, // I: the sprite id (-1 none), or the text's byte address
  TEXT_BYTES: 2, // I
  FLAGS: 3, // I: FLAG bits
  CX: 4, CY: 5, W: 6, H: 7, // F: the rectangle's centre and size, CSS px
  ROTATION: 8, // F: degrees, counter-clockwise on screen
  R: 9, G: 10, B: 11, A: 12, // F: tint and opacity
  FILL: 13, // F: the part of a filled image drawn, from the left
  FONT_SIZE: 14, // F: CSS px (text)
  OFFSET_X: 14, OFFSET_Y: 15, // F: a sprite's texture offset, parts of the picture (wrapping)
};

// DrawCmd::Kind (platform/render/draw_list.h).
export const KIND = { SPRITE: 0, TEXT: 1, FILL: 2, CAMERA: 3 };
export const KIND_NAMES = ['sprite', 'text', 'fill', 'camera'];

export const FLAG = {
  FLIP_X: 1,
  FLIP_Y: 2,
  BOLD: 4,
  FULL_SCREEN: 8,
  ALIGN_SHIFT: 4, // two bits: 0 left, 1 centre, 2 right
  CONTINUED: 64, // text: a rich-text run after the previous record, on its line
  PARTICLE: 128, // a sprite: a particle's, whose size changes as it lives
  WORLD: 256, // a sprite of the world, which the screen shake moves
};

// What a frame changes on screen (web_painter.h, PaintChange): ints, then
// the changed box as floats (CSS px), and a second box apart from it where
// PARTS is 2.
export const CHANGE = { CHANGED: 0, FIRST: 1, EVERYWHERE: 2, PARTS: 3, X0: 4, Y0: 5, X1: 6, Y1: 7, X2: 8, Y2: 9, X3: 10, Y3: 11 };

// WebInput::Event (platform/web/web_devices.h).
export const POINTER = { DOWN: 0, MOVE: 1, UP: 2, CANCEL: 3 };

// MotionAccess (platform/input/input.h), as pb_motion_access takes it.
export const MOTION_ACCESS = { UNKNOWN: 0, GRANTED: 1, REFUSED: 2, ABSENT: 3 };

// CameraDevice::State (platform/device/camera.h).
export const CAMERA = { STOPPED: 0, STARTING: 1, PLAYING: 2, DENIED: 3, FAILED: 4 };

// pbjs_orientation's kinds (platform/web/js_bridge.h): the lock for each,
// and AUTO to unlock.
export const ORIENTATION = { LOCKS: ['portrait-primary', 'landscape-primary', 'landscape-secondary'], AUTO: 3 };

// BreakEvent (platform/adsdk/ad_break_service.h): the ad script's callbacks
// of one break, as pb_ad_event reports them.
export const AD_EVENT = { BEFORE_REWARD: 0, BEFORE_AD: 1, AFTER_AD: 2, VIEWED: 3, DISMISSED: 4, DONE: 5 };
