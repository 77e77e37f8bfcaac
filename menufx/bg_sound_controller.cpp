/*
 * Defines the shared keeper instance that awake fills or defers to.
 */
#include "menufx/bg_sound_controller.h"

namespace pb {

Published<BgSoundController> BgSoundController::instance;

PB_CLASS(BgSoundController) { return b.PB_STATICS(instance); }

}  // namespace pb
