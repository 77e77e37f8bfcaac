/*
 * Small independent components driven by their own enable, update and disable calls. ArcFlicker
 * and Jitter count down an interval in game time and seed their own generators from the engine's,
 * so each draws its own random sequence.
 */
#include "gadgets/gadget_effects.h"

#include "platform/device/device.h"
#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(BarGlow) { return b.PB_FIELDS(source, maxAlpha); }

void BarGlow::update() {
  Image* src = source.get();
  Image* own = object().getComponent<Image>();
  if (src && own) own->color.a = maxAlpha * src->fillAmount();
}

PB_CLASS(ArcFlicker) { return b.PB_FIELDS(interval, maxTurn); }

void ArcFlicker::awake() { rng_.seed(engine().random().next()); }

void ArcFlicker::onEnable() { flick(); }

void ArcFlicker::update() {
  left_ -= engine().deltaTime();
  if (left_ <= 0) flick();
}

void ArcFlicker::flick() {
  // Reset before the child check, so an object without children also waits a full interval between
  // tries.
  left_ = interval;
  const int n = object().childCount();
  if (n == 0) return;
  const int shown = rng_.range(0, n);
  for (int i = 0; i < n; ++i) {
    Object* arc = object().child(i);
    arc->setActive(i == shown);
    if (i != shown) continue;
    const float flip = rng_.range(0, 2) == 0 ? -1.0f : 1.0f;
    arc->setLocalScale({flip, 1, 1});
    arc->setLocalEulerAngles({0, 0, rng_.range(-maxTurn, maxTurn)});
  }
}

PB_CLASS(Jitter) { return b.PB_FIELDS(amount, interval); }

void Jitter::awake() {
  rest_ = object().localPosition();
  rng_.seed(engine().random().next());
}

void Jitter::update() {
  left_ -= engine().deltaTime();
  if (left_ > 0) return;
  left_ = interval;
  // Offsets are added to the position saved in awake, not the current one, so the shaking cannot
  // drift: a rest x of 100 with amount 3 stays within 97 to 103.
  object().setLocalPosition(
      {rest_.x + rng_.range(-amount.x, amount.x), rest_.y + rng_.range(-amount.y, amount.y), rest_.z});
}

void Jitter::onDisable() { object().setLocalPosition(rest_); }

PB_CLASS(TorchLight) { return b; }

void TorchLight::onEnable() { device(engine()).torch(true); }

}  // namespace pb
