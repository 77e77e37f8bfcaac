// Builds a rewarded unlock overlay over a button. The overlay's name is its
// key in the preference store, in the same key space as the fixed keys: a
// name that collides with one is rejected (one error line, no overlay, the
// button stays unlocked as if no overlay were placed).
#pragma once
#include <string>

#include "ads/rewarded_video_ad_caller.h"
#include "platform/ui/widgets.h"

namespace pb {

// `label`, the button's own label, is hidden while locked: the caption
// should then name the control.
RewardedVideoAdCaller* addUnlockOverlay(Button& locked, const std::string& name,
                                        const std::string& caption = "Watch a video to unlock",
                                        Object* label = nullptr);

}  // namespace pb
