// Turns touches and shakes of the phone into fire requests for the
// shooting screen, by the stored fire mode ("FireModeValue"), every frame:
//   0 single     a touch that begins outside the controls fires once
//   1 burst      such a touch sets the hold flag and fires (the gun
//                finishes the burst)
//   2 automatic  as burst; the gun repeats while the flag is set; a touch
//                that ends or is canceled clears it
//   3 shake      every frame whose acceleration reaches the threshold
//                fires; touches fire nothing
// Nothing fires while the screen's play flag is off or a full-screen ad
// covers the screen (a lifted finger still ends a hold). On a computer the
// primary mouse button counts as one more finger.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class TouchInputs : public ComponentOf<TouchInputs> {
 public:
  static const ClassInfo& info();
  // Squared length of the acceleration (standard gravity) that is a shake.
  static constexpr float kShake = 5.0f;

  // True only when the UI event system has the pointer over a control and
  // an object is selected: the touch is pressing a button or toggle.
  bool IsPointerOverUI(int fingerId);

  Vec3 acceleration() const { return accelerationDir; }

 protected:
  void update() override;

 private:
  enum class Phase { Began, Ended };
  void pointer(int fingerId, Phase phase);
  int fireMode() const;
  Vec3 accelerationDir;
  bool mouseWasDown_ = false;
};

}  // namespace pb
