// The virtual "Fire1" button and the primary pointer, from raw touches and
// the mouse, frame by frame.
#include <vector>

#include "platform/input/input.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

using P = TouchPhase;

// Both tests load an empty canvas, feed raw touches and a mouse state to devices.input, run a
// frame with step() and then read the engine's Input. Events have to be queued before step(),
// since the answers describe the frame just run. Down and up are edges that last one frame while
// held carries over, so the order of the frames matters.
class Fire1 : public UiFixture {};

TEST_F(Fire1, EdgesFromTouchesAndTheMouse) {
  // One frame's raw input and the answers wanted after it. Held is the state once the queue is
  // used up, so a tap that begins and ends in one frame gives down and up together with held
  // false.
  struct Frame {
    std::vector<Touch> touches;
    bool mouseDown;
    bool held, down, up;
  };
  struct Case {
    const char* name;
    // Fingers and mouse share one button. Lifting finger 0 while finger 1 rests gives no up edge;
    // that comes when the last of them lets go.
    std::vector<Frame> frames;
  } cases[] = {
      {"tap within one frame", {{{{0, P::Began, {5, 5}}, {0, P::Ended, {5, 5}}}, false, false, true, true},
                                {{}, false, false, false, false}}},
      {"press, hold, lift",
       {{{{0, P::Began, {5, 5}}}, false, true, true, false},
        {{{0, P::Stationary, {5, 5}}}, false, true, false, false},
        {{{0, P::Ended, {5, 5}}}, false, false, false, true},
        {{}, false, false, false, false}}},
      {"canceled", {{{{0, P::Began, {5, 5}}}, false, true, true, false}, {{{0, P::Canceled, {5, 5}}}, false, false, false, true}}},
      {"finger lost", {{{{0, P::Began, {5, 5}}}, false, true, true, false}, {{}, false, false, false, true}}},
      {"second finger while held",
       {{{{0, P::Began, {5, 5}}}, false, true, true, false},
        {{{0, P::Stationary, {5, 5}}, {1, P::Began, {9, 9}}}, false, true, false, false},
        {{{0, P::Ended, {5, 5}}, {1, P::Stationary, {9, 9}}}, false, true, false, false},
        {{{1, P::Ended, {9, 9}}}, false, false, false, true}}},
      {"mouse", {{{}, true, true, true, false}, {{}, true, true, false, false}, {{}, false, false, false, true}}},
      {"mouse held, finger taps", {{{}, true, true, true, false},
                                   {{{0, P::Began, {5, 5}}, {0, P::Ended, {5, 5}}}, true, true, false, false},
                                   {{}, false, false, false, true}}},
  };
  for (const Case& c : cases) {
    load([](Object&) {});
    Input& in = input(engine);
    int n = 0;
    for (const Frame& f : c.frames) {
      for (const Touch& t : f.touches) devices.input.queueTouch(t);
      devices.input.setMouse({1, 1}, f.mouseDown);
      step();
      SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(n++));
      EXPECT_EQ(in.button("Fire1"), f.held);
      EXPECT_EQ(in.buttonDown("Fire1"), f.down);
      EXPECT_EQ(in.buttonUp("Fire1"), f.up);
      EXPECT_EQ(in.pointerHeld(), f.held);
      EXPECT_EQ(in.pointerDown(), f.down);
      EXPECT_EQ(in.pointerUp(), f.up);
      EXPECT_FALSE(in.button("Fire2") || in.buttonDown("Fire2") || in.buttonUp("Fire2"));
    }
  }
}

TEST_F(Fire1, PrimaryPointerIsTheFirstTouchElseTheMouse) {
  load([](Object&) {});
  Input& in = input(engine);
  devices.input.setMouse({40, 50}, false);
  step();
  EXPECT_EQ(in.pointerPosition(), (Vec2{40, 50}));
  devices.input.queueTouch({3, P::Began, {100, 200}});
  devices.input.queueTouch({4, P::Began, {300, 400}});
  step();
  EXPECT_EQ(in.pointerPosition(), (Vec2{100, 200}));
  // Finger 3 reports nothing this frame and so counts as lost, which makes finger 4 the first
  // touch.
  devices.input.queueTouch({4, P::Moved, {310, 410}});
  step();
  EXPECT_EQ(in.pointerPosition(), (Vec2{310, 410}));
  // With no touch left the pointer returns to the mouse, still at the position set at the start.
  step();
  EXPECT_EQ(in.pointerPosition(), (Vec2{40, 50}));
}

}  // namespace
}  // namespace pb::test
