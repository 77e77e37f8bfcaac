// A gadget with flash, sound and vibration switches (the taser and the
// trimmer) and a shade effect shown while it runs.
//
// The switches are entries 2, 4 and 5 of UI; the first child of each
// carries an image, the switch's off-marker, shown while that switch is off.
// Flash and sound are read at the press; the vibration switch at every
// pass of the model's routines, so turning it off while held stops the
// vibration from the next frame.
#pragma once
#include "gadgets/gadget_screen.h"

namespace pb {

class SwitchedGadget : public GadgetScreen {
 public:
  using BaseClass = GadgetScreen;
  static const ClassInfo& info();
  static constexpr int kFlashSwitch = 2, kSoundSwitch = 4, kVibrateSwitch = 5;

  // Configured: an image whose first child has an image too.
  Ref<Object> refShadeanim;

  bool refFlash = true;
  bool refSound = true;

  void VibrateControll();
  void FlashControll();
  void SoundControll();
  void OnBetteryDieOptionEnabled();
  void VibrateFunc();

 protected:
  // Sets the shade's own image to alpha 0.6 and its first child's to 0.3,
  // colours otherwise unchanged.
  void setShadeAlphas();

 private:
  void flip(bool& on, int switchIndex);
};

}  // namespace pb
