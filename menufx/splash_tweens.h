// Two components that each play one configured tween of their own object
// when they start: a rotation (TweenRotateHelperSplash) and a scale
// (TweenScaleHelperSplash), forwards from where the object is to the
// configured values, or, set to "from", backwards: the object jumps to the
// values at once and returns to where it was. Curves and loop types are
// the tween library's numbers (platform/tween/ease.h, tween_track.h).
#pragma once
#include "platform/engine/class_info.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_track.h"

namespace pb {

class TweenRotateHelperSplash : public ComponentOf<TweenRotateHelperSplash> {
 public:
  enum class ToTransform { RotateTo = 0, RotateFrom = 1 };  // any other value rotates to
  static const ClassInfo& info();
  Ease EaseType = Ease::linear;
  Loop loopType = Loop::none;
  ToTransform toTransform = ToTransform::RotateTo;
  Vec3 EndingRotation{0, 0, 0};  // Euler degrees: the target, or the start of a "from"
  float time = 1;
  float delay = 0;

 protected:
  void start() override { PlayTween(); }

 private:
  void PlayTween();
};

class TweenScaleHelperSplash : public ComponentOf<TweenScaleHelperSplash> {
 public:
  enum class ToTransform { ScaleTo = 0, ScaleFrom = 1 };  // any other value scales to
  static const ClassInfo& info();
  Ease EaseType = Ease::linear;
  Loop loopType = Loop::none;
  ToTransform toTransform = ToTransform::ScaleTo;
  Vec3 EndPoint{0, 0, 0};  // the target scale; x and y are used, z stays
  float time = 1;
  float delay = 0;
  bool refislocal = false;  // the object's own scale rather than its scale in the world

  void PlayTween();

 protected:
  void start() override { PlayTween(); }
};

}  // namespace pb
