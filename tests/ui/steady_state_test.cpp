// Nothing is allocated per frame in steady play: a held finger, a hovering
// mouse and a screen of controls cost no heap allocation once warmed up.
#include "platform/ui/rich_text.h"
#include "platform/headless/alloc_count.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

class SteadyState : public UiFixture {};

TEST_F(SteadyState, FramesAllocateNothing) {
  int clicks = 0;
  load([&](Object& canvas) {
    for (int i = 0; i < 20; ++i) countingButton(canvas, "B" + std::to_string(i), {0, -900.0f + 90 * i}, {300, 80}, clicks);
    auto& pe = panel(canvas, "Area", {300, 0}, {200, 200}).addComponent<PointerEvents>();
    pe.onDown.push_back([] {});
    node(canvas, "Label", {0, 800}, {600, 80}).addComponent<RichText>().text = "<b>Ammo</b> 12";
  });
  auto frame = [&] {
    touch(0, TouchPhase::Stationary, centre("Area"));
    mouse(centre("B3"), false);
    obj("Label").getComponent<RichText>()->runs();
    step();
  };
  touch(0, TouchPhase::Began, centre("Area"));
  step();
  for (int i = 0; i < 3; ++i) frame();  // warm up: scratch vectors reach their size
  long before = allocationCount();
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_TRUE(events().isPointerOverUI(0));
  EXPECT_EQ(events().pressedControl(0), &obj("Area"));
}

}  // namespace
}  // namespace pb::test
