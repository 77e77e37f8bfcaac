#include "explosives/flash_fade.h"

#include "platform/fx/flash_limit.h"
#include "shell/effect_switches.h"

namespace pb {

PB_CLASS(FlashFade) { return b.PB_OPS(Flash).PB_FIELDS(seconds); }

void FlashFade::onEnable() { Flash(); }

void FlashFade::Flash() {
  // Off where the screen flash may not show, and past three flashes in a second.
  bool off = !screenFlashAllowed(engine()) || !flashLimit(engine()).allow();
  left_ = off ? 0 : seconds;
  if (Image* img = object().getComponent<Image>()) img->color.a = off ? 0 : peak;
}

void FlashFade::update() {
  if (left_ <= 0) return;
  left_ -= engine().deltaTime();
  // Half the time left gives half of peak; overshooting the end gives exactly 0.
  if (Image* img = object().getComponent<Image>()) img->color.a = left_ > 0 && seconds > 0 ? peak * left_ / seconds : 0;
}

}  // namespace pb
