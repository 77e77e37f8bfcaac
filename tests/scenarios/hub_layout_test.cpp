// The hub as laid out for its mode table: every tile and every variant can
// be scrolled into view, and what shows then shows whole, inside the screen,
// overlapping nothing around its list (the banner, the titles, "All
// guns"), on a tall phone and a short one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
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
  // An object by its name, or by a path from a named one ("TimeBomb/Title").
  Object& named(const std::string& name) {
    const size_t slash = name.find('/');
    Object* o = engine.find(name.substr(0, slash));
    if (o && slash != std::string::npos) o = o->findChild(name.substr(slash + 1));
    EXPECT_TRUE(o && o->activeInHierarchy()) << name << " does not show";
    return *o;
  }
  // Each item of the list scrolled into view in turn: it shows, and with it
  // every other item then in view and the `fixed` controls around the list
  // show whole, on the screen, apart.
  void expectEveryItemReachable(const std::string& list, int items, const std::vector<std::string>& fixed) {
    SCOPED_TRACE(list);
    auto* scroll = named(list).getComponent<ScrollView>();
    ASSERT_TRUE(scroll && scroll->content.get());
    Object& content = *scroll->content.get();
    ASSERT_EQ(content.childCount(), items);
    for (int i = 0; i < items; ++i) {
      scroll->reveal(*content.child(i));
      EXPECT_TRUE(content.child(i)->activeInHierarchy()) << "item " << i << " never shows";
      std::vector<ScreenRect> rects;
      for (const std::string& f : fixed) rects.push_back(screenRect(named(f), devices.screen.pixels));
      for (int j = 0; j < items; ++j)
        if (content.child(j)->activeInHierarchy()) rects.push_back(screenRect(*content.child(j), devices.screen.pixels));
      expectApartAndOnScreen(rects, "with item " + std::to_string(i) + " in view");
    }
    scroll->ScrollTo(0);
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
    const int modes = static_cast<int>(catalog::modes().size());
    expectEveryItemReachable("Tiles", modes, {"Header", "GunRange"});

    auto* sm = engine.findComponent<SelectionManager>();
    ASSERT_NE(sm, nullptr);
    for (const catalog::Mode& m : catalog::modes()) {
      sm->SelectModeType(m.menu);
      frames(1);
      const std::string menu = m.mode;
      std::vector<std::string> fixed{menu + "/Title"};
      if (m.guns()) fixed.push_back(menu + "_AllGuns");
      expectEveryItemReachable(menu + "_Variants", m.variantCount(), fixed);
    }
    EXPECT_EQ(errors(), 0);
  }
}

}  // namespace
}  // namespace pb::test
