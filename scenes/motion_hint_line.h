// The motion hint (shell/motion_hint.h) of a shake-fire screen: one line of
// text on a dark strip, hidden until shake fire is chosen and motion cannot
// be read; a tap on it asks for motion access again.
#pragma once
#include <functional>

#include "shell/motion_hint.h"

namespace pb {

MotionHint& addMotionHint(Object& parent, Vec2 pos, std::function<bool()> shakeChosen);

}  // namespace pb
