// The controls every gadget screen shares beside its battery: the panel
// toggle, the control that hides and shows the on-screen controls, and the
// way back to the hub; and the background switch of the screens that have
// one.
#pragma once
#include <vector>

#include "gadgets/battery_gadget.h"
#include "platform/render/sprite.h"

namespace pb {

class Image;

class GadgetScreen : public BatteryGadget {
 public:
  using BaseClass = BatteryGadget;
  static const ClassInfo& info();

  // Configured.
  Ref<Object> colorPalette;  // the panel ColorHide hides and shows
  std::vector<Ref<Object>> UI;  // the controls hideUI hides and shows together

  bool isActive = true;    // colorPalette shown
  bool isUIActive = true;  // the controls in UI shown

  void ColorHide();
  void hideUI();
  void OnBackGamePlay();

 protected:
  // Shows backgrounds[num + 1] on `image` (1 to 11, then 1 again) with a click.
  void nextBackground(Image* image, const std::vector<const Sprite*>& backgrounds, int& num);
  void click();
};

}  // namespace pb
