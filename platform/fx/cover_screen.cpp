/*
 * Takes the object's scale on enable as the floor, then refits it to the camera's view at each
 * update.
 */
#include "platform/fx/cover_screen.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/renderer.h"

namespace pb {

PB_CLASS(CoverScreen) { return b; }

void CoverScreen::onEnable() {
  base_ = object().localScale();
  fit();
}

void CoverScreen::fit() {
  const SpriteRenderer* r = object().getComponent<SpriteRenderer>();
  Vec2 screen = device(engine()).screenSize();
  float half = renderer(engine()).camera.halfHeight;
  if (!r || !(screen.y > 0) || !(half > 0)) return;
  Vec2 size = r->worldSize();  // at the present scale
  Vec3 now = object().localScale();
  if (!(size.x > 0) || !(size.y > 0) || now.x == 0 || now.y == 0) return;
  // Dividing out the present scale keeps repeated fits from compounding: a sprite 6 wide at scale
  // 2 is 3 natively, so a view 12 wide needs scale 4.
  Vec2 native{size.x / std::abs(now.x), size.y / std::abs(now.y)};
  const float viewH = 2 * half, viewW = viewH * screen.x / screen.y;
  const float k = std::max({base_.x, viewW / native.x, viewH / native.y});
  object().setLocalScale({k, k, base_.z});
}

}  // namespace pb
