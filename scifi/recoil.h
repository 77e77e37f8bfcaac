// The gun's kick: `Kick` (an event of the gun's shot animation) throws the
// object back along its own x axis by `distance` and lets it return to its
// place over `returnTime` seconds, easing in.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class Recoil : public ComponentOf<Recoil> {
 public:
  static const ClassInfo& info();
  float distance = 0.12f;    // world units, in the parent's space
  float returnTime = 0.12f;  // seconds

  void Kick();

 protected:
  void awake() override;
  void update() override;

 private:
  void place();
  Vec3 rest_;
  float left_ = 0;  // seconds of the return still to go
};

}  // namespace pb
