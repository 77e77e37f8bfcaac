// The hair trimmer: the chosen model shown still; while the press area is
// held its running picture (with the blade moving) and the shade replace
// it, it flashes (flash switch), buzzes (sound switch) and vibrates
// (vibration switch: at the press, then with every pass of the battery
// model's routines). Releasing puts the still picture back.
#pragma once
#include <vector>

#include "gadgets/switched_gadget.h"

namespace pb {

class Trimmer : public ComponentOf<Trimmer, SwitchedGadget> {
 public:
  static const ClassInfo& info();
  static Published<Trimmer> instance;

  // Configured.
  Ref<Image> backgroundImg;
  Ref<Object> refTrimmerOff;   // the still picture
  Ref<Object> refTrimmeranim;  // the running picture; its first child the blade
  Ref<Object> refFlashAnim;    // the flash animation
  std::vector<const Sprite*> TrimSprite;   // still picture per model
  std::vector<const Sprite*> TrimSprite1;  // running picture per model
  std::vector<const Sprite*> TrimSprite2;  // the running picture's blade per model
  std::vector<const Sprite*> backgroundSprite;

  int num = 0;  // the background shown last

  void OnPointerDown();
  void OnPointerUp();
  void SetTrimmerImage(int no);
  void PlayTrimmer();
  void StopTrimmer();
  void OnBetteryDieOptionDisabled();
  void BackgroundChange();

 protected:
  const BatteryPolicy& policy() const override;
  void batteryDied() override;
  void start() override;
};

}  // namespace pb
