/*
 * Hands each component's configured fields to the tween library in one start call on its own
 * object. The boolean argument decides between playing towards the configured values and playing
 * from them.
 */
#include "menufx/splash_tweens.h"

#include "platform/tween/tween.h"

namespace pb {

PB_CLASS(TweenRotateHelperSplash) {
  return b.PB_FIELDS(EaseType, loopType, toTransform, EndingRotation, time, delay);
}

void TweenRotateHelperSplash::PlayTween() {
  tweens(engine()).start(object(), TweenKind::rotate, TweenValue(EndingRotation),
                         toTransform == ToTransform::RotateFrom,
                         {.time = time, .delay = delay, .ease = EaseType, .loop = loopType});
}

PB_CLASS(TweenScaleHelperSplash) {
  // Unlike the rotation, PlayTween is registered as an operation here.
  return b.PB_OPS(PlayTween).PB_FIELDS(EaseType, loopType, toTransform, EndPoint, time, delay, refislocal);
}

void TweenScaleHelperSplash::PlayTween() {
  tweens(engine()).start(object(), TweenKind::scale, TweenValue(EndPoint.x, EndPoint.y),
                         toTransform == ToTransform::ScaleFrom,
                         {.time = time, .delay = delay, .ease = EaseType, .loop = loopType, .local = refislocal});
}

}  // namespace pb
