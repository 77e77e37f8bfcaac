#include "platform/fx/flash_limit.h"

namespace pb {

namespace {
// A flash starts only once the oldest of the last three is more than a
// second old, so no closed one-second window holds four (a frame's rounding
// aside).
constexpr double kWindow = 1.0 + 1e-6;
}  // namespace

bool FlashLimit::allow() {
  const double now = engine_.unscaledTime();
  if (count_ == kMostPerSecond && now - onsets_[0] <= kWindow) return false;
  if (count_ == kMostPerSecond) {
    for (int i = 1; i < count_; ++i) onsets_[i - 1] = onsets_[i];
    --count_;
  }
  onsets_[count_++] = now;
  return true;
}

}  // namespace pb
