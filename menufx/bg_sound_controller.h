// Keeps its object, the background music's, alive across scene loads: one
// per process. A second keeper (the title scene built again) removes its own
// object as soon as it is created, so the music that plays goes on.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class BgSoundController : public ComponentOf<BgSoundController> {
 public:
  static const ClassInfo& info();
  static Published<BgSoundController> instance;  // the surviving keeper
  static BgSoundController* Instance() { return instance.get(); }

 protected:
  void awake() override { instance.keepFirst(*this); }
};

}  // namespace pb
