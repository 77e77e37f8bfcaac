/*
 * Turns a kick into a fading offset on the renderer: kick() stores strength and length, and later
 * Late ticks spend game time and write the offset, sized by reach().
 */
#include "platform/fx/screen_shake.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/render/renderer.h"

namespace pb {

ScreenShake::ScreenShake(Engine& e) : engine_(e) { e.addSystem(Phase::Late, this); }

ScreenShake::~ScreenShake() { engine_.removeSystem(this); }

void ScreenShake::kick(float strength, float seconds) {
  if (device(engine_).reducedMotion() || !(strength > 0) || !(seconds > 0)) return;
  // The running kick is weighed by a linear fade: strength 0.4 with half its time left counts as
  // 0.2, so 0.3 replaces it and 0.1 is dropped.
  if (left_ > 0 && strength_ * left_ / seconds_ > strength) return;
  if (left_ <= 0) engine_.trace().event("screen.shake").field("strength", strength);
  strength_ = strength;
  seconds_ = left_ = seconds;
  fresh_ = true;
  ++kicks_;
}

float ScreenShake::reach() const {
  if (left_ <= 0) return 0;
  const float fade = left_ / seconds_;
  return strength_ * fade * fade;
}

void ScreenShake::tick(Engine& e) {
  Renderer& r = renderer(e);
  if (left_ <= 0 || fresh_) {
    fresh_ = false;
    r.shake = {};
    return;
  }
  // May pass below zero; reach() then gives 0, so the last tick leaves the picture at rest.
  left_ -= e.deltaTime();
  const float a = reach();
  // Two incommensurate swings: it trembles rather than sways.
  const double t = e.time();
  r.shake = {a * static_cast<float>(std::sin(t * 83.0)), a * static_cast<float>(std::cos(t * 61.0))};
}

}  // namespace pb
