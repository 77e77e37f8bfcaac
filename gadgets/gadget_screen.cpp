/*
 * Handles the controls a gadget screen has around its battery: each handler changes what is shown
 * or loads the hub and plays the click, and some then ask for an ad. The shown state is kept in
 * flags, which must match the scene's initial state for the first toggle to go the right way.
 */
#include "gadgets/gadget_screen.h"

#include "ads/ad_caller.h"
#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/ui/widgets.h"
#include "shell/scene_names.h"

namespace pb {

namespace {
constexpr int kLastBackground = 11;
}

PB_CLASS(GadgetScreen) { return b.PB_OPS(ColorHide, hideUI, OnBackGamePlay).PB_FIELDS(colorPalette, UI, isActive, isUIActive); }

void GadgetScreen::click() {
  if (SoundManager* s = SoundManager::instance(engine())) s->PlayUISound();
}

void GadgetScreen::ColorHide() {
  show(colorPalette, !isActive);
  isActive = !isActive;
  click();
}

void GadgetScreen::hideUI() {
  isUIActive = !isUIActive;
  for (const Ref<Object>& o : UI) show(o, isUIActive);
  click();
  if (AdCaller* pacing = AdCaller::instance.get()) pacing->ShowAd();
}

void GadgetScreen::OnBackGamePlay() {
  engine().loadScene(scenes::ModeSelection);
  click();
  // The gadget may be left while held, with its torch still on.
  device(engine()).torch(false);
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("back");
}

void GadgetScreen::nextBackground(Image* image, const std::vector<const Sprite*>& backgrounds, int& num) {
  ++num;
  if (num >= 0 && num < static_cast<int>(backgrounds.size())) {
    if (image) image->sprite = backgrounds[static_cast<size_t>(num)];
  } else {
    engine().logError(object().path() + ": no background " + std::to_string(num));
  }
  // After 11 the number becomes 0, so the next call shows 1; entry 0 is not shown here.
  if (num >= kLastBackground) num = 0;
  click();
}

}  // namespace pb
