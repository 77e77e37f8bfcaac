#include "scenes/effects.h"

#include "explosives/flash_fade.h"
#include "scenes/ui_kit.h"

namespace pb {

Object& addExplosion(Object& parent, const std::string& name, const ExplosionLook& look) {
  Object& blast = kit::fill(parent, name);
  Image& flash = kit::colorFill(blast, "Flash", Color::white());
  flash.raycastTarget = false;
  flash.object().addComponent<FlashFade>().seconds = 0.35f;
  (void)look;
  blast.setActive(false);
  return blast;
}

}  // namespace pb
