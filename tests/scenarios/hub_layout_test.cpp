// The hub as laid out for its mode table: every tile and every variant
// shows whole, inside the screen, overlapping no other control (the "All
// guns" control included), on a tall phone and a short one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout.h"
#include "scenes/app.h"
#include "scenes/catalog.h"
#include "shell/selection_manager.h"
#include "tests/support/test_world.h"

namespace pb::test {
namespace {

class Hub : public ::testing::Test, public TestWorld {
 protected:
  void open(Vec2 screen) {
    devices.screen.pixels = screen;
    restart();
    appClasses().resetStatics();
    installApp(engine);
    engine.buildPersistent(addAppServices);
    engine.loadSceneNow(scenes::ModeSelection);
    frames(2);
  }
  // The rectangles of the named objects, which must all show.
  std::vector<ScreenRect> shown(const std::vector<std::string>& names) {
    std::vector<ScreenRect> out;
    for (const std::string& n : names) {
      const Object* o = engine.find(n);
      EXPECT_TRUE(o && o->activeInHierarchy()) << n << " does not show";
      if (o) out.push_back(screenRect(*o, devices.screen.pixels));
    }
    return out;
  }
  void expectApartAndOnScreen(const std::vector<ScreenRect>& rects, const std::string& what) {
    const Vec2 s = devices.screen.pixels;
    for (size_t i = 0; i < rects.size(); ++i) {
      const ScreenRect& a = rects[i];
      EXPECT_TRUE(a.center.x - a.size.x / 2 >= 0 && a.center.x + a.size.x / 2 <= s.x &&
                  a.center.y - a.size.y / 2 >= 0 && a.center.y + a.size.y / 2 <= s.y)
          << what << " #" << i << " leaves the screen";
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const ScreenRect& b = rects[j];
        bool overlap = std::abs(a.center.x - b.center.x) < (a.size.x + b.size.x) / 2 &&
                       std::abs(a.center.y - b.center.y) < (a.size.y + b.size.y) / 2;
        EXPECT_FALSE(overlap) << what << " #" << i << " overlaps #" << j;
      }
    }
  }
};

TEST_F(Hub, EveryTileAndVariantShowsWholeAndApart) {
  for (Vec2 screen : {Vec2{1170, 2532}, Vec2{640, 1136}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    open(screen);
    std::vector<std::string> tiles{"GunRange"};
    for (const catalog::Mode& m : catalog::modes()) tiles.push_back(std::string("Mode_") + m.mode);
    expectApartAndOnScreen(shown(tiles), "tile");

    auto* sm = engine.findComponent<SelectionManager>();
    ASSERT_NE(sm, nullptr);
    for (const catalog::Mode& m : catalog::modes()) {
      sm->SelectModeType(m.menu);
      frames(1);
      std::vector<std::string> controls;
      for (int i = 0; i < m.variantCount(); ++i) controls.push_back(std::string(m.mode) + "_" + std::to_string(i));
      if (m.guns()) controls.push_back(std::string(m.mode) + "_AllGuns");
      expectApartAndOnScreen(shown(controls), m.mode);
    }
    EXPECT_EQ(errors(), 0);
  }
}

}  // namespace
}  // namespace pb::test
