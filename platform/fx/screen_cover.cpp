#include "platform/fx/screen_cover.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/fx/screen_shake.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/renderer.h"

namespace pb {

PB_CLASS(ScreenCover) { return b; }

void ScreenCover::update() {
  const SpriteRenderer* s = object().getComponent<SpriteRenderer>();
  if (!s || !s->sprite || !(s->pixelsPerUnit > 0)) return;
  Vec2 native{s->sprite->size.x / s->pixelsPerUnit, s->sprite->size.y / s->pixelsPerUnit};
  Vec2 screen = device(engine()).screenSize();
  const Renderer& r = renderer(engine());
  const OrthoCamera& cam = r.camera;
  if (!(native.x > 0 && native.y > 0 && screen.y > 0 && cam.halfHeight > 0)) return;
  // A shaking screen never shows past the backdrop's edge: it grows by the
  // furthest the shake can swing this frame, which it does not know yet.
  const float shake = screenShake(engine()).reach();
  float height = 2 * cam.halfHeight + 2 * shake;
  float width = 2 * cam.halfHeight * screen.x / screen.y + 2 * shake;
  float k = std::max(width / native.x, height / native.y);
  object().setLocalScale({k, k, 1});
  object().setLocalPosition({cam.position.x, cam.position.y, object().localPosition().z});
}

}  // namespace pb
