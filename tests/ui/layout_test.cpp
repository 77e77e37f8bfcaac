// Canvas scaling and anchored layout on portrait and landscape screens,
// nesting with rotation and scale, and the rotated hit rectangle.
#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

using Mode = Canvas::ScaleMode;

// The scale is checked on bare Canvas objects, without an engine; the layout tests load a scene
// and read screenRect(), and contains() is probed on its results and on hand-made rectangles. Two
// coordinate systems meet here: local positions have y up and are measured from the anchors in
// reference pixels, while screen rectangles have y down from the top-left corner in screen pixels.
// Expected values therefore apply the offset first, then the canvas scale, then the flip of y.
TEST(CanvasScale, FollowsModeAndMatch) {
  struct Case {
    Vec2 screen;
    Mode mode;
    float match;
    float want;
  } cases[] = {
      {{1080, 1920}, Mode::MatchWidthOrHeight, 0, 1},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0, 1920.0f / 1080},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 1, 1080.0f / 1920},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, 1},  // the log-space midpoint
      {{2160, 3840}, Mode::MatchWidthOrHeight, 0.5f, 2},
      {{1080, 2340}, Mode::MatchWidthOrHeight, 1, 2340.0f / 1920},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 3, 1080.0f / 1920},  // match clamped to 1
      {{1920, 1080}, Mode::Expand, 0, 1080.0f / 1920},
      {{1080, 2340}, Mode::Expand, 0, 1},
      {{1920, 1080}, Mode::Shrink, 0, 1920.0f / 1080},
      {{0, 0}, Mode::MatchWidthOrHeight, 0.5f, 1},  // no screen yet
  };
  for (const Case& c : cases) {
    // A bare Canvas keeps its default reference size, 1080 x 1920 by the wanted values. On 1920 x
    // 1080 the width ratio is 1.7778 and the height ratio 0.5625: Expand takes the smaller, Shrink
    // the larger, and a match of 0.5 their geometric mean, which is 1.
    Canvas canvas;
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(c.screen), c.want, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode) << " match " << c.match;
  }
}

// One rectangle directly under the canvas.
struct RectSpec {
  const char* name;
  // The offset runs from the anchor point to the pivot. The size is added to the span between the
  // anchors, so a negative size on a stretched axis is an inset: topBar is 1080 - 100 = 980 wide
  // on the reference screen.
  Vec2 anchorMin, anchorMax, pivot, size, offset;
};
// Worked example for bottomRight on 1080 x 1920: the right edge is at 1080 - 40 = 1040 and the
// bottom edge at 1920 - 40 = 1880. Half the size of 200 further in lies the centre, (940, 1780).
const RectSpec kRects[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
    {"topLeft", {0, 1}, {0, 1}, {0, 1}, {300, 120}, {20, -30}},
    {"bottomRight", {1, 0}, {1, 0}, {1, 0}, {200, 200}, {-40, 40}},
    {"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {-100, 150}, {0, 0}},
    {"margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {10, 0}},
};

class AnchoredLayout : public UiFixture {};

// Under Expand the canvas grows along the axis that has room to spare. On 1920 x 1080 it is 1920 /
// 0.5625 = 3413.33 reference pixels wide, so topBar measures 3313.33 of them, or 1863.75 screen
// pixels.
TEST_F(AnchoredLayout, RectanglesOnPortraitAndLandscapeScreens) {
  struct Case {
    Vec2 screen;
    Mode mode;
    float match;
    const char* rect;
    Vec2 center, size;
  } cases[] = {
      // Portrait, the reference itself: one screen pixel per reference pixel.
      {{1080, 1920}, Mode::Expand, 0, "centred", {540, 960}, {200, 100}},
      {{1080, 1920}, Mode::Expand, 0, "topLeft", {170, 90}, {300, 120}},
      {{1080, 1920}, Mode::Expand, 0, "bottomRight", {940, 1780}, {200, 200}},
      {{1080, 1920}, Mode::Expand, 0, "topBar", {540, 75}, {980, 150}},
      {{1080, 1920}, Mode::Expand, 0, "margins", {550, 960}, {1040, 1880}},
      // A taller portrait phone: the canvas grows in height, corners stay put.
      {{1080, 2340}, Mode::Expand, 0, "bottomRight", {940, 2200}, {200, 200}},
      {{1080, 2340}, Mode::Expand, 0, "margins", {550, 1170}, {1040, 2300}},
      // Landscape, Expand: the reference height fits, 0.5625 px per reference pixel.
      {{1920, 1080}, Mode::Expand, 0, "centred", {960, 540}, {112.5f, 56.25f}},
      {{1920, 1080}, Mode::Expand, 0, "topLeft", {95.625f, 50.625f}, {168.75f, 67.5f}},
      {{1920, 1080}, Mode::Expand, 0, "bottomRight", {1841.25f, 1001.25f}, {112.5f, 112.5f}},
      {{1920, 1080}, Mode::Expand, 0, "topBar", {960, 42.1875f}, {1863.75f, 84.375f}},
      {{1920, 1080}, Mode::Expand, 0, "margins", {965.625f, 540}, {1897.5f, 1057.5f}},
      // Landscape, matching halfway: one pixel per reference pixel again.
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, "topLeft", {170, 90}, {300, 120}},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, "bottomRight", {1780, 940}, {200, 200}},
      {{1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, "topBar", {960, 75}, {1820, 150}},
  };
  for (const Case& c : cases) {
    load(
        [&](Object& canvas) {
          auto* cv = canvas.getComponent<Canvas>();
          // The fixture has already set Expand when this callback runs, so the mode of the case
          // has to be written here to take effect.
          cv->scaleMode = c.mode;
          cv->matchWidthOrHeight = c.match;
          for (const RectSpec& s : kRects) {
            Object& o = canvas.createChild(s.name);
            o.setLocalPosition({s.offset.x, s.offset.y, 0});
            auto& r = o.addComponent<UiRect>();
            r.anchorMin = s.anchorMin;
            r.anchorMax = s.anchorMax;
            r.pivot = s.pivot;
            r.size = s.size;
          }
        },
        c.screen);
    ScreenRect r = screenRect(obj(c.rect), c.screen);
    SCOPED_TRACE(std::string(c.rect) + " on " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    EXPECT_NEAR(r.center.x, c.center.x, 1e-3f);
    EXPECT_NEAR(r.center.y, c.center.y, 1e-3f);
    EXPECT_NEAR(r.size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.size.y, 1e-3f);
    // Exact comparison is fine because no object here is turned, so no trigonometry rounds the
    // angle.
    EXPECT_EQ(r.rotation, 0);
  }
}

TEST_F(AnchoredLayout, ChildrenFollowTheParentsRotationAndScale) {
  load([](Object& canvas) {
    Object& parent = node(canvas, "Parent", {100, 200}, {400, 400});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    node(parent, "Child", {100, 0}, {50, 20});
    node(parent, "Mirrored", {0, 0}, {10, 10}).setLocalScale({-1, 1, 1});
    // Without a UiRect an object fills its parent, moved by its position.
    canvas.createChild("Group").setLocalPosition({30, 0, 0});
  });
  // The parent's pivot is at (640, 1160) in the canvas (y up); the child's
  // offset (100, 0), doubled and turned a quarter counter-clockwise, points up.
  ScreenRect child = screenRect(obj("Child"), screen());
  // The turned offset is (0, 200), which leaves x alone and lifts y from 1160 to 1360; screen y
  // counts from the top, hence 1920 - 1360 = 560.
  EXPECT_NEAR(child.center.x, 640, 1e-3f);
  EXPECT_NEAR(child.center.y, 1920 - 1360, 1e-3f);
  // The size is given along the rectangle's own axes, before rotation: 50 x 20 doubled is 100 x
  // 40, although the child stands upright on screen.
  EXPECT_NEAR(child.size.x, 100, 1e-3f);
  EXPECT_NEAR(child.size.y, 40, 1e-3f);
  EXPECT_FLOAT_EQ(child.rotation, 90);
  EXPECT_FALSE(child.flipX);

  ScreenRect mirrored = screenRect(obj("Mirrored"), screen());
  // A negative scale shows up as a flip flag while the size stays positive: 10 times the parent's
  // 2 is 20.
  EXPECT_TRUE(mirrored.flipX);
  EXPECT_FALSE(mirrored.flipY);
  EXPECT_NEAR(mirrored.size.x, 20, 1e-3f);

  ScreenRect group = screenRect(obj("Group"), screen());
  EXPECT_NEAR(group.center.x, 570, 1e-3f);
  EXPECT_NEAR(group.size.x, 1080, 1e-3f);
  EXPECT_NEAR(group.size.y, 1920, 1e-3f);

  // The turned child is 40 wide and 100 tall on screen.
  struct Probe {
    // Offset from the child's centre in screen pixels. The limits are 20 across and 50 down; (45,
    // 0) and (25, 10) would lie inside the unturned 100 x 40 rectangle, so they fail if the
    // rotation is ignored.
    Vec2 d;
    bool inside;
  } probes[] = {{{15, 45}, true}, {{-19, -49}, true}, {{45, 0}, false}, {{0, 55}, false}, {{25, 10}, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(contains(child, {child.center.x + p.d.x, child.center.y + p.d.y}), p.inside) << p.d.x << "," << p.d.y;
}

// The canvas takes its rectangle from the screen. If its own position or its 10 x 10 size counted,
// the centred child would move away from (540, 960) and the canvas would shrink.
TEST_F(AnchoredLayout, TheCanvasFillsTheScreenWhateverItsOwnRect) {
  load([](Object& canvas) {
    canvas.setLocalPosition({500, 500, 0});
    canvas.addComponent<UiRect>().size = {10, 10};
    node(canvas, "Centre", {0, 0}, {100, 100});
  });
  ScreenRect r = screenRect(obj("Centre"), screen());
  EXPECT_NEAR(r.center.x, 540, 1e-3f);
  EXPECT_NEAR(r.center.y, 960, 1e-3f);
  ScreenRect whole = screenRect(obj("Canvas"), screen());
  EXPECT_NEAR(whole.size.x, 1080, 1e-3f);
  EXPECT_NEAR(whole.size.y, 1920, 1e-3f);
}

TEST(ScreenRectContains, EmptyRectanglesHoldNothing) {
  // The probe is the exact centre, which an inclusive edge test alone would accept even at zero
  // width, so an empty rectangle needs a rule of its own.
  EXPECT_FALSE(contains({{10, 10}, {0, 20}, 0}, {10, 10}));
  EXPECT_FALSE(contains({{10, 10}, {20, 0}, 0}, {10, 10}));
  EXPECT_TRUE(contains({{10, 10}, {20, 20}, 0}, {0, 0}));  // edges are inside
  EXPECT_FALSE(contains({{10, 10}, {20, 20}, 0}, {-0.01f, 0}));
}

}  // namespace
}  // namespace pb::test
