// A world backdrop covers the whole screen on every shape of screen, keeps
// its proportions, and follows the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/fx/screen_cover.h"
#include "platform/fx/screen_shake.h"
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
    // The scene is already built here and no frame has run, so the cover has to pick up the screen
    // size and the camera position during the step below.
    w.devices.screen.pixels = c.screen;
    renderer(w.engine).camera.position = c.camera;
    w.step();
    const Object& o = *w.engine.find("Backdrop");
    const Vec2 size = o.getComponent<SpriteRenderer>()->worldSize();
    // The view's width follows from its height and the screen's shape. At 2048x1536 it is 1.33
    // viewH, so a 9:16 picture that just fits the width is about 2.37 viewH tall and spills over
    // top and bottom.
    const float viewH = 2 * renderer(w.engine).camera.halfHeight, viewW = viewH * c.screen.x / c.screen.y;
    EXPECT_GE(size.x, viewW - 1e-3f);
    EXPECT_GE(size.y, viewH - 1e-3f);
    // Just covering: one side fits exactly.
    EXPECT_NEAR(std::min(size.x - viewW, size.y - viewH), 0, 1e-3f);
    // Stretching each axis on its own would pass the checks above; only this one fails then.
    EXPECT_NEAR(size.x / size.y, 540.0f / 960, 1e-4f);
    EXPECT_NEAR(o.localPosition().x, c.camera.x, 1e-5f);
    EXPECT_NEAR(o.localPosition().y, c.camera.y, 1e-5f);
  }
}

// From the first frame a shake moves the picture, the backdrop reaches past
// every edge the shake brings into view.
TEST(ScreenCover, NoEdgeShowsWhileTheScreenShakes) {
  test::World w([](Scene& s) {
    Object& o = s.createObject("Backdrop");
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = &sprites(s.engine()).add("bg", {540, 960});
    o.addComponent<ScreenCover>();
  });
  w.devices.screen.pixels = {1080, 1920};
  w.step();
  // The kick comes after one quiet frame. The 40 frames below last two thirds of a second, by
  // which time the shake must have ended.
  screenShake(w.engine).kick(0.4f, 0.5f);
  const Renderer& r = renderer(w.engine);
  const float viewH = 2 * r.camera.halfHeight, viewW = viewH * 1080 / 1920;
  int moved = 0;
  for (int frame = 0; frame < 40; ++frame) {
    w.step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Vec2 size = w.engine.find("Backdrop")->getComponent<SpriteRenderer>()->worldSize();
    // The backdrop is centred, so a shift to one side needs that much spare on both: a shake of
    // 0.1 asks for 0.2 more width.
    EXPECT_GE(size.x, viewW + 2 * std::abs(r.shake.x) - 1e-4f);
    EXPECT_GE(size.y, viewH + 2 * std::abs(r.shake.y) - 1e-4f);
    moved += r.shake.x != 0 || r.shake.y != 0;
  }
  // Without real movement the size checks in the loop would prove nothing beyond the still case.
  EXPECT_GT(moved, 20) << "the screen shook";
  EXPECT_FALSE(screenShake(w.engine).shaking());
}

}  // namespace
}  // namespace pb
