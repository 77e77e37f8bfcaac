/*
 * Registers the marker's two fields with its class information.
 */
#include "gunrange/gun_controller.h"

namespace pb {

PB_CLASS(GunController) { return b.PB_FIELDS(EnableRewardedAd, objName); }

}  // namespace pb
