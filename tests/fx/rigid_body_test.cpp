// Rigid bodies in fixed physics steps of 1/50 s under frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/rigid_body.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

constexpr float kStep = 1.0f / 50;

RigidBody& body(World& w, float mass = 1, float gravityScale = 0) {
  Object& o = w.scene().createObject("Crate");
  auto& rb = o.addComponent<RigidBody>();
  rb.mass = mass;
  rb.gravityScale = gravityScale;
  return rb;
}

// At 60 fps the first physics steps come in frames 3 to 7 (game time 1/30
// to 1/10 s), none in frame 8, then again from frame 9.
TEST(Physics, StepsEveryFiftiethOfASecondOfGameTime) {
  World w;
  body(w);
  Physics& p = physics(w.engine);
  const int64_t stepsAfterFrame[] = {0, 0, 1, 2, 3, 4, 5, 5, 6};
  for (int64_t expected : stepsAfterFrame) {
    w.step();
    EXPECT_EQ(p.steps(), expected) << "frame " << w.engine.frame();
  }
  w.step(52);  // frame 61: one second of game time
  EXPECT_EQ(p.steps(), 50);
  w.engine.setTimeScale(0);
  w.step(30);
  EXPECT_EQ(p.steps(), 50);
  // One long frame runs at most maxStepsPerFrame steps and drops the rest.
  w.engine.setTimeScale(1);
  w.step(1, 1.0);
  EXPECT_EQ(p.steps(), 50 + p.maxStepsPerFrame);
  w.step(2);
  EXPECT_EQ(p.steps(), 51 + p.maxStepsPerFrame);
}

struct PushCase {
  const char* name;
  bool torque;
  ForceMode mode;
  float amount;
  float velocityAfter;  // after the first step: amount / 2 (mass, inertia) times h for a force
  friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class Push : public ::testing::TestWithParam<PushCase> {};

TEST_P(Push, ActsInTheNextStepOnce) {
  const PushCase& c = GetParam();
  World w;
  RigidBody& rb = body(w, 2);
  rb.inertia = 2;
  if (c.torque) rb.addTorque(c.amount, c.mode);
  else rb.addForce({c.amount, 0, 0}, c.mode);
  auto speed = [&] { return c.torque ? rb.angularVelocity.z : rb.velocity.x; };
  auto travelled = [&] { return c.torque ? rb.object().eulerAngles().z : rb.object().position().x; };

  w.step(2);  // no physics step yet: nothing moves
  EXPECT_EQ(speed(), 0);
  w.step();  // the first step
  EXPECT_NEAR(speed(), c.velocityAfter, 1e-5);
  EXPECT_NEAR(travelled(), c.velocityAfter * kStep, 1e-6);
  w.step(4);  // four more steps: the push is spent, the speed stays
  EXPECT_NEAR(speed(), c.velocityAfter, 1e-5);
  EXPECT_NEAR(travelled(), 5 * c.velocityAfter * kStep, 1e-5);
  EXPECT_EQ(rb.velocity.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Push,
                         ::testing::Values(PushCase{"force", false, ForceMode::Force, 4, 4.0f / 2 * kStep},
                                           PushCase{"impulse", false, ForceMode::Impulse, 4, 4.0f / 2},
                                           PushCase{"torque", true, ForceMode::Force, 90, 90.0f / 2 * kStep},
                                           PushCase{"angularImpulse", true, ForceMode::Impulse, 90, 90.0f / 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pushes from its update in one chosen frame.
class Pusher : public ComponentOf<Pusher> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Pusher>("Pusher");
    return k;
  }
  int64_t atFrame = 0;
  Vec3 impulse;

 protected:
  void update() override {
    if (engine().frame() == atFrame) object().getComponent<RigidBody>()->addForce(impulse, ForceMode::Impulse);
  }
};

TEST(RigidBody, AForceFromAnUpdateActsInThatFramesStepOrTheNextOne) {
  for (int64_t frame : {7, 8}) {  // frame 7 has a physics step, frame 8 none
    World w;
    RigidBody& rb = body(w);
    auto& pusher = rb.object().addComponent<Pusher>();
    pusher.atFrame = frame;
    pusher.impulse = {0, 3, 0};
    w.step(static_cast<int>(frame));
    EXPECT_EQ(rb.velocity.y, frame == 7 ? 3 : 0) << frame;
    w.step();
    EXPECT_EQ(rb.velocity.y, 3) << frame;
  }
}

TEST(RigidBody, GravityAndDragIntegrateStepByStep) {
  World w;
  RigidBody& falling = body(w, 1, 0.5f);
  RigidBody& sliding = body(w);
  sliding.velocity = {10, 0, 0};
  sliding.drag = 1;
  w.step(61);  // 50 steps
  const float g = 9.81f * 0.5f;
  EXPECT_NEAR(falling.velocity.y, -g * 50 * kStep, 1e-3);
  // Semi-implicit: the step's new velocity moves the body.
  EXPECT_NEAR(falling.object().position().y, -g * kStep * kStep * (50 * 51 / 2), 1e-3);
  EXPECT_NEAR(sliding.velocity.x, 10 * std::pow(1 - kStep, 50.0f), 1e-3);
  EXPECT_EQ(sliding.velocity.y, 0);
}

TEST(RigidBody, ANonPositiveMassIgnoresForcesButFalls) {
  World w;
  RigidBody& rb = body(w, 0, 1);
  rb.addForce({5, 0, 0}, ForceMode::Impulse);
  w.step(3);
  rb.addTorque(5);
  w.step(2);
  EXPECT_EQ(rb.velocity.x, 0);
  EXPECT_EQ(rb.angularVelocity.z, 0);
  EXPECT_LT(rb.velocity.y, 0);
  EXPECT_EQ(w.errors(), 1);
}

TEST(RigidBody, ADisabledBodyStaysPut) {
  World w;
  RigidBody& rb = body(w);
  rb.velocity = {1, 0, 0};
  w.step(3);
  float x = rb.object().position().x;
  EXPECT_GT(x, 0);
  rb.object().setActive(false);
  w.step(10);
  EXPECT_EQ(rb.object().position().x, x);
  rb.object().destroy();
  w.step(10);  // a destroyed body is gone from the steps
}

TEST(RigidBody, ADisabledBodyDropsTheForcesItHadNotUsed) {
  World w;
  RigidBody& rb = body(w);
  rb.addForce({50, 0, 0});
  rb.addTorque(50);
  rb.object().setActive(false);  // before any step: the push is never used
  w.step(3);
  rb.object().setActive(true);
  w.step(6);
  EXPECT_EQ(rb.velocity, (Vec3{}));
  EXPECT_EQ(rb.angularVelocity, (Vec3{}));
  rb.addForce({50, 0, 0});
  w.step(6);
  EXPECT_GT(rb.velocity.x, 0);
}

}  // namespace
}  // namespace pb
