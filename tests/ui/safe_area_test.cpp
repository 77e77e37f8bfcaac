// The banner strips and what the layout does about them: a safe-area canvas
// fits its reference area between them, corners and edges sit just inside
// them, covers reach under them; touch areas grow to a finger's size but
// never into them; the back gesture presses the right control.
#include <tuple>

#include "platform/ui/navigation.h"
#include "platform/ui/screen_insets.h"
#include "scenes/ui_kit.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

struct Screen {
  Vec2 size;
  float pointSize;
  float strip;  // the strips' height, pixels
};
// 150 reference pixels of a 1080 x 1920 screen, at least 50 points.
const Screen kScreens[] = {
    {{1080, 1920}, 2.625f, 150},        // headless: 150 px beats 50 pt (131 px)
    {{390, 844}, 1, 150 * 390 / 1080.0f},  // a phone: 54 px
    {{320, 568}, 1, 50},                // a small phone: the 50 pt floor
    {{820, 1180}, 1, 150 * 1180 / 1920.0f},  // a tablet: 92 px
    {{844, 390}, 1, 50},                // across
};

class SafeArea : public UiFixture {
 protected:
  // A safe-area canvas with the banner strips reserved on `s`.
  Object& build(const Screen& s, const std::function<void(Object&)>& fill) {
    devices.screen.density = s.pointSize;
    Object& c = load(
        [&](Object& canvas) {
          canvas.getComponent<Canvas>()->safeArea = true;
          fill(canvas);
        },
        s.size);
    ScreenInsets& insets = screenInsets(engine);
    insets.top = insets.bottom = {150, 50};
    step();
    return c;
  }
  ScreenRect rect(const std::string& name) { return screenRect(obj(name), screen()); }
};

TEST_F(SafeArea, TheReferenceAreaFitsBetweenTheStripsAndOnlyCoversReachUnderThem) {
  for (const Screen& s : kScreens) {
    build(s, [](Object& canvas) {
      node(canvas, "Reference", {0, 0}, {1080, 1920});
      kit::fill(canvas, "Fill");
      kit::cover(canvas, "Cover");
      kit::edge(canvas, "Header", kit::Edge::Top, 0, {0, 200});
    });
    std::string at = std::to_string(int(s.size.x)) + "x" + std::to_string(int(s.size.y));
    EXPECT_NEAR(screenInsets(engine).topPixels(s.size), s.strip, 0.01f) << at;
    float top = s.strip, bottom = s.size.y - s.strip;
    ScreenRect ref = rect("Reference");
    EXPECT_GE(ref.center.y - ref.size.y / 2, top - 0.01f) << at;
    EXPECT_LE(ref.center.y + ref.size.y / 2, bottom + 0.01f) << at;
    EXPECT_LE(ref.size.x, s.size.x + 0.01f) << at;
    ScreenRect fill = rect("Fill"), cover = rect("Cover"), header = rect("Header");
    EXPECT_NEAR(fill.size.y, bottom - top, 0.01f) << at;
    EXPECT_NEAR(cover.size.y, s.size.y, 0.01f) << at;
    EXPECT_NEAR(cover.center.y, s.size.y / 2, 0.01f) << at;
    EXPECT_NEAR(header.center.y - header.size.y / 2, top, 0.01f) << at;  // hugs the top strip
    EXPECT_NEAR(header.size.x, s.size.x, 0.01f) << at;                   // across the screen
  }
}

TEST_F(SafeArea, CornerControlsSitJustInsideTheStripsAndNeverShareASlot) {
  for (const Screen& s : kScreens) {
    build(s, [](Object& canvas) {
      kit::cornerButton(canvas, "A", "back", kit::Corner::TopLeft, 0, nullptr);
      kit::cornerButton(canvas, "B", "back", kit::Corner::TopLeft, 0, nullptr);  // taken: the next slot
      kit::cornerButton(canvas, "C", "back", kit::Corner::BottomRight, 0, nullptr);
    });
    std::string at = std::to_string(int(s.size.x)) + "x" + std::to_string(int(s.size.y));
    ScreenRect a = rect("A"), b = rect("B"), c = rect("C");
    float k = a.size.x / kit::kCornerSize;
    EXPECT_NEAR(a.center.y - a.size.y / 2, s.strip + kit::kCornerMargin * k, 0.05f) << at;
    EXPECT_NEAR(a.center.x - a.size.x / 2, kit::kCornerMargin * k, 0.05f) << at;
    EXPECT_NEAR(b.center.x - a.center.x, (kit::kCornerSize + kit::kCornerGap) * k, 0.05f) << at;
    EXPECT_NEAR(b.center.y, a.center.y, 0.05f) << at;
    EXPECT_NEAR(c.center.y + c.size.y / 2, s.size.y - s.strip - kit::kCornerMargin * k, 0.05f) << at;
    EXPECT_NEAR(c.center.x + c.size.x / 2, s.size.x - kit::kCornerMargin * k, 0.05f) << at;
  }
}

TEST_F(SafeArea, ASmallControlCatchesAFingerButItsAreaStopsAtTheStrips) {
  int middle = 0, high = 0;
  Screen s{{390, 844}, 1, 150 * 390 / 1080.0f};
  // 20 reference pixels are about 7 screen pixels here; the finger needs 48.
  build(s, [&](Object& canvas) {
    countingButton(canvas, "Middle", {0, 0}, {20, 20}, middle);
    Button& b = countingButton(canvas, "High", {0, 0}, {20, 20}, high);
    auto& r = *b.object().getComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0.5f, 1};  // its centre on the top strip's edge
    panel(canvas, "Panel", {300, 0}, {20, 20});
  });
  EventSystem& es = events();
  Vec2 c = centre("Middle");
  EXPECT_EQ(es.controlAt({c.x + 23, c.y}), &obj("Middle"));
  EXPECT_EQ(es.controlAt({c.x, c.y - 23}), &obj("Middle"));
  EXPECT_EQ(es.controlAt({c.x + 26, c.y}), nullptr);
  tap(0, {c.x + 20, c.y + 20});
  step();
  EXPECT_EQ(middle, 1);

  // Drawn half under the strip: it keeps what is drawn, grows only below.
  Vec2 h = centre("High");
  EXPECT_EQ(es.controlAt({h.x, s.strip + 20}), &obj("High"));
  EXPECT_EQ(es.controlAt({h.x, s.strip - 5}), nullptr);
  EXPECT_EQ(es.controlAt({h.x, s.strip - 2}), &obj("High"));  // its own drawing

  // A panel is no control: it does not grow.
  Vec2 p = centre("Panel");
  EXPECT_EQ(es.raycast({p.x + 10, p.y}), nullptr);
}

TEST_F(SafeArea, ASmallControlInACornerGrowsInwards) {
  int taps = 0;
  Screen s{{390, 844}, 1, 150 * 390 / 1080.0f};
  build(s, [&](Object& canvas) {
    Button& b = countingButton(canvas, "Corner", {10, -10}, {20, 20}, taps);
    auto& r = *b.object().getComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 1};  // just inside the top-left corner of the safe area
  });
  EventSystem& es = events();
  Vec2 c = centre("Corner");
  // The whole 48 px it needs lies inside the screen, between the strips.
  EXPECT_EQ(es.controlAt({c.x + 40, c.y}), &obj("Corner"));
  EXPECT_EQ(es.controlAt({c.x, s.strip + 44}), &obj("Corner"));
  EXPECT_EQ(es.controlAt({c.x + 52, c.y}), nullptr);
}

TEST_F(SafeArea, BackPressesTheHighestLevelShownThenTheLastDrawn) {
  int screenBack = 0, laterBack = 0, panelClose = 0, hidden = 0;
  std::vector<Ref<Object>> keys;
  build(kScreens[1], [&](Object& canvas) {
    for (auto [name, x, count] : {std::tuple{"ScreenBack", -300.0f, &screenBack}, {"LaterBack", -100.0f, &laterBack}}) {
      Button& b = countingButton(canvas, name, {x, 0}, {100, 100}, *count);
      b.object().addComponent<BackKey>();
      keys.push_back(Ref<Object>(&b.object()));
    }
    Button& close = countingButton(canvas, "PanelClose", {100, 0}, {100, 100}, panelClose);
    close.object().addComponent<BackKey>().level = 1;
    close.object().setActive(false);
    keys.push_back(Ref<Object>(&close.object()));
    Button& off = countingButton(canvas, "Disabled", {300, 0}, {100, 100}, hidden);
    off.object().addComponent<BackKey>().level = 2;
    off.interactable = false;
  });
  auto back = [&] {
    bool pressed = false;
    engine.post([&] { pressed = pressBack(engine); });
    step();
    return pressed;
  };
  EXPECT_TRUE(back());
  EXPECT_EQ(laterBack, 1);
  EXPECT_EQ(screenBack, 0);
  keys[2]->setActive(true);
  EXPECT_TRUE(back());
  EXPECT_EQ(panelClose, 1);
  EXPECT_EQ(hidden, 0);  // a control that cannot act is passed over
  for (auto& k : keys) k->setActive(false);
  EXPECT_FALSE(back());  // nothing to go back to: the gesture leaves the app
}

}  // namespace
}  // namespace pb::test
