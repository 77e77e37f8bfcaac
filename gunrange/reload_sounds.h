// Plays the chosen gun's reload audio source for the shooting screen: when
// the reload panel it sits on shows (the gun has put the empty-magazine
// clip in it) and when the panel's reload button is pressed (the reload
// clip, after gamemanager.reloadFunc).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class ReloadSounds : public ComponentOf<ReloadSounds> {
 public:
  static const ClassInfo& info();
  void PlayReloadAudio();

 protected:
  void onEnable() override { PlayReloadAudio(); }
};

}  // namespace pb
