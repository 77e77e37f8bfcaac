// The looping decorations and the two tween components: each motion's
// target, its duration or speed, its curve and its loop, sampled frame by
// frame as a user would see it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "menufx/decorations.h"
#include "menufx/splash_tweens.h"
#include "platform/tween/ease.h"
#include "tests/support/world.h"

namespace pb::test {
namespace {

constexpr double kFrame = 1.0 / 60;

enum class Reads { Position, Rotation, Scale };

struct DecorationCase {
  const char* name;
  std::function<void(Object&)> add;
  Reads reads;
  Vec3 placed;  // where the object is when the decoration starts
  Vec3 first;   // after the first turn
  Vec3 target;  // at the end of the first pass
  double pass;  // seconds
  Ease ease;
  Loop loop;
  friend void PrintTo(const DecorationCase& c, std::ostream* os) { *os << c.name; }
};

Vec3 read(const Object& o, Reads r) {
  switch (r) {
    case Reads::Position: return o.position();
    case Reads::Rotation: return o.eulerAngles();
    case Reads::Scale: return o.localScale();
  }
  return {};
}

// Where the motion puts the object `elapsed` seconds after it began.
Vec3 expected(const DecorationCase& c, double elapsed) {
  double passes = std::floor((elapsed + 1e-9) / c.pass);
  double t = (elapsed - passes * c.pass) / c.pass;
  if (c.loop == Loop::none && passes >= 1) t = 1;
  else if (c.loop == Loop::pingPong && std::fmod(passes, 2.0) != 0) t = 1 - t;
  EaseFn f = findEase(c.ease);
  float u = static_cast<float>(std::clamp(t, 0.0, 1.0));
  return {f(c.first.x, c.target.x, u), f(c.first.y, c.target.y, u), f(c.first.z, c.target.z, u)};
}

template <class T>
std::function<void(Object&)> adds() {
  return [](Object& o) { o.addComponent<T>(); };
}

const Vec3 kAt{3, 1, 5};
const Vec3 kOne{1, 1, 1};

const DecorationCase kDecorations[] = {
    {"arrowneweffect", adds<arrowneweffect>(), Reads::Position, kAt, kAt, {2.8f, 0.8f, 0}, 0.5, Ease::easeOutSine,
     Loop::pingPong},
    {"rightarrow", adds<rightarrow>(), Reads::Position, kAt, kAt, {2.8f, 1, 0}, 0.5, Ease::easeOutSine, Loop::pingPong},
    {"LeftArrowEffect", adds<LeftArrowEffect>(), Reads::Position, kAt, kAt, {3.2f, 1, 0}, 0.5, Ease::easeOutSine,
     Loop::pingPong},
    {"DownArrowEffect", adds<DownArrowEffect>(), Reads::Position, kAt, kAt, {3, 0.8f, 0}, 0.5, Ease::easeOutSine,
     Loop::pingPong},
    {"niddle", adds<niddle>(), Reads::Rotation, {}, {0, 0, -5}, {0, 0, 5}, 0.7, Ease::linear, Loop::pingPong},
    {"ButtonEffect", adds<ButtonEffect>(), Reads::Rotation, {}, {0, 0, 5}, {0, 0, -5}, 10.0 / 45, Ease::linear,
     Loop::pingPong},
    {"LoopRotate", adds<LoopRotate>(), Reads::Rotation, {}, {}, {0, 0, -1080}, 24, Ease::linear, Loop::loop},
    {"Rotation", adds<Rotation>(), Reads::Rotation, {}, {0, 0, 5}, {0, 0, -15000}, 15005.0 / 20, Ease::linear,
     Loop::none},
    {"ArrowEffect", adds<ArrowEffect>(), Reads::Scale, kOne, kOne, {0.98f, 1, 1}, 0.02 / 0.1, Ease::linear,
     Loop::pingPong},
    {"ScaleBtnEffect", adds<ScaleBtnEffect>(), Reads::Scale, kOne, kOne, {1.1f, 1.1f, 1}, 0.5, Ease::easeOutElastic,
     Loop::pingPong},
};

class Decorations : public ::testing::TestWithParam<DecorationCase> {};

// A scene of one object, placed as the case says, with its decoration.
std::function<void(Scene&)> decoratedScene(const DecorationCase& c, Object*& o) {
  return [&c, &o](Scene& s) {
    o = &s.createObject("Decorated");
    if (c.reads == Reads::Position) o->setLocalPosition(c.placed);
    c.add(*o);
  };
}

TEST_P(Decorations, PlayTheirMotionFromWhereTheObjectIs) {
  const DecorationCase& c = GetParam();
  Object* o = nullptr;
  World w(decoratedScene(c, o));
  w.step();  // the decoration starts: the first turn at once, the tween from the next frame
  auto near = [&](Vec3 want, const char* when) {
    Vec3 got = read(*o, c.reads);
    float tol = c.reads == Reads::Rotation ? 2e-2f : 2e-4f;
    EXPECT_NEAR(got.x, want.x, tol) << when;
    EXPECT_NEAR(got.y, want.y, tol) << when;
    EXPECT_NEAR(got.z, want.z, tol) << when;
  };
  near(c.first, "after the first turn");
  // A few samples of each of the first two and a half passes (one and a
  // quarter for the long spins), and one well past them.
  const int frames = static_cast<int>(std::lround(c.pass * (c.pass > 10 ? 1.25 : 2.5) / kFrame));
  int done = 0;
  for (int step : {frames / 7, frames / 3, frames / 2, frames * 2 / 3, frames}) {
    w.step(step - done);
    done = step;
    SCOPED_TRACE(testing::Message() << done * kFrame << " s");
    near(expected(c, done * kFrame), "during the motion");
  }
  if (c.loop == Loop::none) {
    w.step(600);
    near(c.target, "long after its one run");
  }
  EXPECT_EQ(w.errors(), 0);
}

// Where the user's system asks for reduced motion, each stays as built.
TEST_P(Decorations, StayStillWithReducedMotion) {
  const DecorationCase& c = GetParam();
  Object* o = nullptr;
  World w(decoratedScene(c, o));
  w.devices.screen.reduceMotion = true;
  const Vec3 built = read(*o, c.reads);
  w.step(90);
  const Vec3 now = read(*o, c.reads);
  EXPECT_EQ(now.x, built.x);
  EXPECT_EQ(now.y, built.y);
  EXPECT_EQ(now.z, built.z);
  EXPECT_EQ(tweens(w.engine).count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Decorations, ::testing::ValuesIn(kDecorations),
                         [](const auto& info) { return std::string(info.param.name); });

// The jelly squeezes across in 0.3 s; at that turn its second squash takes
// over (width back to 1, height to 0.9, 0.8 s each way) and runs alone.
TEST(Jelly, SqueezesThenWobblesWithOneTweenAtATime) {
  Object* o = nullptr;
  World w([&](Scene& s) {
    o = &s.createObject("Jelly");
    o->addComponent<jellyeffect>();
  });
  w.step();
  EaseFn elastic = findEase(Ease::easeOutElastic);
  w.step(9);  // halfway through the squeeze
  EXPECT_NEAR(o->localScale().x, elastic(1, 0.9f, 0.5f), 1e-4);
  EXPECT_NEAR(o->localScale().y, 1, 1e-6);
  w.step(9);  // the squeeze turns: the wobble begins from here
  EXPECT_NEAR(o->localScale().x, 0.9f, 1e-4);
  int tweensThen = tweens(w.engine).count();
  w.step(24);  // halfway through the wobble's first pass
  EXPECT_NEAR(o->localScale().x, elastic(0.9f, 1.0f, 0.5f), 1e-4);
  EXPECT_NEAR(o->localScale().y, elastic(1.0f, 0.9f, 0.5f), 1e-4);
  w.step(24 + 48 * 20);  // many turns later
  EXPECT_EQ(tweens(w.engine).count(), tweensThen) << "no tween piles up";
  EXPECT_NEAR(o->localScale().y, 0.9f, 1e-3);  // an odd number of passes: at the squash
  o->getComponent<jellyeffect>()->scaleeffect();  // called again: still one wobble
  EXPECT_EQ(tweens(w.engine).count(), tweensThen);
}

// ---- the tween components ----------------------------------------------------

struct HelperCase {
  const char* name;
  std::function<void(Object&)> add;
  Reads reads;
  Vec3 placed;
  Vec3 atStart;  // right after the component starts
  Vec3 atHalf;   // 0.5 s into the tween
  Vec3 atEnd;    // 1 s in, and after
  friend void PrintTo(const HelperCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
std::function<void(Object&)> helper(std::function<void(T&)> set = {}) {
  return [set](Object& o) {
    T& c = o.addComponent<T>();
    if (set) set(c);
  };
}

const HelperCase kHelpers[] = {
    // Left at its defaults: back to (0, 0, 0) over 1 s, linearly, once.
    {"rotateDefaults", helper<TweenRotateHelperSplash>(), Reads::Rotation, {10, 20, 90}, {10, 20, 90}, {5, 10, 45}, {}},
    {"rotateToTransform2",
     helper<TweenRotateHelperSplash>([](auto& c) { c.toTransform = TweenRotateHelperSplash::ToTransform(2); }),
     Reads::Rotation, {10, 20, 90}, {10, 20, 90}, {5, 10, 45}, {}},
    {"rotateFrom",
     helper<TweenRotateHelperSplash>([](auto& c) {
       c.toTransform = TweenRotateHelperSplash::ToTransform::RotateFrom;
       c.EndingRotation = {0, 0, -30};
     }),
     Reads::Rotation, {0, 0, 10}, {0, 0, -30}, {0, 0, -10}, {0, 0, 10}},
    // Left at its defaults: shrinks to zero width and height, z untouched.
    {"scaleDefaults", helper<TweenScaleHelperSplash>(), Reads::Scale, {2, 4, 3}, {2, 4, 3}, {1, 2, 3}, {0, 0, 3}},
    {"scaleToTransform2",
     helper<TweenScaleHelperSplash>([](auto& c) { c.toTransform = TweenScaleHelperSplash::ToTransform(2); }),
     Reads::Scale, {2, 4, 3}, {2, 4, 3}, {1, 2, 3}, {0, 0, 3}},
    {"scaleFrom",
     helper<TweenScaleHelperSplash>([](auto& c) {
       c.toTransform = TweenScaleHelperSplash::ToTransform::ScaleFrom;
       c.EndPoint = {0.5f, 0.5f, 9};
       c.refislocal = true;
     }),
     Reads::Scale, {1, 1, 1}, {0.5f, 0.5f, 1}, {0.75f, 0.75f, 1}, {1, 1, 1}},
};

class TweenHelpers : public ::testing::TestWithParam<HelperCase> {};

TEST_P(TweenHelpers, PlayTheirOneTweenWhenTheyStart) {
  const HelperCase& c = GetParam();
  Object* o = nullptr;
  World w([&](Scene& s) {
    o = &s.createObject("Splash");
    if (c.reads == Reads::Rotation) o->setLocalEulerAngles(c.placed);
    else o->setLocalScale(c.placed);
    c.add(*o);
  });
  auto near = [&](Vec3 want, const char* when) {
    Vec3 got = read(*o, c.reads);
    EXPECT_NEAR(got.x, want.x, 1e-3) << when;
    EXPECT_NEAR(got.y, want.y, 1e-3) << when;
    EXPECT_NEAR(got.z, want.z, 1e-3) << when;
  };
  w.step();
  near(c.atStart, "at its start");
  w.step(30);
  near(c.atHalf, "after 0.5 s");
  w.step(30);
  near(c.atEnd, "after 1 s");
  w.step(120);
  near(c.atEnd, "after 3 s: it played once");
}

INSTANTIATE_TEST_SUITE_P(Table, TweenHelpers, ::testing::ValuesIn(kHelpers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenHelpers, WaitOutTheirDelayAndLoopAsConfigured) {
  Object* o = nullptr;
  World w([&](Scene& s) {
    o = &s.createObject("Ring");
    auto& spin = o->addComponent<TweenRotateHelperSplash>();
    spin.EndingRotation = {0, 0, -360};
    spin.loopType = Loop::loop;
    spin.delay = 0.5f;
  });
  w.step(31);  // the delay
  EXPECT_NEAR(o->eulerAngles().z, 0, 1e-4);
  w.step(30);
  EXPECT_NEAR(o->eulerAngles().z, -180, 1e-2);
  w.step(60);  // one turn later: round again
  EXPECT_NEAR(o->eulerAngles().z, -180, 1e-2);
  // Disabling a scale helper leaves its tween running.
  auto& pop = o->addComponent<TweenScaleHelperSplash>();
  w.step();
  pop.setEnabled(false);
  w.step(30);
  EXPECT_NEAR(o->localScale().x, 0.5f, 1e-3);
}

}  // namespace
}  // namespace pb::test
