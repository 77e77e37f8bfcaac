/*
 * Combines the stored EffectCheck value and the device's motion setting into one answer that flash
 * and shake share.
 */
#include "shell/effect_switches.h"

#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "shell/pref_keys.h"

namespace pb {

bool screenFlashAllowed(Engine& e) { return prefs(e).getInt(keys::EffectCheck) == 0 && !device(e).reducedMotion(); }

bool shakeAllowed(Engine& e) { return screenFlashAllowed(e); }

}  // namespace pb
