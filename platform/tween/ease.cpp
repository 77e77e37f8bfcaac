/*
 * Computes curves as the start plus the change times a shape of t, with no state between calls.
 * Many out curves shift t so that it ends at 0, and many in-out curves double t and join two
 * half-height pieces at the midpoint. Apart from guards at the ends of a few curves t isn't
 * clamped, so callers keep it within 0 to 1. findEase maps a stored number to one of these
 * functions.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace pb {
namespace easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;       // overshoot of the back curves (10%)
// Each half of the in-out curve is scaled by c / 2, so it takes a larger factor, about 2.59, to
// keep the overshoot near a tenth of the whole change.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;  // of one swing, in units of t
}  // namespace

// Polynomials. c is the change from start to end.
float easeInQuad(float b, float e, float t) { return (e - b) * t * t + b; }
float easeOutQuad(float b, float e, float t) { return -(e - b) * t * (t - 2) + b; }
float easeInOutQuad(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}

float easeInCubic(float b, float e, float t) { return (e - b) * t * t * t + b; }
float easeOutCubic(float b, float e, float t) {
  // t now runs from -1 to 0 and so does its cube; adding 1 lifts that to 0..1. Halfway, -0.125 + 1
  // gives 0.875 of the change.
  t -= 1;
  return (e - b) * (t * t * t + 1) + b;
}
float easeInOutCubic(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}

float easeInQuart(float b, float e, float t) { return (e - b) * t * t * t * t + b; }
float easeOutQuart(float b, float e, float t) {
  t -= 1;
  // An even power falls from 1 to 0 instead, hence the minus signs: halfway, -(0.0625 - 1) is
  // 0.9375.
  return -(e - b) * (t * t * t * t - 1) + b;
}
float easeInOutQuart(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}

float easeInQuint(float b, float e, float t) { return (e - b) * t * t * t * t * t + b; }
float easeOutQuint(float b, float e, float t) {
  t -= 1;
  return (e - b) * (t * t * t * t * t + 1) + b;
}
float easeInOutQuint(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}

// Sine.
float easeInSine(float b, float e, float t) { return -(e - b) * std::cos(t * kPi / 2) + (e - b) + b; }
float easeOutSine(float b, float e, float t) { return (e - b) * std::sin(t * kPi / 2) + b; }
float easeInOutSine(float b, float e, float t) { return -(e - b) / 2 * (std::cos(kPi * t) - 1) + b; }

// Exponential; exact at both ends.
float easeInExpo(float b, float e, float t) {
  // 2^-10 is about 0.001, not 0, so the formula alone would start slightly off b.
  if (t <= 0) return b;
  return (e - b) * std::exp2(10 * (t - 1)) + b;
}
float easeOutExpo(float b, float e, float t) {
  if (t >= 1) return e;
  return (e - b) * (1 - std::exp2(-10 * t)) + b;
}
float easeInOutExpo(float b, float e, float t) {
  if (t <= 0) return b;
  if (t >= 1) return e;
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * std::exp2(10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (2 - std::exp2(-10 * t)) + b;
}

// Circular.
float easeInCirc(float b, float e, float t) { return -(e - b) * (std::sqrt(1 - t * t) - 1) + b; }
float easeOutCirc(float b, float e, float t) {
  // At t = 0.4 this gives -0.6 and the root is 0.8. A t outside 0..1 would make the root's
  // argument negative and the result NaN.
  t -= 1;
  return (e - b) * std::sqrt(1 - t * t) + b;
}
float easeInOutCirc(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

float linear(float b, float e, float t) { return b + (e - b) * t; }

float spring(float b, float e, float t) {
  // The swing fades with pow(1 - t, 2.2), which is 0 at t = 1 and leaves k = 1. Beyond 1 the base
  // turns negative and the result is NaN.
  float k = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  return b + (e - b) * k;
}

// Bounce: four parabolic hops, each lower than the last.
float easeOutBounce(float b, float e, float t) {
  float c = e - b;
  // 7.5625 is 2.75 squared, so the first arc reaches the full change at t = 1 / 2.75. The later
  // arcs dip to 0.75, 0.9375 and 0.984375 of it at their centres; t = 0.5 gives 0.765625.
  if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
// The out bounce run backwards and flipped. It is called with start 0, so b is added just once.
float easeInBounce(float b, float e, float t) { return (e - b) - easeOutBounce(0, e - b, 1 - t) + b; }
float easeInOutBounce(float b, float e, float t) {
  float c = e - b;
  if (t < 0.5f) return easeInBounce(0, c, t * 2) * 0.5f + b;
  return easeOutBounce(0, c, t * 2 - 1) * 0.5f + c * 0.5f + b;
}

// Back: pulls back (or overshoots) by about a tenth of the change.
float easeInBack(float b, float e, float t) { return (e - b) * t * t * ((kBack + 1) * t - kBack) + b; }
float easeOutBack(float b, float e, float t) {
  t -= 1;
  return (e - b) * (t * t * ((kBack + 1) * t + kBack) + 1) + b;
}
float easeInOutBack(float b, float e, float t) {
  float c = e - b;
  t *= 2;
  if (t < 1) return c / 2 * (t * t * ((kBackInOut + 1) * t - kBackInOut)) + b;
  t -= 2;
  return c / 2 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2) + b;
}

// Elastic: a decaying sine; exact at both ends.
float easeInElastic(float b, float e, float t) {
  if (t <= 0) return b;
  if (t >= 1) return e;
  // s is a quarter period: it puts the sine at -1 where the decay factor is 1, so the curve runs
  // into e without a jump.
  float p = kElasticPeriod, s = p / 4;
  t -= 1;
  return -((e - b) * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / p)) + b;
}
float easeOutElastic(float b, float e, float t) {
  if (t <= 0) return b;
  if (t >= 1) return e;
  float p = kElasticPeriod, s = p / 4;
  return (e - b) * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / p) + e;
}
float easeInOutElastic(float b, float e, float t) {
  if (t <= 0) return b;
  if (t >= 1) return e;
  float c = e - b, p = kElasticPeriod * 1.5f, s = p / 4;
  // t now runs from -1 to 1: the swing grows up to 0 and decays after it, and both formulas give
  // the midpoint at 0.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (c * std::exp2(10 * t) * std::sin((t - s) * (2 * kPi) / p)) + b;
  return c * std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + e;
}

// Three half swings: 5/6 of the change at t = 1/6, minus a half at t = 1/2, and 1/6 at t = 5/6.
float punch(float b, float e, float t) { return b + (e - b) * std::sin(3 * kPi * t) * (1 - t); }

}  // namespace easing

EaseFn findEase(int number) {
  using namespace easing;
  // The position is the number, so the order must match Ease. With an entry too few this would
  // still compile, leaving a null pointer at the end.
  static constexpr EaseFn kCurves[kEaseCount] = {
      easeInQuad,    easeOutQuad,    easeInOutQuad,    easeInCubic,   easeOutCubic,   easeInOutCubic,
      easeInQuart,   easeOutQuart,   easeInOutQuart,   easeInQuint,   easeOutQuint,   easeInOutQuint,
      easeInSine,    easeOutSine,    easeInOutSine,    easeInExpo,    easeOutExpo,    easeInOutExpo,
      easeInCirc,    easeOutCirc,    easeInOutCirc,    linear,        spring,         easeInBounce,
      easeOutBounce, easeInOutBounce, easeInBack,      easeOutBack,   easeInOutBack,  easeInElastic,
      easeOutElastic, easeInOutElastic, punch,
  };
  if (number < 0 || number >= kEaseCount) return nullptr;
  return kCurves[number];
}

}  // namespace pb
