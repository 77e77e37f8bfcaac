// Easing curves: 33 pure functions (start, end, t) -> value, t from 0 to 1,
// numbered from 0 in the order of `Ease` (configured fields hold these
// numbers). Each is the classic closed form; at t = 0 and t = 1 every curve
// gives start and end, except punch, which kicks towards end and settles
// back at start (start at both ends).
#pragma once

namespace pb {

enum class Ease : int {
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  linear, spring,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  punch,
};
inline constexpr int kEaseCount = 33;

using EaseFn = float (*)(float start, float end, float t);

// The curve numbered `number`; nullptr outside 0..kEaseCount-1.
EaseFn findEase(int number);
inline EaseFn findEase(Ease curve) { return findEase(static_cast<int>(curve)); }

namespace easing {
float easeInQuad(float start, float end, float t);
float easeOutQuad(float start, float end, float t);
float easeInOutQuad(float start, float end, float t);
float easeInCubic(float start, float end, float t);
float easeOutCubic(float start, float end, float t);
float easeInOutCubic(float start, float end, float t);
float easeInQuart(float start, float end, float t);
float easeOutQuart(float start, float end, float t);
float easeInOutQuart(float start, float end, float t);
float easeInQuint(float start, float end, float t);
float easeOutQuint(float start, float end, float t);
float easeInOutQuint(float start, float end, float t);
float easeInSine(float start, float end, float t);
float easeOutSine(float start, float end, float t);
float easeInOutSine(float start, float end, float t);
float easeInExpo(float start, float end, float t);
float easeOutExpo(float start, float end, float t);
float easeInOutExpo(float start, float end, float t);
float easeInCirc(float start, float end, float t);
float easeOutCirc(float start, float end, float t);
float easeInOutCirc(float start, float end, float t);
float linear(float start, float end, float t);
// Overshoots the end and settles on it, with a few shrinking swings.
float spring(float start, float end, float t);
float easeInBounce(float start, float end, float t);
float easeOutBounce(float start, float end, float t);
float easeInOutBounce(float start, float end, float t);
float easeInBack(float start, float end, float t);
float easeOutBack(float start, float end, float t);
float easeInOutBack(float start, float end, float t);
float easeInElastic(float start, float end, float t);
float easeOutElastic(float start, float end, float t);
float easeInOutElastic(float start, float end, float t);
// A kick: start + (end - start) * sin(3 pi t) * (1 - t); out towards end,
// back past start, and still at start when t = 1.
float punch(float start, float end, float t);
}  // namespace easing

}  // namespace pb
