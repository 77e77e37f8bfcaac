/*
 * Recomputes the position from rest_ on each step, so kicks that overlap never add up.
 */
#include "scifi/recoil.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace pb {

PB_CLASS(Recoil) { return b.PB_OPS(Kick).PB_FIELDS(distance, returnTime); }

void Recoil::awake() { rest_ = object().localPosition(); }

void Recoil::Kick() {
  left_ = returnTime;
  place();
}

void Recoil::update() {
  if (left_ <= 0) return;
  left_ -= engine().deltaTime();
  place();
}

void Recoil::place() {
  // Squared below: halfway through the return k is 0.5, leaving a quarter of distance.
  const float k = returnTime > 0 ? std::clamp(left_ / returnTime, 0.0f, 1.0f) : 0.0f;
  object().setLocalPosition(rest_ - Vec3{distance * k * k, 0, 0});
}

}  // namespace pb
