// Hands the frame's draw list to the page's painter (platform/web/js/
// painter.js) as one flat array of fixed-size records, read in place from
// wasm memory; sprites cross once, as ids the page maps to its images.
//
// Record layout (16 four-byte words; the page reads ints and floats):
//   0 kind  1 sprite id (-1 none) | text pointer  2 text bytes  3 flags
//   4 cx  5 cy  6 w  7 h  8 rotation  9 r  10 g  11 b  12 a  13 fill
//   14 font size (text) | texture offset x (sprite)  15 texture offset y (sprite)
// flags: 1 flipX, 2 flipY, 4 bold, 8 full screen, bits 4-5 text alignment.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace pb {

struct PaintRecord {
  int32_t kind, ref, textLen, flags;
  float cx, cy, w, h, rotation, r, g, b, a, fill, fontSize, offsetY;
};
static_assert(sizeof(PaintRecord) == 64);

class WebPainter {
 public:
  // Tells the page about a sprite so it loads the image before it is drawn.
  int preload(const Sprite& sprite);
  // Fills the records for `list`; returns how many there are.
  int encode(const DrawList& list);
  const PaintRecord* records() const { return records_.data(); }

 private:
  std::unordered_map<const Sprite*, int> ids_;
  std::vector<PaintRecord> records_;  // keeps its capacity between frames
};

}  // namespace pb
