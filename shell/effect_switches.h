// The user's switches for the screen effects, read where an effect starts:
// the settings' screen-flash switch ("EffectCheck" 1: no white flash) and
// the system's reduced-motion setting each keep the white flash off and
// still the screen shake (the torch, the sounds and the vibration stay).
#pragma once
#include "platform/engine/engine.h"

namespace pb {

bool screenFlashAllowed(Engine& e);
bool shakeAllowed(Engine& e);

}  // namespace pb
