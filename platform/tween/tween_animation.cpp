/*
 * Turns the steps into tracks once, on the first play, and from then on moves one playhead and
 * hands each track that time less its own delay. The play controls set direction, frame and epoch;
 * advance reads them to decide whether to move and whether a completion has changed the animation
 * meanwhile.
 */
#include "platform/tween/tween_animation.h"

#include <algorithm>

#include "platform/tween/tween.h"

namespace pb {

PB_CLASS(TweenAnimation) {
  return b.op<&Self::restart>("Restart")
      .op<&Self::play>("Play")
      .op<&Self::pause>("Pause")
      .op<&Self::playForward>("PlayForward")
      .op<&Self::playBackward>("PlayBackward")
      .field("playing", [](const Component& c) { return Value(static_cast<const TweenAnimation&>(c).playing()); })
      .field("forward", [](const Component& c) { return Value(static_cast<const TweenAnimation&>(c).forward()); });
}

void TweenAnimation::awake() { tweens(engine()).add(*this); }

void TweenAnimation::start() {
  if (autoPlay) restart();
}

void TweenAnimation::begin() {
  if (built_) return;
  built_ = true;
  Object& obj = object();
  tracks_.reserve(steps.size());
  completions_.reserve(steps.size());
  for (const TweenStep& s : steps) {
    tracks_.push_back(
        TweenTrack::make(obj, s.kind, s.value, s.from, s.time, s.speed, s.delay, static_cast<int>(s.ease), static_cast<int>(s.loop), s.local));
    completions_.push_back(s.onComplete);
  }
  for (TweenTrack& t : tracks_)
    if (t.fromStart) t.capture(obj);
}

void TweenAnimation::resume(bool forward) {
  forward_ = forward;
  playing_ = true;
  playedFrame_ = engine().frame();
  ++epoch_;
}

void TweenAnimation::restart() {
  begin();
  // Latest step first, so the earliest start wins where steps share a property.
  Object& obj = object();
  for (size_t i = tracks_.size(); i-- > 0;) {
    TweenTrack& t = tracks_[i];
    // A track never advanced has last at minus infinity and is skipped; one that has begun is
    // written back to its start.
    if (t.last > -t.delay) t.advance(obj, -t.delay);
  }
  position_ = 0;
  resume(true);
}

void TweenAnimation::play() {
  begin();
  resume(forward_);
}

void TweenAnimation::pause() {
  playing_ = false;
  ++epoch_;
}

void TweenAnimation::playForward() {
  begin();
  resume(true);
}

// Builds no tracks: before a first play the playhead is at 0, so the next advance just stops.
void TweenAnimation::playBackward() { resume(false); }

void TweenAnimation::advance(float dt) {
  if (!playing_ || engine().frame() == playedFrame_) return;
  position_ = forward_ ? position_ + dt : std::max(0.0, position_ - dt);
  // Forwards in list order, backwards in reverse: where steps share a
  // property, the one nearer the playhead writes last.
  Object& obj = object();
  const uint32_t epoch = epoch_;
  const size_t n = tracks_.size();
  for (size_t k = 0; k < n; ++k) {
    size_t i = forward_ ? k : n - 1 - k;
    int ended = tracks_[i].advance(obj, position_ - tracks_[i].delay);
    if (ended == 0) continue;
    tweens(engine()).complete(completions_[i], ended);
    // Returning here also skips the update of playing_ below, which would overwrite a pause or
    // restart made by the completion.
    if (!alive() || epoch != epoch_) return;  // the completion changed this animation
  }
  // A track that loops or is still in its delay is not finished and keeps the run going; with no
  // steps the run stops at once.
  if (forward_)
    playing_ = !std::all_of(tracks_.begin(), tracks_.end(), [](const TweenTrack& t) { return t.finished(); });
  else playing_ = position_ > 0;
}

}  // namespace pb
