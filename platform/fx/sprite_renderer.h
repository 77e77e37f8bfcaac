// A sprite in the world, drawn at its object's world position, rotation (about
// z) and scale. Its size in world units is the sprite's native size divided
// by `pixelsPerUnit`, times the object's scale; a negative scale mirrors it,
// as flipX / flipY do. The draw list paints world sprites and particles
// under the UI, by sorting order, then in hierarchy order (render/renderer.h).
// With a shared material, the sprite is drawn shifted by the material's
// texture offset (render/material.h).
#pragma once
#include "platform/engine/class_info.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace pb {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  static const ClassInfo& info();
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 100;  // sprite pixels per world unit
  Material* sharedMaterial = nullptr;  // one of the engine's materials, or none

  // The drawn size in world units (never negative); zero without a sprite
  // or with a pixels-per-unit that is not positive.
  Vec2 worldSize() const;
  void describe(JsonWriter& w) const override;
};

}  // namespace pb
