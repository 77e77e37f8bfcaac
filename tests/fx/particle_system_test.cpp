// Particle emission, lifetimes, motion and determinism on the real engine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/particle_system.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

ParticleSystem& emitter(World& w, const ParticleSettings& s, Vec3 position = {}, float rotationZ = 0) {
  Object& o = w.scene().createObject("Sparks");
  o.setLocalPosition(position);
  o.setLocalEulerAngles({0, 0, rotationZ});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.configure(s);
  return ps;
}

ParticleSettings settings(int burst, float rate, float lifetime, float duration, bool looping, int capacity = 64) {
  ParticleSettings s;
  s.burst = burst;
  s.rate = rate;
  s.lifetimeMin = s.lifetimeMax = lifetime;
  s.duration = duration;
  s.looping = looping;
  s.capacity = capacity;
  return s;
}

struct Checkpoint {
  int frame;  // frame k is at game time (k - 1) / 60
  int count;
};

struct CountCase {
  const char* name;
  ParticleSettings settings;
  std::vector<Checkpoint> checks;
  bool playingAtEnd;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, FollowEmissionAndLifetime) {
  const CountCase& c = GetParam();
  World w;
  ParticleSystem& ps = emitter(w, c.settings);
  ps.play();
  int frame = 0;
  for (const Checkpoint& k : c.checks) {
    w.step(k.frame - frame);
    frame = k.frame;
    EXPECT_EQ(ps.particleCount(), k.count) << "frame " << k.frame;
  }
  EXPECT_EQ(ps.isPlaying(), c.playingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Emission, Counts,
    ::testing::Values(
        // Ten at once, gone at 0.5 s; one cycle of 1 s, then nothing plays.
        CountCase{"burst", settings(10, 0, 0.5f, 1, false), {{1, 10}, {29, 10}, {33, 0}, {70, 0}}, false},
        // 20 per second living 0.25 s: five alive, across the cycle boundary at 1 s.
        CountCase{"rate", settings(0, 20, 0.25f, 1, true), {{2, 0}, {4, 1}, {32, 5}, {81, 5}}, true},
        // A one-shot rate stops at the end of its cycle; the last ones finish.
        CountCase{"rateOneShot", settings(0, 20, 0.25f, 0.5f, false), {{32, 5}, {38, 3}, {50, 0}}, false},
        // Every looping cycle starts with its burst.
        CountCase{"burstPerCycle", settings(3, 0, 0.3f, 0.5f, true), {{2, 3}, {25, 0}, {32, 3}, {55, 0}, {62, 3}}, true},
        // A burst larger than the array fills it and drops the rest.
        CountCase{"capacity", settings(50, 0, 1, 1, false, 8), {{1, 8}, {30, 8}}, true},
        // No cycle: the burst alone.
        CountCase{"zeroDuration", settings(4, 100, 0.2f, 0, true), {{1, 4}, {5, 4}, {20, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesFinish) {
  World w;
  ParticleSystem& ps = emitter(w, settings(0, 30, 0.51f, 1, true));
  ps.play();
  w.step(61);  // 1 s: the ones of the last 0.51 s, one every 1/30 s
  ASSERT_EQ(ps.particleCount(), 16);
  ps.stop();
  EXPECT_FALSE(ps.isEmitting());
  int last = ps.particleCount();
  for (int i = 0; i < 24; ++i) {  // 0.4 s: the youngest are still alive
    w.step();
    EXPECT_LE(ps.particleCount(), last);
    last = ps.particleCount();
  }
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());
  w.step(8);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  // Playing again starts a new cycle.
  ps.play();
  w.step(7);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST(ParticleSystem, MovesWithGravityFromTheTurnedDirectionAndFades) {
  World w;
  ParticleSettings s = settings(1, 0, 1, 1, false);
  s.speedMin = s.speedMax = 2;
  s.direction = {1, 0, 0};  // turned 90 degrees with the object: straight up
  s.gravity = {0, -10, 0};
  s.startSize = 1, s.endSize = 3;
  s.startColor = {1, 0.5f, 0, 1}, s.endAlpha = 0;
  s.rotationSpeedMin = s.rotationSpeedMax = 90;
  ParticleSystem& ps = emitter(w, s, {1, 2, 0}, 90);
  ps.play();
  w.step(31);  // 0.5 s
  ps.object().setLocalPosition({50, 50, 0});  // world space: the particle stays
  w.step(1, 0);
  ASSERT_EQ(ps.particleCount(), 1);
  const Particle& p = ps.particle(0);
  EXPECT_NEAR(p.position.x, 1, 1e-4);
  EXPECT_NEAR(p.position.y, 2 + 2 * 0.5 - 0.5 * 10 * 0.25, 1e-4);
  EXPECT_NEAR(p.velocity.y, 2 - 10 * 0.5, 1e-4);
  EXPECT_NEAR(p.rotation, 45, 1e-3);
  EXPECT_NEAR(ps.sizeOf(p), 2, 1e-4);
  EXPECT_NEAR(ps.colorOf(p).a, 0.5f, 1e-4);
  EXPECT_EQ(ps.colorOf(p).g, 0.5f);
}

TEST(ParticleSystem, LifetimesAndSpeedsStayInTheirRanges) {
  World w;
  ParticleSettings s = settings(40, 0, 0, 1, false);
  s.lifetimeMin = 0.2f, s.lifetimeMax = 0.6f;
  s.speedMin = 1, s.speedMax = 3;
  s.coneAngle = 30;
  ParticleSystem& ps = emitter(w, s);
  ps.play();
  w.step();
  int lastCount = ps.particleCount();
  ASSERT_EQ(lastCount, 40);
  for (int f = 0; f < 40; ++f) {
    for (int i = 0; i < ps.particleCount(); ++i) {
      const Particle& p = ps.particle(i);
      EXPECT_GE(p.lifetime, 0.2f);
      EXPECT_LE(p.lifetime, 0.6f);
      EXPECT_LT(p.age, p.lifetime);
      float speed = p.velocity.magnitude();
      EXPECT_GE(speed, 1 - 1e-4);
      EXPECT_LE(speed, 3 + 1e-4);
      // Within 30 degrees of straight up.
      EXPECT_GE(p.velocity.y, speed * std::cos(30 * 3.14159265f / 180) - 1e-4);
    }
    w.step();
  }
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_EQ(w.errors(), 0);
}

std::vector<Vec3> positionsAfter(uint64_t engineSeed, uint64_t fixedSeed, int frames, double dt) {
  World w({}, engineSeed);
  ParticleSettings s = settings(16, 10, 2, 1, true);
  s.speedMin = 1, s.speedMax = 3;
  s.coneAngle = 45;
  s.gravity = {0, -9.81f, 0};
  s.seed = fixedSeed;
  ParticleSystem& ps = emitter(w, s);
  ps.play();
  w.step(frames, dt);
  std::vector<Vec3> out;
  for (int i = 0; i < ps.particleCount(); ++i) out.push_back(ps.particle(i).position);
  return out;
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto a = positionsAfter(11, 0, 31, 1.0 / 60);
  EXPECT_EQ(a.size(), 21u);  // the burst and five at 10 per second
  EXPECT_EQ(a, positionsAfter(11, 0, 31, 1.0 / 60));
  EXPECT_NE(a, positionsAfter(12, 0, 31, 1.0 / 60));
  // A fixed seed overrides the engine's.
  EXPECT_EQ(positionsAfter(11, 99, 31, 1.0 / 60), positionsAfter(12, 99, 31, 1.0 / 60));
  // The trajectories do not depend on the frame rate.
  auto slow = positionsAfter(11, 0, 16, 1.0 / 30);
  ASSERT_EQ(slow.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(slow[i].x, a[i].x, 1e-3) << i;
    EXPECT_NEAR(slow[i].y, a[i].y, 1e-3) << i;
  }
}

TEST(ParticleSystem, DisablingClearsAndPlayOnEnableRestarts) {
  World w;
  ParticleSettings s = settings(5, 0, 1, 1, false);
  s.playOnEnable = true;
  ParticleSystem& ps = emitter(w, s);
  ps.play();
  w.step(2);
  ASSERT_EQ(ps.particleCount(), 5);
  ps.object().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  w.step(2);
  ps.object().setActive(true);
  w.step();
  EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticleSystem, AnIndexOutsideTheParticlesIsOneErrorLine) {
  World w;
  ParticleSystem& ps = emitter(w, settings(2, 0, 1, 1, false));
  ps.play();
  w.step();
  EXPECT_EQ(ps.sizeOf(ps.particle(2)), 0);
  EXPECT_EQ(ps.sizeOf(ps.particle(-1)), 0);
  EXPECT_EQ(w.errors(), 2);
}

}  // namespace
}  // namespace pb
