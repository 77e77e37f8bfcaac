/*
 * Finds or makes materials by name with a linear search, and reduces texture offsets to one turn.
 */
#include "platform/render/material.h"

#include <cmath>

namespace pb {

Material& MaterialLibrary::get(std::string_view name) {
  for (auto& m : materials_)
    if (m.name == name) return m;
  materials_.push_back({std::string(name)});
  return materials_.back();
}

Vec2 wrapTextureOffset(Vec2 o) {
  auto wrap = [](float v) {
    if (!std::isfinite(v)) return 0.0f;
    float f = v - std::floor(v);
    // A tiny negative v, such as -1e-9, rounds to exactly 1 here.
    return f >= 1.0f ? 0.0f : f;
  };
  return {wrap(o.x), wrap(o.y)};
}

}  // namespace pb
