// A one-line hint on a shake-fire screen while shake fire is chosen and the
// phone's motion cannot be read (refused, or absent): a shake then fires
// nothing, and the user is told why. A tap on the hint asks for motion
// access again, inside the tap, where the browser allows a new request.
// A computer without motion sensors is told its stand-in key instead.
#pragma once
#include <functional>

#include "platform/engine/class_info.h"
#include "platform/ui/widgets.h"

namespace pb {

class MotionHint : public ComponentOf<MotionHint> {
 public:
  static const ClassInfo& info();
  static constexpr const char* kAllow = "Allow motion to shake-fire";
  static constexpr const char* kKey = "Hold S to shake-fire";

  // Configured: whether the screen's fire mode is shake now, the line shown
  // and hidden, and its text.
  std::function<bool()> shakeChosen;
  Ref<Object> line;
  Ref<Text> text;

  // The line's tap.
  void Ask();

 protected:
  void update() override;
};

}  // namespace pb
