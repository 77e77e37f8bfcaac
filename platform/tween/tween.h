// Tweens: the position, rotation and scale of scene objects eased over game
// time, one-off from code or configured on objects (TweenAnimation).
//
//   auto& tw = tweens(engine);
//   tw.moveTo(card, {0, 2}, {.time = 0.4f, .ease = Ease::easeOutBack,
//                            .onComplete = {"OnShown", &menu}});
//   tw.scaleFrom(badge, {0, 0, 0}, {.time = 0.3f, .delay = 0.1f});
//   Tween wobble = tw.rotateTo(icon, 5, {.time = 0.2f, .loop = Loop::pingPong});
//   wobble.stop();
//
// How a tween runs:
// - To / from. A "to" tween goes from where the object is when the tween
//   begins (after its delay) to the target. A "from" tween puts the object at
//   the start at once, when it is created, and goes back to where it was.
// - Axes. {x, y} sets x and y and leaves z; {x, y, z} sets all three;
//   TweenValue::onlyX / onlyZ one axis. rotateTo(obj, degrees) turns about z
//   only. Axes left out keep whatever value they have, frame by frame.
// - Space. World position, rotation and scale unless `local` is set; then
//   the local ones (relative to the parent).
// - Rotations are Euler degrees and go through the literal difference: from
//   0 a target of -1080 makes three full turns, and from -5 a target of +5
//   turns 10 degrees. Angles are never wrapped to a shorter way round.
// - Timing. `time` is the duration; a `speed` above 0 replaces it with
//   distance / speed (units per second, degrees per second for rotations;
//   the distance is the length of the change across the axes set). `delay`
//   waits first. All of it counts game time: a tween advances by the frame's
//   deltaTime from the frame after the one in which it was started, so a 1 s
//   tween started between frames ends at the 60th frame of 1/60 s.
// - Curves: ease.h. A number outside them plays linear, with one error line.
// - Loops. none: ends at the target and stays. loop: jumps back to the start
//   and runs again, endlessly. pingPong: to the target and back, endlessly.
//   A looping tween needs a duration above 0 (otherwise it plays once, with
//   one error line).
// - Completion. `onComplete` calls an operation by name on an object (every
//   component of it that answers, Object::sendMessage). A single run calls it
//   once, when it ends. A looping tween calls it at the end of every pass:
//   loop at each jump back, pingPong at each turn (at the target and back at
//   the start). stop() calls nothing. An op without an object to call is
//   one error line when the tween starts.
// - Lifetime. A tween whose object is destroyed is dropped silently and
//   calls nothing; a completion whose object is gone calls nothing. While its
//   object is inactive a tween is kept but does not advance (its delay does
//   not run either); it goes on when the object is active again.
// - Tweens are not merged: two on the same axes of one object both write
//   every frame (stop the old one, or stopAll, before starting another).
//
// TweenAnimation (tween_animation.h) holds tween steps configured on an
// object, played, paused and restarted as one; playAllForward / Backward
// plays every tween animation of the loaded scenes towards its end or back
// to its start.
//
// The runner is a Late-phase system. Tweens live in a pool of records with
// reserved room; starting one allocates only when the pool grows, and
// running them allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tween_track.h"

namespace pb {

class Tweens;

struct TweenParams {
  float time = 1;   // seconds of game time
  float speed = 0;  // above 0: the duration is distance / speed
  float delay = 0;
  Ease ease = Ease::linear;
  Loop loop = Loop::none;
  bool local = false;
  TweenCompletion onComplete{};
};

// A handle on a started tween; empty handles and handles of ended tweens do
// nothing.
class Tween {
 public:
  Tween() = default;
  // Ends the tween where it is; its completion is not called.
  void stop();
  // Started, not stopped, and its object still alive (a looping tween runs
  // until stopped).
  bool running() const;

 private:
  friend class Tweens;
  Tween(Tweens& owner, uint32_t slot, uint32_t generation);
  Ref<Tweens> owner_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

class Tweens : public Extension, public System, public Lifetime {
 public:
  explicit Tweens(Engine& e);
  ~Tweens() override;
  void tick(Engine& e) override;

  Tween moveTo(Object& obj, TweenValue target, const TweenParams& p = {});
  Tween moveFrom(Object& obj, TweenValue start, const TweenParams& p = {});
  Tween rotateTo(Object& obj, TweenValue degrees, const TweenParams& p = {});
  Tween rotateTo(Object& obj, float zDegrees, const TweenParams& p = {});
  Tween rotateFrom(Object& obj, TweenValue degrees, const TweenParams& p = {});
  Tween rotateFrom(Object& obj, float zDegrees, const TweenParams& p = {});
  Tween scaleTo(Object& obj, TweenValue target, const TweenParams& p = {});
  Tween scaleFrom(Object& obj, TweenValue start, const TweenParams& p = {});
  // The general form: `value` is the target, or the start when fromStart.
  Tween start(Object& obj, TweenKind kind, TweenValue value, bool fromStart, const TweenParams& p);

  // Stops every tween of the object (no completions).
  void stopAll(const Object& obj);
  // Tweens running now.
  int count() const { return live_; }

  // Every tween animation in the loaded scenes (active or not) plays towards
  // its end, or back towards its start.
  void playAllForward();
  void playAllBackward();

 private:
  friend class Tween;
  friend class TweenAnimation;
  struct Record {
    Ref<Object> object;
    TweenTrack track;
    TweenCompletion onComplete;
    double elapsed = 0;  // game time since the tween started, delay included
    int64_t bornFrame = 0;
    uint32_t generation = 0;
    bool live = false;
  };
  void release(size_t slot);
  bool running(uint32_t slot, uint32_t generation) const;
  void stop(uint32_t slot, uint32_t generation);
  void add(TweenAnimation& animation);
  // Calls the completion `times` times, while its object lives. The op is
  // copied first: the record holding it may move or be reused meanwhile.
  void complete(const TweenCompletion& c, int times);
  void callCompletion(Ref<Object> target, int times);  // calls op_

  Engine& engine_;
  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  int live_ = 0;
  std::vector<Ref<TweenAnimation>> animations_;
  std::string op_;  // the completion being called
};

inline Tweens& tweens(Engine& e) { return e.ext<Tweens>(); }

}  // namespace pb
