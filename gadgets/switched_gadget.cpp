/*
 * Keeps the vibration, flash and sound switches of a gadget and shows each state through a marker
 * image on its control. The three switch operations go through flip, which finds the control by
 * its index in the inherited UI list, so the order of that list must match the switch constants.
 */
#include "gadgets/switched_gadget.h"

#include "platform/ui/widgets.h"

namespace pb {

namespace {
constexpr float kShadeAlpha = 0.6f, kShadeChildAlpha = 0.3f;
}

PB_CLASS(SwitchedGadget) {
  return b.PB_OPS(VibrateControll, FlashControll, SoundControll, OnBetteryDieOptionEnabled, VibrateFunc)
      .PB_FIELDS(refShadeanim, refFlash, refSound, refVibrate, workingStopOnBetteryDie, refinput);
}

void SwitchedGadget::flip(bool& on, int switchIndex) {
  // The flag changes before the marker is looked up, so a control without a marker still switches
  // and only logs an error.
  on = !on;
  Object* marker = nullptr;
  if (switchIndex < static_cast<int>(UI.size()))
    if (Object* control = UI[static_cast<size_t>(switchIndex)].get()) marker = control->child(0);
  Image* img = marker ? marker->getComponent<Image>() : nullptr;
  if (!img) {
    engine().logError(object().path() + ": switch " + std::to_string(switchIndex) + " has no off-marker image");
    return;
  }
  // The marker means off, hence the inverted value.
  img->setEnabled(!on);
}

void SwitchedGadget::VibrateControll() { flip(refVibrate, kVibrateSwitch); }
void SwitchedGadget::FlashControll() { flip(refFlash, kFlashSwitch); }
void SwitchedGadget::SoundControll() { flip(refSound, kSoundSwitch); }

void SwitchedGadget::OnBetteryDieOptionEnabled() { refVibrate = refFlash = refSound = true; }

void SwitchedGadget::VibrateFunc() { vibrateIf(refVibrate); }

// Only alpha is written, so the shade and its first child keep their configured colours.
void SwitchedGadget::setShadeAlphas() {
  Object* shade = refShadeanim.get();
  if (!shade) return;
  if (Image* img = shade->getComponent<Image>()) img->color.a = kShadeAlpha;
  if (Object* inner = shade->child(0))
    if (Image* img = inner->getComponent<Image>()) img->color.a = kShadeChildAlpha;
}

}  // namespace pb
