/*
 * Turns a strip's two sizes into pixels: the larger one counts, up to half the screen's height,
 * and without a size or a screen the result is 0.
 */
#include "platform/ui/screen_insets.h"

#include <algorithm>

#include "platform/device/device.h"

namespace pb {

float ScreenInsets::pixels(const Strip& s, Vec2 screen) const {
  if (!(s.reference > 0 || s.minPoints > 0) || !(screen.x > 0 && screen.y > 0)) return 0;
  // A 540 x 1920 screen gives min(0.5, 1), so a reference of 100 becomes 50 pixels.
  float fit = std::min(screen.x / kReference.x, screen.y / kReference.y);
  float h = std::max(s.reference * fit, s.minPoints * device(engine_).pointSize());
  return std::min(h, screen.y / 2);
}

}  // namespace pb
