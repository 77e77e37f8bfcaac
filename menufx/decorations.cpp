/*
 * Turns a constant Motion into a running tween, once, when the decoration starts. The shared
 * start() asks the subclass for its motion and completion, applies the first turn, works out the
 * target and hands everything to the tween system. Subclasses thus differ in data, and only
 * jellyeffect adds a second step.
 */
#include "menufx/decorations.h"

#include "platform/device/device.h"

namespace pb {

PB_CLASS(Decoration) { return b; }

void Decoration::start() {
  if (device(engine()).reducedMotion()) return;  // still, where the system asks for less motion
  const Motion& m = motion();
  Object& o = object();
  // Done before the tween starts, as it sets the angle the swing begins from: niddle turns to -5
  // and then swings to +5.
  if (m.firstTurn != 0) {
    Vec3 e = o.localEulerAngles();
    o.setLocalEulerAngles({e.x, e.y, e.z + m.firstTurn});
  }
  TweenValue target = m.value;
  // The target is fixed from the world position at this moment: at x 3, a shift of -0.2 aims for
  // 2.8. Moving the object later does not shift it.
  if (m.kind == TweenKind::move) {
    Vec3 p = o.position();
    target = TweenValue(p.x + m.shift.x, p.y + m.shift.y, 0);
  }
  TweenParams params{.time = m.time, .speed = m.speed, .ease = m.ease, .loop = m.loop,
                     .local = m.kind == TweenKind::scale, .onComplete = completion()};
  tween_ = tweens(engine()).start(o, m.kind, target, false, params);
}

// The motions, one row each.
#define PB_MOTION(Name, ...)                  \
  PB_CLASS(Name) { return b; }                \
  const Motion& Name::motion() const {        \
    static const Motion kMotion{__VA_ARGS__}; \
    return kMotion;                           \
  }

using K = TweenKind;
using E = Ease;

// Fields left out keep Motion's defaults, linear and ping-pong, and those given must follow its
// declaration order. With a speed, the distance sets the duration: LoopRotate's 1080 degrees at 45
// a second take 24 s a pass.
PB_MOTION(arrowneweffect, .kind = K::move, .shift = {-0.2f, -0.2f}, .time = 0.5f, .ease = E::easeOutSine)
PB_MOTION(rightarrow, .kind = K::move, .shift = {-0.2f, 0}, .time = 0.5f, .ease = E::easeOutSine)
PB_MOTION(LeftArrowEffect, .kind = K::move, .shift = {0.2f, 0}, .time = 0.5f, .ease = E::easeOutSine)
PB_MOTION(DownArrowEffect, .kind = K::move, .shift = {0, -0.2f}, .time = 0.5f, .ease = E::easeOutSine)
PB_MOTION(niddle, .firstTurn = -5, .kind = K::rotate, .value = TweenValue::onlyZ(5), .time = 0.7f)
PB_MOTION(ButtonEffect, .firstTurn = 5, .kind = K::rotate, .value = TweenValue::onlyZ(-5), .speed = 45)
PB_MOTION(LoopRotate, .kind = K::rotate, .value = TweenValue::onlyZ(-1080), .speed = 45, .loop = Loop::loop)
PB_MOTION(Rotation, .firstTurn = 5, .kind = K::rotate, .value = TweenValue::onlyZ(-15000), .speed = 20,
          .loop = Loop::none)
PB_MOTION(ArrowEffect, .kind = K::scale, .value = TweenValue::onlyX(0.98f), .speed = 0.1f)
PB_MOTION(ScaleBtnEffect, .kind = K::scale, .value = TweenValue(1.1f, 1.1f), .time = 0.5f, .ease = E::easeOutElastic)

#undef PB_MOTION

PB_CLASS(jellyeffect) { return b.PB_OPS(scaleeffect); }

const Motion& jellyeffect::motion() const {
  static const Motion kSqueeze{.kind = K::scale, .value = TweenValue(0.9f, 1.0f), .time = 0.3f, .ease = E::easeOutElastic};
  return kSqueeze;
}

// The name must match the operation registered in PB_OPS above, since the tween finds it by name.
TweenCompletion jellyeffect::completion() const { return {"scaleeffect", Ref<Object>(&object())}; }

// The squeeze calls this at each turn; two endless scale tweens on one
// object would fight over its width, so the wobble replaces the squeeze and
// starts only once.
void jellyeffect::scaleeffect() {
  tween_.stop();
  if (second_.running()) return;
  // The squeeze ends its first pass at 0.9 by 1.0, so the wobble runs between that and 1.0 by 0.9:
  // width grows as height shrinks.
  second_ = tweens(engine()).scaleTo(object(), {1.0f, 0.9f},
                                     {.time = 0.8f, .ease = E::easeOutElastic, .loop = Loop::pingPong, .local = true});
}

}  // namespace pb
