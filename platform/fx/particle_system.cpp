/*
 * Runs particles in a fixed array on game time: one engine system in the late phase advances the
 * enabled emitters, and a step moves the living particles before it emits new ones. Emission is
 * worked out in continuous time rather than per frame, so a particle due in mid-step is spawned
 * already aged to the step's end. Stopping ends emission but lets living particles finish;
 * disabling removes them as well.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/json.h"
#include "platform/fx/tick_list.h"

namespace pb {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// In seconds: absorbs rounding in the summed times, so an emission or cycle end due exactly at the
// end of a step is not put off to the next frame.
constexpr double kSlack = 1e-6;
// A bound on emission cycles per frame (a tiny looping duration and a long
// frame); the rest of the frame emits nothing.
constexpr int kMaxCyclesPerStep = 64;

class ParticleSystems : public Extension, public System {
 public:
  explicit ParticleSystems(Engine& e) : engine_(e) { engine_.addSystem(Phase::Late, this); }
  ~ParticleSystems() override { engine_.removeSystem(this); }
  void tick(Engine& e) override {
    const double now = e.time();
    list.each([now](ParticleSystem& p) { p.advance(now); });
  }
  TickList<ParticleSystem> list;

 private:
  Engine& engine_;
};

Vec3 rotateZ(Vec3 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

PB_CLASS(ParticleSystem) {
  return b.op<&Self::play>("Play")
      .op<&Self::stop>("Stop")
      .op<&Self::clear>("Clear")
      .field("startColor", [](const Component& c) { return Value(static_cast<const ParticleSystem&>(c).settings().startColor); })
      .field("isPlaying", [](const Component& c) { return Value(static_cast<const ParticleSystem&>(c).isPlaying()); })
      .field("particleCount",
             [](const Component& c) { return Value(static_cast<const ParticleSystem&>(c).particleCount()); });
}

void ParticleSystem::configure(const ParticleSettings& s) {
  settings_ = s;
  settings_.capacity = std::max(0, s.capacity);
  // The array gets its full size here and spawn() never grows it. Particles still living are
  // dropped.
  particles_.assign(static_cast<size_t>(settings_.capacity), Particle{});
  count_ = 0;
  if (s.seed) rng_.seed(s.seed);
}

void ParticleSystem::awake() {
  if (particles_.size() != static_cast<size_t>(std::max(0, settings_.capacity))) configure(settings_);
  // A seed of 0 means none was chosen: the emitter then draws one from the engine's generator, so
  // emitters differ yet a run with the same engine seed and order of draws repeats.
  rng_.seed(settings_.seed ? settings_.seed : engine().random().next());
}

void ParticleSystem::onEnable() {
  // Restarts the clock, so the time spent disabled is not simulated as one long step.
  lastTime_ = engine().time();
  engine().ext<ParticleSystems>().list.add(this);
  if (settings_.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  engine().ext<ParticleSystems>().list.remove(this);
  stop();
  clear();
}

void ParticleSystem::play() {
  // Playing while already emitting does not restart the cycle or repeat its burst.
  if (emitting_) return;
  emitting_ = true;
  burstDue_ = true;
  cycleTime_ = 0;
  sinceEmit_ = 0;
  playedAt_ = engine().time();  // the cycle starts now, not at the previous step
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() { count_ = 0; }

const Particle& ParticleSystem::particle(int i) const {
  static const Particle kNone{{}, {}, 0, 0, 0, 0};
  if (i < 0 || i >= count_) {
    engine().logError("particle " + std::to_string(i) + " outside the " + std::to_string(count_) + " particles of " +
                      object().path());
    return kNone;
  }
  return particles_[static_cast<size_t>(i)];
}

float ParticleSystem::sizeOf(const Particle& p) const {
  if (!(p.lifetime > 0)) return 0;
  return lerp(settings_.startSize, settings_.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Color ParticleSystem::colorOf(const Particle& p) const {
  Color c = settings_.startColor;
  if (p.lifetime > 0) c.a = lerp(c.a, settings_.endAlpha, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
  return c;
}

void ParticleSystem::describe(JsonWriter& w) const {
  w.key("playing").value(isPlaying());
  w.key("particles").value(count_);
}

void ParticleSystem::advance(double now) {
  const double dt = std::max(0.0, now - lastTime_);
  // Living particles age over the whole step, but emission counts only from play(): with steps at
  // 1.00 and 1.02 and play() at 1.01, dt is 0.02 and emitting 0.01.
  const double emitting = std::max(0.0, now - std::max(lastTime_, playedAt_));
  lastTime_ = now;
  simulate(dt, emitting);
}

void ParticleSystem::simulate(double dt, double emitting) {
  // The living particles first, then what this step emits.
  const Vec3 g = settings_.gravity;
  const float h = static_cast<float>(dt);
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += h;
    if (p.age >= p.lifetime) {
      // The last living particle fills the gap. The index stays put so that the moved one still
      // gets its own step; the order of particles is not kept.
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    // Position moves with the velocity from the start of the step plus the gravity term, so it
    // must come before the velocity update or gravity would count twice over.
    p.position = p.position + p.velocity * h + g * (0.5f * h * h);
    p.velocity = p.velocity + g * h;
    p.rotation += p.rotationSpeed * h;
    ++i;
  }
  if (emitting_) emit(std::min(dt, emitting));
}

// Emits over the last `dt` seconds of the step; ages count to its end.
void ParticleSystem::emit(double dt) {
  const ParticleSettings& s = settings_;
  const double duration = s.duration;
  double done = 0;  // of this step
  // One pass covers the part of the step that falls in the current cycle; a looping emitter may
  // need several passes for a long step.
  for (int cycles = 0; emitting_ && cycles < kMaxCyclesPerStep;) {
    if (burstDue_) {
      burstDue_ = false;
      for (int i = 0; i < s.burst; ++i) spawn(static_cast<float>(dt - done));
    }
    const double span = std::max(0.0, std::min(dt - done, duration - cycleTime_));
    if (s.rate > 0) {
      const double every = 1.0 / s.rate;
      sinceEmit_ += span;
      while (sinceEmit_ + kSlack >= every) {
        // The remainder is the time since this emission. At rate 10, a first span of 0.25 ending
        // the step gives ages 0.15 and 0.05, and 0.05 carries over to the next span.
        sinceEmit_ = std::max(0.0, sinceEmit_ - every);
        // Emitted `sinceEmit_` before the end of the span.
        spawn(static_cast<float>(sinceEmit_ + (dt - done - span)));
      }
    }
    cycleTime_ += span;
    done += span;
    if (cycleTime_ + kSlack >= duration) {
      // A duration of 0 gives one burst and ends, even when looping, since such a cycle would
      // never use up any time.
      if (!(s.looping && duration > 0)) {
        emitting_ = false;
        break;
      }
      cycleTime_ = 0;
      burstDue_ = true;
      ++cycles;
      continue;  // the new cycle's burst, even at the very end of the step
    }
    if (done + kSlack >= dt) break;
  }
}

void ParticleSystem::spawn(float age) {
  const ParticleSettings& s = settings_;
  if (count_ >= static_cast<int>(particles_.size())) return;  // full: not emitted
  Particle p;
  // The random draws come before the age test below, so a particle that dies within the step uses
  // up the same numbers as one that lives. A full array draws none.
  p.lifetime = rng_.range(std::min(s.lifetimeMin, s.lifetimeMax), std::max(s.lifetimeMin, s.lifetimeMax));
  float speed = rng_.range(std::min(s.speedMin, s.speedMax), std::max(s.speedMin, s.speedMax));
  float spread = s.coneAngle > 0 ? rng_.range(-s.coneAngle, s.coneAngle) : 0;
  p.rotationSpeed =
      rng_.range(std::min(s.rotationSpeedMin, s.rotationSpeedMax), std::max(s.rotationSpeedMin, s.rotationSpeedMax));
  Vec3 dir = s.direction;
  float len = dir.magnitude();
  dir = len > 0 ? dir * (1 / len) : Vec3{0, 1, 0};
  dir = rotateZ(dir, object().eulerAngles().z + spread);
  p.velocity = dir * speed;
  p.position = object().position();
  if (s.shapeSize.x != 0 || s.shapeSize.y != 0) {
    float hx = std::fabs(s.shapeSize.x) / 2, hy = std::fabs(s.shapeSize.y) / 2;
    p.position = object().localToWorld({rng_.range(-hx, hx), rng_.range(-hy, hy), 0});
  }
  if (age >= p.lifetime) return;  // born and gone within the step
  p.age = age;
  // The same motion as in simulate(), taken in one go from birth, so a particle's path does not
  // depend on where the frame boundaries fall.
  p.position = p.position + p.velocity * age + s.gravity * (0.5f * age * age);
  p.velocity = p.velocity + s.gravity * age;
  p.rotation = p.rotationSpeed * age;
  particles_[static_cast<size_t>(count_++)] = p;
}

}  // namespace pb
