// The animator on a gun's firing clip, driven by the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log_sink.h"
#include "platform/headless/headless_devices.h"

namespace pb {
namespace {

struct Fired {
  std::string op;
  int64_t frame;
  friend bool operator==(const Fired&, const Fired&) = default;
};

std::ostream& operator<<(std::ostream& os, const Fired& f) { return os << f.op << "@" << f.frame; }

// Receives the clip's events and writes them down with the frame.
class GunEvents : public ComponentOf<GunEvents> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<GunEvents>("GunEvents")
                                   .op<&GunEvents::fireEvent>("fireEvent")
                                   .op<&GunEvents::onParticleEvent>("onParticleEvent")
                                   .op<&GunEvents::onFlashLight>("onFlashLight")
                                   .op<&GunEvents::offFlashLight>("offFlashLight")
                                   .op<&GunEvents::offParticleEvent>("offParticleEvent")
                                   .op<&GunEvents::autoCall>("autoCall");
    return k;
  }
  std::vector<Fired>* log = nullptr;
  std::function<void(const std::string&)> onEvent;  // a handler's side effect

  void fireEvent() { note("fireEvent"); }
  void onParticleEvent() { note("onParticleEvent"); }
  void onFlashLight() { note("onFlashLight"); }
  void offFlashLight() { note("offFlashLight"); }
  void offParticleEvent() { note("offParticleEvent"); }
  void autoCall() { note("autoCall"); }

 private:
  void note(const std::string& op) {
    log->push_back({op, engine().frame()});
    if (onEvent) onEvent(op);
  }
};

struct Errors : LogSink {
  std::vector<std::string> lines;
  void write(std::string_view text, bool error) override {
    if (error) lines.emplace_back(text);
  }
};

constexpr float kLength = 0.5f;
// The firing clip's events; autoCall sits at the very end of the clip.
const std::vector<AnimEvent> kEvents = {{0.0f, "fireEvent"},       {0.0f, "onParticleEvent"}, {0.05f, "onFlashLight"},
                                        {0.1f, "offFlashLight"},   {0.2f, "offParticleEvent"}, {kLength, "autoCall"}};

enum class Repeat { SelfTransition, LoopFlag };

struct GunFixture {
  HeadlessDevices devices;
  Errors errors;
  std::unique_ptr<Engine> engine;
  std::vector<Fired> log;
  Object* gun = nullptr;
  Animator* anim = nullptr;
  GunEvents* events = nullptr;

  explicit GunFixture(Repeat repeat = Repeat::SelfTransition) {
    Services s = devices.services(nullptr);
    s.log = &errors;
    engine = std::make_unique<Engine>(s);
    engine->registerScene("Range", [&, repeat](Scene& scene) {
      gun = &scene.createObject("Gun");
      events = &gun->addComponent<GunEvents>();
      events->log = &log;
      anim = &gun->addComponent<Animator>();
      anim->addParameter("Fire");
      anim->addState("idle", {});
      anim->addState("firing", {kLength, repeat == Repeat::LoopFlag, kEvents});
      anim->addTransition("idle", "firing", {{"Fire", true}});
      if (repeat == Repeat::SelfTransition) {
        anim->addTransition("firing", "firing", {{"Fire", true}}, true);
        anim->addTransition("firing", "idle", {}, true);
      } else {
        anim->addTransition("firing", "idle", {{"Fire", false}}, true);
      }
    });
    engine->loadSceneNow("Range");
  }
  void step(double dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->step(dt);
  }
  int count(const std::string& op) const {
    int n = 0;
    for (auto& f : log) n += f.op == op;
    return n;
  }
};

// The events an ideal player fires when the clip starts at game time 0 and
// repeats back to back: the event at time e of pass p fires in the first
// frame whose game time reaches p * length + e (frame k is at (k - 1) * dt),
// event times being floats (0.2f is a hair above 0.2).
std::vector<Fired> expectedWhileHeld(double dt, int frames) {
  constexpr double kFloatSlack = 1e-6;
  std::vector<Fired> out;
  const double end = (frames - 1) * dt;
  for (int pass = 0; pass * kLength <= end + kFloatSlack; ++pass)
    for (const auto& e : kEvents) {
      double at = pass * double(kLength) + double(e.time);
      if (at > end + kFloatSlack) continue;
      out.push_back({e.op, 1 + static_cast<int64_t>(std::ceil(at / dt - 1e-6))});
    }
  return out;
}

// "" when the logs agree, else where and how they first differ.
std::string firstDifference(const std::vector<Fired>& got, const std::vector<Fired>& want) {
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    if (i < got.size() && i < want.size() && got[i] == want[i]) continue;
    std::ostringstream os;
    os << "event " << i << ": got " << (i < got.size() ? got[i] : Fired{"nothing", 0}) << ", want "
       << (i < want.size() ? want[i] : Fired{"nothing", 0});
    return os.str();
  }
  return "";
}

struct HeldCase {
  const char* name;
  double dt;
  int frames;
  Repeat repeat;
  friend void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }
};

class FireHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(FireHeld, EveryEventOncePerPassInTimeOrder) {
  const HeldCase& c = GetParam();
  GunFixture f(c.repeat);
  f.anim->setBool("Fire", true);
  f.step(c.dt, c.frames);
  const auto want = expectedWhileHeld(c.dt, c.frames);
  ASSERT_GE(want.size(), 3 * kEvents.size());  // several passes
  EXPECT_EQ(firstDifference(f.log, want), "");
  EXPECT_TRUE(f.anim->isInState("firing"));
  EXPECT_TRUE(f.errors.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, FireHeld,
                         ::testing::Values(HeldCase{"frames60", 1.0 / 60, 100, Repeat::SelfTransition},
                                           HeldCase{"frames60loop", 1.0 / 60, 100, Repeat::LoopFlag},
                                           HeldCase{"tenth", 0.1, 23, Repeat::SelfTransition},
                                           HeldCase{"pastSeveralEvents", 0.15, 14, Repeat::SelfTransition},
                                           HeldCase{"pastSeveralEventsLoop", 0.15, 14, Repeat::LoopFlag},
                                           HeldCase{"pastWholePasses", 1.3, 5, Repeat::SelfTransition},
                                           HeldCase{"pastWholePassesLoop", 1.3, 5, Repeat::LoopFlag}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, ReleasingFireFinishesThePassThenIdles) {
  for (Repeat repeat : {Repeat::SelfTransition, Repeat::LoopFlag}) {
    GunFixture f(repeat);
    f.anim->setBool("Fire", true);
    f.step(1.0 / 60, 40);  // 0.65 s: into the second pass
    f.anim->setBool("Fire", false);
    f.step(1.0 / 60, 10);  // the second pass is not over yet
    EXPECT_TRUE(f.anim->isInState("firing"));
    f.step(1.0 / 60, 60);
    EXPECT_TRUE(f.anim->isInState("idle"));
    for (const auto& e : kEvents) EXPECT_EQ(f.count(e.op), 2) << e.op;
    EXPECT_EQ(f.log.back().op, "autoCall");
    // The second pass ends at 1.0 s of game time: frame 61.
    EXPECT_EQ(f.log.back().frame, 61);
    f.step(1.0 / 60, 60);
    EXPECT_EQ(f.log.size(), 2 * kEvents.size());
  }
}

TEST(Animator, PlayStartsAStateFromItsBeginning) {
  GunFixture f;
  f.step(1.0 / 60, 2);
  EXPECT_TRUE(f.anim->isInState("idle"));
  EXPECT_TRUE(f.log.empty());

  // Without Fire held, a played pass runs once and returns to idle.
  f.anim->play("firing");
  EXPECT_TRUE(f.anim->isInState("firing"));
  f.step(1.0 / 60);  // frame 3: the events at 0 fire in the next Late phase
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[0], (Fired{"fireEvent", 3}));

  // Playing it again mid-pass starts over: the early events fire again.
  f.step(1.0 / 60, 9);  // 0.15 s in: past onFlashLight and offFlashLight
  EXPECT_EQ(f.count("offFlashLight"), 1);
  f.anim->play("firing");
  f.step(1.0 / 60, 60);
  EXPECT_EQ(f.count("fireEvent"), 2);
  EXPECT_EQ(f.count("offFlashLight"), 2);
  EXPECT_EQ(f.count("autoCall"), 1);  // the first pass never reached its end
  EXPECT_TRUE(f.anim->isInState("idle"));

  f.anim->play("reload");
  EXPECT_TRUE(f.anim->isInState("idle"));
  EXPECT_EQ(f.errors.lines.size(), 1u);
}

TEST(Animator, AHandlerThatDeactivatesTheObjectEndsThePass) {
  GunFixture f;
  f.events->onEvent = [&](const std::string& op) {
    if (op == "onFlashLight") f.gun->setActive(false);
  };
  f.anim->setBool("Fire", true);
  f.step(0.3);  // frame 1: the events at 0
  f.step(0.3);  // frame 2 jumps past every event; the second one switches the gun off
  EXPECT_EQ(f.log.size(), 3u);
  EXPECT_EQ(f.log.back().op, "onFlashLight");
  f.step(0.3, 3);
  EXPECT_EQ(f.log.size(), 3u);

  // Back on, the animator starts over: idle, Fire at its default.
  f.events->onEvent = nullptr;
  f.gun->setActive(true);
  EXPECT_TRUE(f.anim->isInState("idle"));
  EXPECT_FALSE(f.anim->getBool("Fire"));
  f.step(0.3, 3);
  EXPECT_EQ(f.log.size(), 3u);
}

TEST(Animator, ADefinitionErrorIsOneLineAndChangesNothing) {
  GunFixture f;
  f.anim->addTransition("idle", "firing", {{"Trigger", true}});
  f.anim->addTransition("idle", "nowhere");
  f.anim->setBool("Trigger", true);
  EXPECT_FALSE(f.anim->getBool("Trigger"));
  EXPECT_EQ(f.errors.lines.size(), 4u);
  f.step(1.0 / 60, 5);
  EXPECT_TRUE(f.anim->isInState("idle"));
}

TEST(Animator, AnEventWithoutReceiverIsReportedOnce) {
  GunFixture f;
  Animator& a = f.gun->addComponent<Animator>();
  a.addParameter("Go", true);
  a.addState("idle", {});
  a.addState("spin", {0.1f, true, {{0.05f, "noSuchOp"}}});
  a.addTransition("idle", "spin", {{"Go", true}});
  f.step(1.0 / 60, 60);  // ten passes
  EXPECT_EQ(f.errors.lines.size(), 1u);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

// A recoil: the gun kicks back and turns up, then returns to where it stood.
TEST(AnimatorPoses, AClipMovesItsObjectFromRestAndBack) {
  HeadlessDevices devices;
  Engine engine(devices.services(nullptr));
  Object* gun = nullptr;
  Animator* anim = nullptr;
  engine.registerScene("Range", [&](Scene& scene) {
    gun = &scene.createObject("Gun");
    gun->setLocalPosition({1, 2, 0});
    gun->setLocalEulerAngles({0, 0, 10});
    anim = &gun->addComponent<Animator>();
    anim->addParameter("Fire");
    anim->addState("idle", {});
    // Listed out of order: poses are sorted by time.
    anim->addState("firing", {0.4f, false, {}, {{0.4f, {0, 0}, 0}, {0, {0, 0}, 0}, {0.1f, {-0.5f, 0.1f}, 8}}});
    anim->addTransition("idle", "firing", {{"Fire", true}});
    anim->addTransition("firing", "idle", {}, true);
  });
  engine.loadSceneNow("Range");
  auto at = [&] { return std::pair{gun->localPosition(), gun->localEulerAngles().z}; };

  engine.step(0.05);
  EXPECT_EQ(at().first, (Vec3{1, 2, 0}));  // idle has no poses: at rest
  anim->setBool("Fire", true);
  engine.step(0.05);  // enters firing at 0: the first pose, the rest
  anim->setBool("Fire", false);
  EXPECT_EQ(at().second, 10);
  engine.step(0.05);  // half way to the kick: eased, so exactly half
  EXPECT_NEAR(at().first.x, 0.75f, 1e-5f);
  EXPECT_NEAR(at().first.y, 2.05f, 1e-5f);
  EXPECT_NEAR(at().second, 14, 1e-4f);
  engine.step(0.05);  // at the kick
  EXPECT_NEAR(at().first.x, 0.5f, 1e-5f);
  EXPECT_NEAR(at().second, 18, 1e-4f);
  engine.step(0.075);  // a quarter of the way back in time: eased, less of the way
  EXPECT_GT(at().first.x, 0.5f);
  EXPECT_LT(at().first.x, 0.625f);
  engine.step(0.25);  // the pass ends and idles: at rest again
  EXPECT_TRUE(anim->isInState("idle"));
  EXPECT_EQ(at().first, (Vec3{1, 2, 0}));
  EXPECT_EQ(at().second, 10);

  // Disabled mid-kick, the object goes back to rest at once.
  anim->setBool("Fire", true);
  engine.step(0.05);
  engine.step(0.1);
  EXPECT_NE(at().first, (Vec3{1, 2, 0}));
  anim->setEnabled(false);
  EXPECT_EQ(at().first, (Vec3{1, 2, 0}));
  EXPECT_EQ(at().second, 10);
}

}  // namespace
}  // namespace pb
