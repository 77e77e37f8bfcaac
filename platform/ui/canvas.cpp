/*
 * Computes the factor from reference pixels to screen pixels, and asks for the engine's event
 * system when the canvas wakes.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/event_system.h"

namespace pb {

PB_CLASS(Canvas) { return b.PB_FIELDS(referenceResolution, matchWidthOrHeight, scaleMode, behindWorld, safeArea); }

float Canvas::scaleFactor(Vec2 screen) const {
  Vec2 ref = referenceResolution;
  if (!(screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0)) return 1;
  float rw = screen.x / ref.x, rh = screen.y / ref.y;
  switch (scaleMode) {
    case ScaleMode::Expand:
      return std::min(rw, rh);
    case ScaleMode::Shrink:
      return std::max(rw, rh);
    case ScaleMode::MatchWidthOrHeight:
      break;
  }
  float m = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
  // Averaging logs makes opposite ratios cancel: rw 2 and rh 0.5 at match 0.5 give 1, where a
  // plain average gives 1.25.
  return std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
}

void Canvas::awake() { eventSystem(engine()); }

}  // namespace pb
