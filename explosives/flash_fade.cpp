#include "explosives/flash_fade.h"

namespace pb {

const ClassInfo& FlashFade::info() {
  static const ClassInfo k = ClassBuilder<FlashFade>("FlashFade").field<&FlashFade::seconds>("seconds");
  return k;
}

void FlashFade::onEnable() {
  left_ = seconds;
  if (Image* img = object().getComponent<Image>()) img->color.a = peak;
}

void FlashFade::update() {
  if (left_ <= 0) return;
  left_ -= engine().deltaTime();
  if (Image* img = object().getComponent<Image>()) img->color.a = left_ > 0 && seconds > 0 ? peak * left_ / seconds : 0;
}

}  // namespace pb
