/*
 * Polls the device once per tick, clamps the touch count, and reduces touches and mouse to one
 * button's held, down and up flags. Queries only read what the last tick left, so their answers
 * hold until the next one.
 */
#include "platform/input/input.h"

namespace pb {

Input::Input(Engine& e) : engine_(e) { e.addSystem(Phase::Input, this); }

Input::~Input() { engine_.removeSystem(this); }

void Input::tick(Engine& e) {
  if (InputDevice* d = e.services().input) d->poll(frame_);
  if (frame_.touchCount < 0) frame_.touchCount = 0;
  if (frame_.touchCount > InputFrame::kMaxTouches) frame_.touchCount = InputFrame::kMaxTouches;
  // A finger is down unless its last report of the frame lifts it: a touch
  // that began and ended within the frame holds nothing.
  auto lifts = [](TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; };
  bool held = frame_.mouseDown;
  for (int i = 0; i < frame_.touchCount; ++i) {
    bool down = !lifts(frame_.touches[i].phase);
    // Only later entries can lift this one, so array order matters: Ended then Began for one
    // finger leaves it down.
    for (int k = i + 1; k < frame_.touchCount && down; ++k)
      if (frame_.touches[k].fingerId == frame_.touches[i].fingerId && lifts(frame_.touches[k].phase)) down = false;
    if (down) held = true;
  }
  // A touch that begins and ends within one frame still presses the button.
  bool began = false;
  for (int i = 0; i < frame_.touchCount; ++i)
    if (frame_.touches[i].phase == TouchPhase::Began) began = true;
  // Both edges compare with the previous tick's fireHeld_, so that is overwritten last. A tap
  // within one frame gives began true and held false: down and up are both set, and held stays
  // false.
  fireDown_ = (held && !fireHeld_) || (began && !fireHeld_);
  fireUp_ = (!held && fireHeld_) || (began && !held);
  fireHeld_ = held;
}

const char* motionAccessName(MotionAccess a) {
  switch (a) {
    case MotionAccess::Granted:
      return "granted";
    case MotionAccess::Refused:
      return "refused";
    case MotionAccess::Absent:
      return "absent";
    case MotionAccess::Unknown:
      break;
  }
  return "unknown";
}

void Input::askMotionAccess() {
  engine_.trace().event("motion.ask").field("access", motionAccessName(frame_.motionAccess));
  if (InputDevice* d = engine_.services().input) d->askMotionAccess();
}

Touch Input::touch(int i) const {
  if (i < 0 || i >= frame_.touchCount) return {};
  return frame_.touches[i];
}

bool Input::button(std::string_view name) const { return name == "Fire1" && fireHeld_; }
bool Input::buttonDown(std::string_view name) const { return name == "Fire1" && fireDown_; }
bool Input::buttonUp(std::string_view name) const { return name == "Fire1" && fireUp_; }

Vec2 Input::pointerPosition() const {
  // A touch ending this frame still counts, so the release position is available along with
  // buttonUp.
  return frame_.touchCount > 0 ? frame_.touches[0].position : frame_.mousePosition;
}

}  // namespace pb
