// The user's switches for the screen effects, read where an effect starts:
// the settings' screen-flash switch ("EffectCheck" 1: no white flash) also
// stills the screen shake, as does the system's reduced-motion setting.
#pragma once
#include "platform/engine/engine.h"

namespace pb {

bool screenFlashAllowed(Engine& e);
bool shakeAllowed(Engine& e);

}  // namespace pb
