// A world backdrop covers the whole screen on every shape of screen, keeps
// its proportions, and follows the camera.
#include <gtest/gtest.h>

#include "platform/fx/screen_cover.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "tests/support/world.h"

namespace pb {
namespace {

TEST(ScreenCover, CoversEveryScreenShapeWithItsProportionsKept) {
  struct Case {
    Vec2 screen;
    Vec2 camera;
  } cases[] = {{{1080, 1920}, {0, 0}}, {{1170, 2532}, {0, 0}}, {{2048, 1536}, {0, 0}}, {{2532, 1170}, {1.5f, -2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    test::World w([](Scene& s) {
      Object& o = s.createObject("Backdrop");
      auto& r = o.addComponent<SpriteRenderer>();
      r.sprite = &sprites(s.engine()).add("bg", {540, 960});
      o.addComponent<ScreenCover>();
    });
    w.devices.screen.pixels = c.screen;
    renderer(w.engine).camera.position = c.camera;
    w.step();
    const Object& o = *w.engine.find("Backdrop");
    const Vec2 size = o.getComponent<SpriteRenderer>()->worldSize();
    const float viewH = 2 * renderer(w.engine).camera.halfHeight, viewW = viewH * c.screen.x / c.screen.y;
    EXPECT_GE(size.x, viewW - 1e-3f);
    EXPECT_GE(size.y, viewH - 1e-3f);
    // Just covering: one side fits exactly.
    EXPECT_NEAR(std::min(size.x - viewW, size.y - viewH), 0, 1e-3f);
    EXPECT_NEAR(size.x / size.y, 540.0f / 960, 1e-4f);
    EXPECT_NEAR(o.localPosition().x, c.camera.x, 1e-5f);
    EXPECT_NEAR(o.localPosition().y, c.camera.y, 1e-5f);
  }
}

}  // namespace
}  // namespace pb
