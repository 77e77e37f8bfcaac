// A sprite that blinks: hidden, then shown, each for a random 0.8 to 1
// second, for as long as its object lives. Needs a sprite renderer on its
// own object.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class BlinkEffect : public ComponentOf<BlinkEffect> {
 public:
  static const ClassInfo& info();
  float time = 0;  // seconds of the current phase, chosen by the component

  // The blinking routine, not yet running: a hidden and a shown phase, over
  // and over.
  Routine blinkEffect();

 protected:
  void start() override;
};

}  // namespace pb
