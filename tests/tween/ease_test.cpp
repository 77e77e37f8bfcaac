#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pb {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each curve as a share of the change at t = 0, 0.5 and 1, worked out from
// the closed forms. Rows follow the numbering.
struct CurveCase {
  Ease curve;
  const char* name;
  double at0, atHalf, at1;
};

const CurveCase kCurves[] = {
    {Ease::easeInQuad, "easeInQuad", 0, 0.25, 1},
    {Ease::easeOutQuad, "easeOutQuad", 0, 0.75, 1},
    {Ease::easeInOutQuad, "easeInOutQuad", 0, 0.5, 1},
    {Ease::easeInCubic, "easeInCubic", 0, 0.125, 1},
    {Ease::easeOutCubic, "easeOutCubic", 0, 0.875, 1},
    {Ease::easeInOutCubic, "easeInOutCubic", 0, 0.5, 1},
    {Ease::easeInQuart, "easeInQuart", 0, 0.0625, 1},
    {Ease::easeOutQuart, "easeOutQuart", 0, 0.9375, 1},
    {Ease::easeInOutQuart, "easeInOutQuart", 0, 0.5, 1},
    {Ease::easeInQuint, "easeInQuint", 0, 0.03125, 1},
    {Ease::easeOutQuint, "easeOutQuint", 0, 0.96875, 1},
    {Ease::easeInOutQuint, "easeInOutQuint", 0, 0.5, 1},
    {Ease::easeInSine, "easeInSine", 0, 1 - std::cos(kPi / 4), 1},
    {Ease::easeOutSine, "easeOutSine", 0, std::sin(kPi / 4), 1},
    {Ease::easeInOutSine, "easeInOutSine", 0, 0.5, 1},
    {Ease::easeInExpo, "easeInExpo", 0, 1.0 / 32, 1},
    {Ease::easeOutExpo, "easeOutExpo", 0, 1 - 1.0 / 32, 1},
    {Ease::easeInOutExpo, "easeInOutExpo", 0, 0.5, 1},
    {Ease::easeInCirc, "easeInCirc", 0, 1 - std::sqrt(0.75), 1},
    {Ease::easeOutCirc, "easeOutCirc", 0, std::sqrt(0.75), 1},
    {Ease::easeInOutCirc, "easeInOutCirc", 0, 0.5, 1},
    {Ease::linear, "linear", 0, 0.5, 1},
    // (sin(pi/2 * 0.5125) * 0.5^2.2 + 0.5) * 1.6: past the end at mid-way.
    {Ease::spring, "spring", 0, 1.0510158, 1},
    {Ease::easeInBounce, "easeInBounce", 0, 1 - 0.765625, 1},
    // Second hop: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75.
    {Ease::easeOutBounce, "easeOutBounce", 0, 0.765625, 1},
    {Ease::easeInOutBounce, "easeInOutBounce", 0, 0.5, 1},
    // 0.25 * (2.70158 * 0.5 - 1.70158): pulled back below the start.
    {Ease::easeInBack, "easeInBack", 0, -0.0876975, 1},
    {Ease::easeOutBack, "easeOutBack", 0, 1.0876975, 1},
    {Ease::easeInOutBack, "easeInOutBack", 0, 0.5, 1},
    // 2^-5 * sin(pi/6) below the start, and above the end for the out curve.
    {Ease::easeInElastic, "easeInElastic", 0, -1.0 / 64, 1},
    {Ease::easeOutElastic, "easeOutElastic", 0, 1 + 1.0 / 64, 1},
    {Ease::easeInOutElastic, "easeInOutElastic", 0, 0.5, 1},
    // sin(3 pi / 2) * 0.5 past the start; back at the start when it ends.
    {Ease::punch, "punch", 0, -0.5, 0},
};

TEST(Ease, EveryCurveAtStartMiddleAndEnd) {
  static_assert(std::size(kCurves) == kEaseCount);
  for (int i = 0; i < kEaseCount; ++i) {
    const CurveCase& c = kCurves[i];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(static_cast<int>(c.curve), i) << "curve out of its numbered place";
    EaseFn f = findEase(i);
    ASSERT_NE(f, nullptr);
    // Rising and falling ranges away from 0, so start and change both count.
    for (auto [start, end] : {std::pair{2.0, 12.0}, std::pair{12.0, 2.0}}) {
      auto want = [&](double share) { return start + (end - start) * share; };
      auto s = static_cast<float>(start), e = static_cast<float>(end);
      EXPECT_NEAR(f(s, e, 0), want(c.at0), 1e-4) << "t=0 from " << start;
      EXPECT_NEAR(f(s, e, 0.5f), want(c.atHalf), 1e-4) << "t=0.5 from " << start;
      EXPECT_NEAR(f(s, e, 1), want(c.at1), 1e-4) << "t=1 from " << start;
    }
  }
}

TEST(Ease, NumbersOutsideTheCurvesHaveNone) {
  for (int n : {-1, kEaseCount, 1000}) EXPECT_EQ(findEase(n), nullptr) << n;
}

}  // namespace
}  // namespace pb
