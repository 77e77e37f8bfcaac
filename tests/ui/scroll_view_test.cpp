// The scrolling list: how far it scrolls for what it holds, which items
// show, the sign of more below, a finger's drag taken over from the control
// it began on (no click), taps that still click, and a link's reveal.
#include <vector>

#include "platform/engine/bind.h"
#include "platform/ui/scroll_view.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

using P = TouchPhase;

// A list 1000 high across the middle of the screen holding `count` buttons
// 200 high, 250 apart from its top: four fit.
class ScrollList : public UiFixture {
 protected:
  int clicks = 0;
  ScrollView* list = nullptr;
  std::vector<Object*> items;  // hidden ones are out of the engine's find
  Object* more = nullptr;

  void build(int count) {
    clicks = 0;
    items.clear();
    load([this, count](Object& canvas) {
      Object& o = node(canvas, "List", {0, 0}, {1080, 1000});
      auto& pointer = o.addComponent<PointerEvents>();
      list = &o.addComponent<ScrollView>();
      pointer.onDrag.push_back(bind(*list, &ScrollView::drag));
      pointer.onUp.push_back(bind(*list, &ScrollView::release));
      Object& content = o.createChild("Content");
      list->content = Ref<Object>(&content);
      for (int i = 0; i < count; ++i)
        items.push_back(&countingButton(content, item(i), {0, 400 - 250.0f * i}, {800, 200}, clicks).object());
      more = &node(canvas, "More", {0, -450}, {60, 60});
      list->moreBelow = Ref<Object>(more);
    });
  }
  static std::string item(int i) { return "Item" + std::to_string(i); }
  std::string shown() {
    std::string s;
    for (const Object* o : items) s += o->activeSelf() ? '+' : '-';
    return s;
  }
  // A finger down at `from`, moved by each of `moves` (screen pixels up),
  // one frame each, and lifted where it is.
  void swipe(Vec2 from, std::initializer_list<float> moves) {
    touch(0, P::Began, from);
    step();
    Vec2 at = from;
    for (float up : moves) {
      at.y -= up;
      touch(0, P::Moved, at);
      step();
    }
    touch(0, P::Ended, at);
    step();
  }
};

TEST_F(ScrollList, ScrollsAsFarAsTheLastItemAndShowsOnlyWholeItems) {
  struct Case {
    int count;
    float range;
    const char* atTop;
    const char* atBottom;
  } cases[] = {
      {3, 0, "+++", "+++"},
      {4, 0, "++++", "++++"},
      {6, 450, "++++--", "--++++"},
      {9, 1200, "++++-----", "-----++++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    build(c.count);
    EXPECT_FLOAT_EQ(list->range(), c.range);
    EXPECT_EQ(shown(), c.atTop);
    EXPECT_EQ(more->activeSelf(), c.range > 0);
    list->ScrollTo(1e6f);
    EXPECT_FLOAT_EQ(list->offset(), c.range);
    EXPECT_EQ(shown(), c.atBottom);
    EXPECT_FALSE(more->activeSelf());
    list->ScrollTo(-50);
    EXPECT_FLOAT_EQ(list->offset(), 0);
    EXPECT_EQ(shown(), c.atTop);
  }
}

TEST_F(ScrollList, ADragOnAnItemScrollsInsteadOfClickingWhereThereIsMore) {
  struct Case {
    int count;
    std::initializer_list<float> moves;
    int wantClicks;
    float wantOffset;
  } cases[] = {
      {3, {40}, 1, 0},           // nothing to scroll: the button keeps its press
      {6, {}, 1, 0},             // a tap still clicks
      {6, {5}, 1, 0},            // a tremble is no drag
      {6, {40}, 0, 0},           // taken over: no click, the scroll starts from there
      {6, {40, 100, 60}, 0, 160},
      {6, {40, 900}, 0, 450},    // held at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    build(c.count);
    swipe(screenRect(*items[1], screen()).center, c.moves);
    EXPECT_EQ(clicks, c.wantClicks);
    EXPECT_FLOAT_EQ(list->offset(), c.wantOffset);
  }
  // A finger dragging down from the top stays at the top.
  build(6);
  swipe(screenRect(*items[0], screen()).center, {-40, -200});
  EXPECT_FLOAT_EQ(list->offset(), 0);
}

TEST_F(ScrollList, RevealScrollsTheLeastThatShowsAnItem) {
  build(6);
  list->reveal(*items[5]);
  EXPECT_FLOAT_EQ(list->offset(), 450);
  EXPECT_TRUE(items[5]->activeInHierarchy());
  list->reveal(*items[4]);  // already in view
  EXPECT_FLOAT_EQ(list->offset(), 450);
  list->reveal(*items[0]);
  EXPECT_FLOAT_EQ(list->offset(), 0);
  list->reveal(*more);  // not in the list
  EXPECT_FLOAT_EQ(list->offset(), 0);
}

}  // namespace
}  // namespace pb::test
