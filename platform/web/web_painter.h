// Hands the frame's draw list to the page's painter (platform/web/js/
// painter.js) as one flat array of fixed-size records, read in place from
// wasm memory, with what the frame changes on screen against the last one
// painted (ChangeTracker), so the page paints only that; sprites cross once,
// as ids the page maps to its images.
//
// Record layout (16 four-byte words; the page reads ints and floats; the
// offsets are named in js/bridge.js, RECORD):
//   0 kind  1 sprite id (-1 none) | text pointer  2 text bytes  3 flags
//   4 cx  5 cy  6 w  7 h  8 rotation  9 r  10 g  11 b  12 a  13 fill
//   14 font size (text) | texture offset x (sprite)  15 texture offset y (sprite)
// flags: 1 flipX, 2 flipY, 4 bold, 8 full screen, bits 4-5 text alignment,
// 64 a rich-text run that follows the previous record on its line, 128 a
// particle (a sprite whose size changes as it lives), 256 a sprite of the
// world (the screen shake moves it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/screen_change.h"

namespace pb {

struct PaintRecord {
  int32_t kind, ref, textLen, flags;
  float cx, cy, w, h, rotation, r, g, b, a, fill, fontSize, offsetY;
};
static_assert(sizeof(PaintRecord) == 64 && offsetof(PaintRecord, cx) == 16 && offsetof(PaintRecord, fontSize) == 56);

// What the frame changes (ScreenChange), for the page (js/bridge.js, CHANGE).
struct PaintChange {
  int32_t changed, firstChanged, everywhere, parts;  // parts: 1, or 2 when the second box is used
  float x0, y0, x1, y1;  // the changed box
  float x2, y2, x3, y3;  // ... the second, apart from it
};
static_assert(sizeof(PaintChange) == 48 && offsetof(PaintChange, x0) == 16 && offsetof(PaintChange, x2) == 32);

class WebPainter {
 public:
  // Tells the page about a sprite so it loads the image before it is drawn;
  // a soft one may be painted at a lower resolution (content/sprites.h).
  int preload(const Sprite& sprite);
  // Fills the records for `list`; returns how many there are.
  int encode(const DrawList& list);
  // The same for a frame of the core, and what it changes against the last
  // frame the page took for painting: a step the page does not paint (one
  // inside a tap) adds its change to the next one.
  int encodeFrame(const DrawList& list, Vec2 screen);
  const PaintRecord* records() const { return records_.data(); }
  // What the frames since the last call change: the page paints them now.
  const PaintChange* takeChange() {
    taken_ = true;
    return &change_;
  }

 private:
  std::unordered_map<const Sprite*, int> ids_;
  std::vector<PaintRecord> records_;  // keeps its capacity between frames
  ChangeTracker tracker_;
  PaintChange change_{1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  bool taken_ = false;  // change_ went to the page; the next frame starts afresh
};

}  // namespace pb
