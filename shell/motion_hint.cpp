/*
 * Works out the hint afresh on each update, so a changed fire mode or motion state needs no event.
 */
#include "shell/motion_hint.h"

#include "platform/device/device.h"
#include "platform/input/input.h"

namespace pb {

PB_CLASS(MotionHint) { return b.PB_OPS(Ask); }

void MotionHint::Ask() { input(engine()).askMotionAccess(); }

void MotionHint::update() {
  Object* o = line.get();
  if (!o) return;
  const Input& in = input(engine());
  // An unset shakeChosen counts as not chosen; calling an empty std::function would throw.
  const bool show = shakeChosen && shakeChosen() && in.motionBlocked();
  if (show) {
    // Absent sensors on a platform other than Desktop still get kAllow.
    const bool keyStandsIn = in.motionAccess() == MotionAccess::Absent && device(engine()).platform() == PlatformKind::Desktop;
    const char* words = keyStandsIn ? kKey : kAllow;
    if (Text* t = text.get(); t && t->text != words) t->text = words;
  }
  if (o->activeSelf() != show) o->setActive(show);
}

}  // namespace pb
