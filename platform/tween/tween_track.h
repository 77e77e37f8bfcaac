// One tweened property of one object (its position, rotation or scale, on
// some axes, in world or local space): the endpoints, the timing and the
// curve, and how the property looks at any point of the track's timeline.
// The tween runner and TweenAnimation both drive tracks; tween.h has the
// rules they follow.
#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/life.h"
#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace pb {

class Object;

enum class TweenKind : uint8_t { move, rotate, scale };
enum class Loop : int { none = 0, loop = 1, pingPong = 2 };

// The axes a tween sets; the others keep whatever value they have.
namespace axis {
inline constexpr uint8_t x = 1, y = 2, z = 4, xy = x | y, xyz = x | y | z;
}

// A target (or start) and the axes it sets: {x, y} sets x and y and leaves z,
// {x, y, z} sets all three; onlyX / onlyZ set one axis.
struct TweenValue {
  Vec3 v;
  uint8_t axes = axis::xyz;

  TweenValue() = default;
  TweenValue(float x, float y, float z) : v{x, y, z}, axes(axis::xyz) {}
  TweenValue(float x, float y) : v{x, y, 0}, axes(axis::xy) {}
  TweenValue(Vec3 p) : v(p), axes(axis::xyz) {}
  TweenValue(Vec2 p) : v{p.x, p.y, 0}, axes(axis::xy) {}
  static TweenValue onlyX(float x) { return {Vec3{x, 0, 0}, axis::x}; }
  static TweenValue onlyZ(float z) { return {Vec3{0, 0, z}, axis::z}; }

 private:
  TweenValue(Vec3 p, uint8_t a) : v(p), axes(a) {}
};

// The operation called by name on `target` (every component of it that
// answers) when a tween ends.
struct TweenCompletion {
  std::string op;
  Ref<Object> target;
};

struct TweenTrack {
  // Configured.
  TweenKind kind = TweenKind::move;
  TweenValue value;
  bool fromStart = false;  // value is the start; the end is where the object was
  bool local = false;
  float time = 1;          // seconds of game time
  float speed = 0;         // > 0: time = distance / speed
  float delay = 0;
  EaseFn ease = easing::linear;
  Loop loop = Loop::none;

  // Fixed when the track begins (a "from" track: when it is created).
  bool captured = false;
  Vec3 from, to;
  float duration = 0;
  // The last point of the timeline applied (seconds since the delay ended).
  double last = -std::numeric_limits<double>::infinity();

  // Builds a track, resolving numbers outside the curves and loop types
  // (linear, play once) with one error line each.
  static TweenTrack make(Object& obj, TweenKind kind, const TweenValue& value, bool fromStart, float time,
                         float speed, float delay, int ease, int loop, bool local);

  // Fixes the endpoints and the duration; a "from" track puts the object at
  // its start.
  void capture(Object& obj);
  // Moves the timeline to `at` (seconds since the delay ended; negative
  // during it) and sets the property. Returns the passes that ended on the
  // way (moving forwards only): 1 at the end of a single run; for loops, one
  // per pass (loop: each jump back; ping-pong: each turn).
  int advance(Object& obj, double at);
  // Past its end for good (a single run that reached its end).
  bool finished() const;

  Vec3 read(const Object& obj) const;
  void write(Object& obj, Vec3 v) const;
};

}  // namespace pb
