// The looping decorations of the menus: each gives its own object one motion
// when it starts, from where the object is then (none where the user's
// system asks for reduced motion: the object stays as built). Arrows nudge back and forth,
// buttons wobble or pulse, ornaments spin; jellyeffect squashes in two steps.
// The motions are the rows of the table in decorations.cpp.
#pragma once
#include "platform/engine/class_info.h"
#include "platform/tween/tween.h"

namespace pb {

// One decoration's motion: a turn about the object's own z axis applied at
// once, then one tween. A move goes to the start shifted by `shift`, at z 0
// (world position); a rotation to `value` (world angles, degrees); a scale
// to `value` (the object's own scale).
struct Motion {
  float firstTurn = 0;
  TweenKind kind = TweenKind::move;
  Vec2 shift{};
  TweenValue value{};
  float time = 0;   // seconds, or
  float speed = 0;  // above 0: units (degrees) per second
  Ease ease = Ease::linear;
  Loop loop = Loop::pingPong;
};

class Decoration : public Component {
 public:
  static const ClassInfo& info();
  Decoration() = default;
  // A copy (a template instance) plays its own tween when it starts.
  Decoration(const Decoration& o) : Component(o) {}

 protected:
  virtual const Motion& motion() const = 0;
  // The operation the tween calls on this object at the end of each pass.
  virtual TweenCompletion completion() const { return {}; }
  void start() override;
  Tween tween_;
};

// The decorations with nothing but their motion.

// Nudges 0.2 left and down and back.
class arrowneweffect : public ComponentOf<arrowneweffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Nudges 0.2 left and back.
class rightarrow : public ComponentOf<rightarrow, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Nudges 0.2 right and back.
class LeftArrowEffect : public ComponentOf<LeftArrowEffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Nudges 0.2 down and back.
class DownArrowEffect : public ComponentOf<DownArrowEffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Wobbles between -5 and +5 degrees, 0.7 s each way.
class niddle : public ComponentOf<niddle, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Wobbles between +5 and -5 degrees at 45 degrees a second.
class ButtonEffect : public ComponentOf<ButtonEffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Spins endlessly.
class LoopRotate : public ComponentOf<LoopRotate, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Spins slowly for a very long time, then stops.
class Rotation : public ComponentOf<Rotation, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Breathes horizontally.
class ArrowEffect : public ComponentOf<ArrowEffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Pulses to 1.1 times its size.
class ScaleBtnEffect : public ComponentOf<ScaleBtnEffect, Decoration> {
 public:
  static const ClassInfo& info();

 protected:
  const Motion& motion() const override;
};

// Squashes like jelly: a quick squeeze across, then (scaleeffect, called
// when the squeeze turns) an endless slower wobble of width and height.
class jellyeffect : public ComponentOf<jellyeffect, Decoration> {
 public:
  static const ClassInfo& info();
  // The second squash; it takes over from the first, once.
  void scaleeffect();

 protected:
  const Motion& motion() const override;
  TweenCompletion completion() const override;

 private:
  Tween second_;
};

}  // namespace pb
