/*
 * Computes a sprite's drawn size and writes its state as JSON, where the texture offset appears
 * only with a shared material.
 */
#include "platform/fx/sprite_renderer.h"

#include <cmath>

#include "platform/engine/json.h"

namespace pb {

PB_CLASS(SpriteRenderer) { return b.PB_FIELDS(color, flipX, flipY, sortingOrder); }

Vec2 SpriteRenderer::worldSize() const {
  if (!sprite || !(pixelsPerUnit > 0)) return {};
  Vec3 s = object().lossyScale();
  // The absolute value keeps a mirrored sprite's size positive: 200 pixels at 100 per unit under a
  // scale of -1.5 are 3 units across.
  return {sprite->size.x / pixelsPerUnit * std::fabs(s.x), sprite->size.y / pixelsPerUnit * std::fabs(s.y)};
}

void SpriteRenderer::describe(JsonWriter& w) const {
  w.key("sprite");
  if (sprite) w.value(sprite->name);
  else w.null();
  w.key("color").beginArray().value(color.r).value(color.g).value(color.b).value(color.a).endArray();
  w.key("sortingOrder").value(sortingOrder);
  if (sharedMaterial) {
    Vec2 o = sharedMaterial->mainTextureOffset;
    w.key("textureOffset").beginArray().value(o.x).value(o.y).endArray();
  }
}

}  // namespace pb
