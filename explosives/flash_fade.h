// A full-screen flash that fades out: each time its object is shown, and at
// every Flash (an animation event of a strobe), its image starts at `peak`
// and fades to transparent over `seconds` of game time. Where the screen
// flash may not show (shell/effect_switches.h), and for a flash past three in
// one second (fx/flash_limit.h), it stays transparent.
#pragma once
#include "platform/ui/widgets.h"

namespace pb {

class FlashFade : public ComponentOf<FlashFade> {
 public:
  static const ClassInfo& info();
  float seconds = 0.35f;
  float peak = 1;
  void Flash();

 protected:
  void onEnable() override;
  void update() override;

 private:
  float left_ = 0;
};

}  // namespace pb
