/*
 * Works out how a property looks at a given time on one track and writes it to the object. capture
 * fixes the endpoints once, and advance compares the new time with last to find the direction, the
 * place on the curve and the passes ended on the way. Values come from the endpoints and the time,
 * not from earlier writes, so running backwards retraces the same path.
 */
#include "platform/tween/tween_track.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/engine.h"

namespace pb {

namespace {
// Frame times are floats: their sum may land a hair short of an end.
constexpr double kEpsilon = 1e-6;

float& at(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Bit i of axes picks component i: {0, -8} over a base of (1, 2, 5) gives (0, -8, 5).
Vec3 merge(Vec3 base, const TweenValue& value) {
  Vec3 out = base, v = value.v;
  for (int i = 0; i < 3; ++i)
    if (value.axes & (1 << i)) at(out, i) = at(v, i);
  return out;
}

Vec3 divideSafe(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

TweenTrack TweenTrack::make(Object& obj, TweenKind kind, const TweenValue& value, bool fromStart, float time,
                            float speed, float delay, int ease, int loop, bool local) {
  TweenTrack t;
  t.kind = kind;
  t.value = value;
  t.fromStart = fromStart;
  t.local = local;
  t.time = std::max(time, 0.0f);
  t.speed = speed;
  t.delay = std::max(delay, 0.0f);
  if (EaseFn f = findEase(ease)) {
    t.ease = f;
  } else {
    obj.engine().logError("tween on " + obj.path() + ": no ease curve " + std::to_string(ease) + ", using linear");
  }
  if (loop >= 0 && loop <= static_cast<int>(Loop::pingPong)) {
    t.loop = static_cast<Loop>(loop);
  } else {
    obj.engine().logError("tween on " + obj.path() + ": no loop type " + std::to_string(loop) + ", playing once");
  }
  return t;
}

void TweenTrack::capture(Object& obj) {
  Vec3 now = read(obj);
  Vec3 given = merge(now, value);
  from = fromStart ? given : now;
  to = fromStart ? now : given;
  // Axes not set are equal in from and to, so they add no distance: 300 units at speed 100 take 3
  // seconds.
  duration = speed > 0 ? (to - from).magnitude() / speed : time;
  // advance divides by the duration of a loop, so zero must not get through.
  if (loop != Loop::none && !(duration > 0)) {
    obj.engine().logError("tween on " + obj.path() + ": a looping tween needs a duration above 0, playing once");
    loop = Loop::none;
  }
  captured = true;
  if (fromStart) write(obj, from);
}

int TweenTrack::advance(Object& obj, double now) {
  double prev = last;
  bool forward = now >= prev;
  // Rewound to the beginning: strictly before it, so that a replay crosses
  // the start (and the end of a zero-length track) again.
  last = !forward && now <= 0 ? std::min(now, -2 * kEpsilon) : now;
  // Capture waits for time 0, so a step that is not a "from" step starts where earlier ones have
  // left the object.
  if (!captured) {
    if (now < 0) return 0;
    capture(obj);
  }
  if (prev < 0 && now < 0) return 0;  // still waiting out the delay
  bool once = loop == Loop::none;
  // Back at the beginning (going backwards, 0 is the start even of a track
  // with no length).
  bool atStart = now < 0 || (now <= 0 && !forward);
  // With both times past the end nothing is written, which leaves the property to later steps.
  if (once && !atStart && prev + kEpsilon >= duration && now + kEpsilon >= duration) return 0;  // past the end

  // Where on the curve: 0 at the start, 1 at the end.
  double t;
  double passes = 0;  // pass ends at or before `now`
  if (atStart) {
    t = 0;
  } else if (once) {
    bool ended = duration <= 0 || now + kEpsilon >= duration;
    t = ended ? 1 : now / duration;
    passes = ended ? 1 : 0;
  } else {
    // With duration 2 and now 6.5, passes is 3 and frac 0.25; ping-pong is on an odd pass and
    // shows 0.75. The clamp covers a time just short of a pass end that kEpsilon has already
    // counted as the next pass.
    passes = std::floor((now + kEpsilon) / duration);
    double frac = std::clamp((now - passes * duration) / duration, 0.0, 1.0);
    t = loop == Loop::pingPong && std::fmod(passes, 2.0) != 0 ? 1 - frac : frac;
  }

  Vec3 v = read(obj);
  float tf = static_cast<float>(t);
  for (int i = 0; i < 3; ++i)
    if (value.axes & (1 << i)) at(v, i) = ease(at(from, i), at(to, i), tf);
  write(obj, v);

  if (!forward || prev == now) return 0;
  double before = 0;
  // Coming from before 0 nothing has ended yet, so even a zero-length track reports its one end.
  if (prev >= 0) before = once ? (prev + kEpsilon >= duration ? 1 : 0) : std::floor((prev + kEpsilon) / duration);
  // Capped as a double, since a tiny duration can give more passes than an int holds.
  return static_cast<int>(std::min(passes - before, static_cast<double>(INT_MAX)));
}

bool TweenTrack::finished() const { return captured && loop == Loop::none && last + kEpsilon >= duration; }

Vec3 TweenTrack::read(const Object& obj) const {
  switch (kind) {
    case TweenKind::move: return local ? obj.localPosition() : obj.position();
    case TweenKind::rotate: return local ? obj.localEulerAngles() : obj.eulerAngles();
    case TweenKind::scale: return local ? obj.localScale() : obj.lossyScale();
  }
  return {};
}

void TweenTrack::write(Object& obj, Vec3 v) const {
  switch (kind) {
    case TweenKind::move: local ? obj.setLocalPosition(v) : obj.setPosition(v); break;
    case TweenKind::rotate: local ? obj.setLocalEulerAngles(v) : obj.setEulerAngles(v); break;
    case TweenKind::scale:
      // World scale is set through the local one: 3 under a parent at 2 becomes 1.5.
      obj.setLocalScale(local || !obj.parent() ? v : divideSafe(v, obj.parent()->lossyScale()));
      break;
  }
}

}  // namespace pb
