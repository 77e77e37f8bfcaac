// Tween steps configured on an object and played as one animation.
//
//   auto& a = panel.addComponent<TweenAnimation>();
//   a.steps = {{.kind = TweenKind::move, .value = {0, -8}, .from = true, .time = 0.5f,
//               .ease = Ease::easeOutBack},
//              {.kind = TweenKind::scale, .value = {1.1f, 1.1f}, .time = 0.4f, .delay = 0.5f,
//               .ease = Ease::easeOutSine, .loop = Loop::pingPong}};
//
// Every step acts on the animation's own object and follows the rules of
// tween.h; ease and loop pick the curve (ease.h) and the loop type. The steps share one playhead: each begins when the
// playhead passes its delay, so a sequence is a list of steps with rising
// delays. Steps that drive the same property are listed in the order they
// play.
//
// - The endpoints of a step are fixed the first time it begins ("from"
//   steps: when the animation first plays, which puts the object at their
//   start at once) and kept for every later play, forwards or backwards.
//   Steps are read when the animation first plays.
// - restart(): back to the beginning (every step that has begun returns to
//   its start) and plays forwards. autoPlay restarts it when the component
//   starts.
// - play() goes on in the current direction, pause() holds the playhead.
// - playForward() plays towards the end; playBackward() back towards the
//   beginning, unwinding every step (loops included), and stops there.
// - A forward run stops when every step has ended; one with a looping step
//   runs until paused or sent back. Step completions are called as tween.h
//   describes, on forward play only.
// - It advances from the frame after it was played, in the Late phase, only
//   while its object is active and the component enabled.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_track.h"

namespace pb {

struct TweenStep {
  TweenKind kind = TweenKind::move;
  TweenValue value;   // the target, or the start when `from` is set
  bool from = false;
  float time = 1;     // seconds of game time
  float speed = 0;    // above 0: the duration is distance / speed
  float delay = 0;    // from the start of the animation
  Ease ease = Ease::linear;
  Loop loop = Loop::none;
  bool local = false;
  TweenCompletion onComplete{};
};

class TweenAnimation : public ComponentOf<TweenAnimation> {
 public:
  static const ClassInfo& info();
  TweenAnimation() = default;
  // A copy (a template instance) takes the configuration only: its steps
  // take their endpoints from its own object when it first plays.
  TweenAnimation(const TweenAnimation& o) : ComponentOf(o), steps(o.steps), autoPlay(o.autoPlay) {}

  std::vector<TweenStep> steps;
  bool autoPlay = true;

  void restart();
  void play();
  void pause();
  void playForward();
  void playBackward();

  bool playing() const { return playing_; }
  bool forward() const { return forward_; }
  // Seconds of the playhead from the beginning.
  double position() const { return position_; }

 protected:
  void awake() override;
  void start() override;

 private:
  friend class Tweens;
  // Builds the tracks on the first play; "from" steps take their start.
  void begin();
  void resume(bool forward);
  void advance(float dt);

  std::vector<TweenTrack> tracks_;
  std::vector<TweenCompletion> completions_;
  bool built_ = false;
  bool playing_ = false;
  bool forward_ = true;
  double position_ = 0;
  int64_t playedFrame_ = -1;
  uint32_t epoch_ = 0;  // changes whenever play state is set from outside
};

}  // namespace pb
