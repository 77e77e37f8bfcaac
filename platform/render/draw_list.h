// The draw list: each frame the visible objects become a flat list of draw
// commands in painting order. Headless tests inspect it; the web backend
// paints it on a canvas.
//
// Coordinates are screen pixels of the logical screen (the backend scales by
// the device pixel ratio), origin at the top-left corner, y pointing down;
// rotations are degrees, counter-clockwise on screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace pb {

struct DrawCmd {
  enum class Kind : uint8_t { Sprite, Text, Fill, Camera, Texture };
  Kind kind = Kind::Sprite;
  const Sprite* sprite = nullptr;    // Sprite
  const std::string* text = nullptr; // Text: valid until the next build
  Vec2 center;                       // of the drawn rectangle
  Vec2 size;                         // unrotated, before the flip
  float rotation = 0;
  bool flipX = false, flipY = false;
  Color color = Color::white();      // tint; alpha is the opacity
  float fill = 1;                    // filled images: the part drawn, from the left
  float fontSize = 0;                // Text, in screen pixels
  uint8_t align = 1;                 // Text: 0 left, 1 centre, 2 right
  bool bold = false;
  bool fullScreen = false;           // Fill covering the screen (flash limiting)
  bool particle = false;             // Sprite: a particle's picture (its size changes as it lives)
  bool world = false;                // Sprite: drawn in the world, which the screen shake moves
  bool continued = false;            // Text: a rich-text run after the previous command, on its line
  const std::string* texture = nullptr;  // Texture: its name; valid until the next build
  Vec2 uvOffset{0, 0}, uvSize{1, 1};     // Texture, Camera: the part of the texture shown;
                                         // Sprite: the picture shifted by uvOffset, wrapping round
};

class DrawList {
 public:
  void clear() { cmds_.clear(); }
  DrawCmd& push() {
    cmds_.emplace_back();
    return cmds_.back();
  }
  const std::vector<DrawCmd>& commands() const { return cmds_; }
  size_t size() const { return cmds_.size(); }

 private:
  std::vector<DrawCmd> cmds_;  // keeps its capacity: no allocation in steady state
};

}  // namespace pb
