// Materials: named drawing settings shared by every renderer that uses one,
// so a change to a material (its main texture's offset) shows on all of
// them at once. A sprite renderer with a material draws its sprite shifted
// by the offset, wrapping round: an offset of (0.25, 0) shows the picture
// from a quarter of its width on, its first quarter after it (a scrolling
// background).
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace pb {

struct Material {
  std::string name;
  Vec2 mainTextureOffset{0, 0};  // parts of the texture's width and height
};

class MaterialLibrary : public Extension {
 public:
  explicit MaterialLibrary(Engine&) {}
  // The material of that name, made on first use.
  Material& get(std::string_view name);

 private:
  std::deque<Material> materials_;  // stable addresses
};

inline MaterialLibrary& materials(Engine& e) { return e.ext<MaterialLibrary>(); }

// The offset as the part of a turn round the texture, in [0, 1) per axis.
Vec2 wrapTextureOffset(Vec2 offset);

}  // namespace pb
