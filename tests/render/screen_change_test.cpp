// What a new draw list changes on screen against the last painted one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/alloc_count.h"
#include "platform/render/screen_change.h"

namespace pb {
namespace {

// Checks what a ChangeTracker reports when a new draw list is compared with the last one it was
// given: whether anything differs, from which command on, and inside which boxes. Small helpers
// build commands and pack them into a DrawList; Painted then feeds one list to a tracker so that
// the next comparison has something to differ from. Each compare also makes its list the new
// reference, so the order of calls matters. Most tests are tables of edits to a base list, with
// expected boxes worked out by hand from centre, size and margin.
constexpr Vec2 kScreen{400, 800};

const Sprite kBall{"ball", {10, 10}};
const Sprite kBox{"box", {10, 10}};

// The command keeps the address of the sprite, so pass one that outlives the command, such as
// kBall or kBox, and not a temporary.
DrawCmd sprite(const Sprite& s, Vec2 center, Vec2 size) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Sprite;
  c.sprite = &s;
  c.center = center;
  c.size = size;
  return c;
}

// Only the address of the string is stored: editing the caller's string later changes what this
// command says, which the in-place cases rely on.
DrawCmd text(const std::string& s, Vec2 center, Vec2 size, float fontSize = 20) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Text;
  c.text = &s;
  c.center = center;
  c.size = size;
  c.fontSize = fontSize;
  return c;
}

DrawList listOf(const std::vector<DrawCmd>& cmds) {
  DrawList l;
  for (const DrawCmd& c : cmds) l.push() = c;
  return l;
}

// A tracker that has painted `before`.
struct Painted {
  ChangeTracker tracker;
  explicit Painted(const std::vector<DrawCmd>& before) { tracker.compare(listOf(before), kScreen); }
  // The DrawList built here is gone once the call returns, so later comparisons work only if the
  // tracker keeps its own record of what it was given.
  ScreenChange next(const std::vector<DrawCmd>& now) { return tracker.compare(listOf(now), kScreen); }
};

// A failed ASSERT leaves only this helper, not the test that called it. The two asserts come first
// because the box is checked only for a change that is bounded.
void expectBounds(const ScreenChange& c, Vec2 min, Vec2 max) {
  ASSERT_TRUE(c.changed);
  ASSERT_FALSE(c.everywhere);
  EXPECT_NEAR(c.min.x, min.x, 0.01f);
  EXPECT_NEAR(c.min.y, min.y, 0.01f);
  EXPECT_NEAR(c.max.x, max.x, 0.01f);
  EXPECT_NEAR(c.max.y, max.y, 0.01f);
}

TEST(ScreenChange, TheFirstListAndTheFirstAfterAResetChangeEverything) {
  ChangeTracker t;
  const DrawList l = listOf({sprite(kBall, {50, 50}, {10, 10})});
  const ScreenChange& first = t.compare(l, kScreen);
  EXPECT_TRUE(first.changed);
  EXPECT_TRUE(first.everywhere);
  EXPECT_FALSE(t.compare(l, kScreen).changed);
  // The same list was just reported as unchanged, so a full change after this can come only from
  // the reset.
  t.reset();
  EXPECT_TRUE(t.compare(l, kScreen).everywhere);
}

TEST(ScreenChange, AnUnchangedListChangesNothing) {
  std::string label = "Ready";
  const std::vector<DrawCmd> cmds = {sprite(kBall, {50, 50}, {10, 10}), text(label, {200, 100}, {100, 40})};
  Painted p(cmds);
  for (int i = 0; i < 3; ++i) {
    ScreenChange c = p.next(cmds);
    EXPECT_FALSE(c.changed);
    // With no difference, firstChanged is the length of the list, here 2.
    EXPECT_EQ(c.firstChanged, 2);
  }
}

TEST(ScreenChange, AChangeIsBoundedWhereItWasAndWhereItIs) {
  // Boxes carry the margin: 2 px, and a quarter of the font size for text.
  std::string label = "3", other = "2";
  // The ball's box is 50 - 5 - 2 = 43 to 57 on both axes. The label's margin is 2 + 20 / 4 = 7,
  // giving 143 to 257 across and 73 to 127 down.
  const std::vector<DrawCmd> before = {sprite(kBall, {50, 50}, {10, 10}), text(label, {200, 100}, {100, 40})};
  struct Case {
    const char* what;
    std::vector<DrawCmd> now;
    int firstChanged;
    Vec2 min, max;
  };
  // A moved command counts at both places: the ball going from x 50 to 70 spans 43 to 77. A turned
  // one is bounded as drawn: 20 by 10 at 90 degrees is 10 wide and 20 high, so 38 to 62 down.
  const Case cases[] = {
      {"a sprite moves", {sprite(kBall, {70, 50}, {10, 10}), before[1]}, 0, {43, 43}, {77, 57}},
      {"a sprite is tinted", {[&] { DrawCmd c = before[0]; c.color.a = 0.5f; return c; }(), before[1]}, 0, {43, 43}, {57, 57}},
      {"another picture", {sprite(kBox, {50, 50}, {10, 10}), before[1]}, 0, {43, 43}, {57, 57}},
      {"a text changes, same string object", {}, 1, {143, 73}, {257, 127}},
      {"a text is another string of the same content", {before[0], text(other = "3", {200, 100}, {100, 40})}, 2, {}, {}},
      {"a command is added", {before[0], before[1], sprite(kBall, {300, 300}, {20, 20})}, 2, {288, 288}, {312, 312}},
      {"a command is removed", {before[0]}, 1, {143, 73}, {257, 127}},
      {"one comes before the others", {sprite(kBox, {300, 300}, {20, 20}), before[0], before[1]}, 0, {288, 288}, {312, 312}},
      {"the first goes", {before[1]}, 0, {43, 43}, {57, 57}},
      {"a quarter turn", {[&] { DrawCmd c = sprite(kBall, {50, 50}, {20, 10}); c.rotation = 90; return c; }(), before[1]},
       0, {43, 38}, {57, 62}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Painted p(before);
    std::vector<DrawCmd> now = k.now;
    if (now.empty()) {  // the Text component's own string changes in place
      // The commands still point at the same string, so the change is seen only if the tracker
      // compares with the characters it saw before, not with the address.
      label = "2";
      now = before;
    }
    ScreenChange c = p.next(now);
    // Restored before the checks, since the continue below would skip it and the next case's
    // Painted must start from "3" again.
    label = "3";
    EXPECT_EQ(c.firstChanged, k.firstChanged);
    // A case with no box given, so max.x is 0, expects no change at all.
    if (k.max.x == 0) {
      EXPECT_FALSE(c.changed);
      continue;
    }
    expectBounds(c, k.min, k.max);
  }
}

TEST(ScreenChange, ParticlesComingAndGoingInTheMiddleChangeOnlyTheirOwnBoxes) {
  // A row of ten bullets at y 400 between a ball at the top and a label at
  // the bottom; particles (boxes) come, go and move among them.
  std::string label = "Ammo";
  std::vector<DrawCmd> before = {sprite(kBall, {200, 50}, {10, 10})};
  for (int i = 0; i < 10; ++i) before.push_back(sprite(kBox, {float(20 + 30 * i), 400}, {10, 10}));
  before.push_back(text(label, {200, 700}, {100, 40}));
  // Its box is 3 + 2 = 5 px to each side of the centre: 95 to 105 across, 595 to 605 down.
  const DrawCmd spark = sprite(kBall, {100, 600}, {6, 6});
  auto with = [&](std::function<void(std::vector<DrawCmd>&)> change) {
    std::vector<DrawCmd> now = before;
    change(now);
    return now;
  };
  struct Case {
    const char* what;
    std::vector<DrawCmd> now;
    Vec2 min, max;
  };
  // The ball is at index 0, so bullet i of the loop sits at index i + 1. Erasing index 5 removes
  // the one at x 20 + 30 * 4 = 140, whose box runs from 133 to 147.
  const Case cases[] = {
      {"one comes after the third bullet", with([&](auto& l) { l.insert(l.begin() + 4, spark); }), {95, 595}, {105, 605}},
      {"the fifth bullet goes", with([&](auto& l) { l.erase(l.begin() + 5); }), {133, 393}, {147, 407}},
      {"two come apart and a bullet moves between them",
       with([&](auto& l) {
         l[5].center.y = 410;
         // The later position is inserted first, so that the insertion at 2 does not shift the
         // index meant here.
         l.insert(l.begin() + 8, spark);
         l.insert(l.begin() + 2, spark);
       }),
       {95, 393}, {147, 605}},
      {"the last bullet goes and a spark comes after the first",
       with([&](auto& l) {
         // One goes and one comes, so the list keeps its length of 12 while the bullets between
         // shift by one place; those must not count as changed.
         l.erase(l.begin() + 10);
         l.insert(l.begin() + 2, spark);
       }),
       {95, 393}, {297, 605}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Painted p(before);
    expectBounds(p.next(k.now), k.min, k.max);
  }
}

TEST(ScreenChange, ChangesFarApartAreTwoBoxesAndNearOnesOne) {
  // Three sprites: a logo near the top, a ring near the bottom, a badge
  // beside the logo; in each case some of them move by 10 px.
  const std::vector<DrawCmd> before = {sprite(kBox, {200, 100}, {100, 40}), sprite(kBall, {200, 700}, {40, 40}),
                                       sprite(kBall, {280, 100}, {20, 20})};
  auto moved = [&](std::vector<int> which) {
    std::vector<DrawCmd> now = before;
    for (int i : which) now[i].center.x += 10;
    return now;
  };
  struct Case {
    const char* what;
    std::vector<int> moving;
    int parts;
    ScreenBox first, second;  // the first part's box, and the second's
  };
  // The logo's old and new boxes together end at x 262 and the badge's begin at 268: that 6 px gap
  // is near enough to join them, while the ring over 500 px below stays apart.
  const Case cases[] = {
      {"one moves", {0}, 1, {{148, 78}, {262, 122}}, {}},
      {"the logo and the ring, far apart", {0, 1}, 2, {{148, 78}, {262, 122}}, {{178, 678}, {232, 722}}},
      {"the logo and the badge beside it", {0, 2}, 1, {{148, 78}, {302, 122}}, {}},
      {"all three: the badge joins the logo", {0, 1, 2}, 2, {{148, 78}, {302, 122}}, {{178, 678}, {232, 722}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Painted p(before);
    ScreenChange c = p.next(moved(k.moving));
    ASSERT_FALSE(c.everywhere);
    ASSERT_EQ(c.partCount, k.parts);
    // Entries past k.parts are left empty in the table and are not compared.
    const ScreenBox* want[] = {&k.first, &k.second};
    for (int i = 0; i < k.parts; ++i) {
      EXPECT_NEAR(c.parts[i].min.x, want[i]->min.x, 0.01f);
      EXPECT_NEAR(c.parts[i].min.y, want[i]->min.y, 0.01f);
      EXPECT_NEAR(c.parts[i].max.x, want[i]->max.x, 0.01f);
      EXPECT_NEAR(c.parts[i].max.y, want[i]->max.y, 0.01f);
    }
    // The box around every change stays what it was.
    for (int i = 0; i < k.parts; ++i) {
      EXPECT_LE(c.min.x, c.parts[i].min.x);
      EXPECT_LE(c.min.y, c.parts[i].min.y);
      EXPECT_GE(c.max.x, c.parts[i].max.x);
      EXPECT_GE(c.max.y, c.parts[i].max.y);
    }
  }
  // Nothing changed: no part.
  Painted still(before);
  EXPECT_EQ(still.next(before).partCount, 0);
}

TEST(ScreenChange, SomeChangesCoverTheWholeScreen) {
  const std::vector<DrawCmd> before = {sprite(kBall, {50, 50}, {10, 10})};
  DrawCmd flash;
  flash.kind = DrawCmd::Kind::Fill;
  flash.center = {200, 400};
  flash.size = kScreen;
  flash.fullScreen = true;
  std::string wide = "no width";
  // It reaches from -10 to 410 across and -10 to 810 down, past every edge of the 400 by 800
  // screen, so it counts as everywhere without the fullScreen flag.
  DrawCmd backdrop = sprite(kBox, {200, 400}, {420, 820});
  const std::pair<const char*, std::vector<DrawCmd>> cases[] = {
      {"a full-screen flash", {before[0], flash}},
      {"text of no width", {before[0], text(wide, {100, 100}, {0, 40})}},
      {"a picture over the screen", {before[0], backdrop}},
  };
  for (const auto& [what, now] : cases) {
    SCOPED_TRACE(what);
    Painted p(before);
    ScreenChange c = p.next(now);
    EXPECT_TRUE(c.changed);
    EXPECT_TRUE(c.everywhere);
  }
}

TEST(ScreenChange, TheCameraPictureChangesEveryFrame) {
  DrawCmd feed;
  feed.kind = DrawCmd::Kind::Camera;
  feed.center = {200, 200};
  feed.size = {100, 100};
  // The feed comes first and the commands never differ, so firstChanged 0 and a box around the
  // feed alone show that it counts as changed by its kind, while the ball does not.
  const std::vector<DrawCmd> cmds = {feed, sprite(kBall, {50, 50}, {10, 10})};
  Painted p(cmds);
  for (int i = 0; i < 2; ++i) {
    ScreenChange c = p.next(cmds);
    EXPECT_EQ(c.firstChanged, 0);
    expectBounds(c, {148, 148}, {252, 252});
  }
}

TEST(ScreenChange, OffScreenChangesAreClippedAway) {
  Painted p({sprite(kBall, {-100, 50}, {10, 10})});
  ScreenChange c = p.next({sprite(kBall, {-120, 50}, {10, 10})});
  EXPECT_TRUE(c.changed);
  EXPECT_FALSE(c.everywhere);
  // Both boxes lie left of x 0, the nearer ending at -100 + 5 + 2 = -93, so clipping leaves no
  // width although changed stays true.
  EXPECT_EQ(c.min.x, c.max.x);
}

TEST(ScreenChange, ComparingAllocatesNothingOnceGrown) {
  std::string label = "00:3";
  std::vector<DrawCmd> cmds;
  for (int i = 0; i < 200; ++i) cmds.push_back(sprite(kBall, {float(i), 50}, {10, 10}));
  cmds.push_back(text(label, {200, 100}, {100, 40}));
  DrawList a = listOf(cmds), b = listOf(cmds);
  ChangeTracker t;
  t.compare(a, kScreen);
  // Both lists go through once before the count is taken, so that the tracker's storage has
  // reached its size.
  t.compare(b, kScreen);
  const long before = allocationCount();
  for (int i = 0; i < 50; ++i) {
    // Overwrites the last character in place, which allocates nothing itself, and differs from the
    // previous round's digit, so each comparison meets a changed text.
    label[3] = char('0' + i % 10);
    t.compare(i % 2 ? a : b, kScreen);
  }
  EXPECT_EQ(allocationCount(), before);
}

}  // namespace
}  // namespace pb
