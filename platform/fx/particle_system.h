// Particles: a burst and/or a steady rate of short-lived sprites thrown from
// the object's world position, in world space (they stay where they were
// thrown when the object moves).
//
// Configure once: `configure(settings)` sizes the particle array to
// `capacity`; nothing is allocated after that (a particle that does not fit
// is not emitted). Random values come from the system's own generator,
// seeded when it wakes from the engine's Random, so headless runs repeat; a
// non-zero `settings.seed` seeds it instead, at wake and at configure.
//
// A cycle lasts `duration` seconds: `burst` particles at its start, `rate`
// per second during it. A looping system starts a new cycle when one ends;
// a one-shot system stops emitting after one (a duration of 0: the burst
// only). stop() ends the emission and lets the living particles finish;
// clear() removes them. Disabling the object stops and clears; with
// `playOnEnable` each enable starts it again.
//
// Particles start at the object's position, or anywhere on a rectangle of
// `shapeSize` centred on it and turned with it (a blade, a bar). A `ui`
// system is drawn with the UI instead of the world, at its place in the
// hierarchy (over what comes before it): its emitter sits in a canvas, and
// sizes, speeds and offsets from the emitter are the canvas's reference
// pixels.
//
// Steps in game time, in the Late phase (one system for all). Motion is
// exact for constant gravity, so the frame rate does not change the
// trajectories; particles emitted within a frame are aged by the part of the
// frame after their emission.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/random.h"
#include "platform/render/sprite.h"

namespace pb {

struct ParticleSettings {
  int capacity = 32;      // the most particles alive at once
  float duration = 1;     // seconds of one emission cycle
  bool looping = false;
  bool playOnEnable = false;
  int burst = 0;          // emitted at the start of every cycle
  float rate = 0;         // emitted per second during the cycle
  float lifetimeMin = 1, lifetimeMax = 1;  // seconds
  float speedMin = 1, speedMax = 1;        // world units per second
  Vec3 direction{0, 1, 0};  // in the object's space: it turns with the object
  float coneAngle = 0;      // degrees either side of the direction, in the screen plane
  Vec3 gravity{};           // world units per second squared
  float startSize = 0.1f, endSize = 0.1f;  // world units, across; over the lifetime
  Color startColor = Color::white();
  float endAlpha = 1;       // the alpha fades from startColor.a to this
  float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second
  const Sprite* sprite = nullptr;  // none: a square of the colour
  int sortingOrder = 0;
  Vec2 shapeSize{};  // the emitting rectangle in the object's space; 0 x 0: a point
  bool ui = false;   // drawn with the UI (see above)
  uint64_t seed = 0;  // 0: seeded from the engine's Random at wake
};

struct Particle {
  Vec3 position, velocity;
  float age = 0, lifetime = 1;
  float rotation = 0, rotationSpeed = 0;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  static const ClassInfo& info();

  // Sets everything up and sizes the particle array (the one allocation);
  // the living particles are cleared.
  void configure(const ParticleSettings& s);
  const ParticleSettings& settings() const { return settings_; }
  // Recolours the particles, the living ones too (a colour picker's target).
  void setStartColor(Color c) { settings_.startColor = c; }
  // Draws the particles at another sorting order (render/renderer.h); the
  // living particles stay.
  void setSortingOrder(int order) { settings_.sortingOrder = order; }

  // Starts emitting (a new cycle with its burst); nothing if it already is.
  void play();
  // Stops emitting; the living particles finish their lives.
  void stop();
  // Removes every living particle (emission goes on if it was on).
  void clear();
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || count_ > 0; }

  int particleCount() const { return count_; }
  // The living particle i; outside 0..particleCount()-1 one error line and
  // a particle of no size.
  const Particle& particle(int i) const;
  // What particle p looks like now: its size across and its colour.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  // Moves the system to the game time `now` (the Late-phase system).
  void advance(double now);
  void describe(JsonWriter& w) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void simulate(double dt, double emitting);
  void emit(double dt);
  void spawn(float age);

  ParticleSettings settings_;
  std::vector<Particle> particles_;  // capacity slots; the first count_ are alive
  int count_ = 0;
  Random rng_;
  bool emitting_ = false;
  bool burstDue_ = false;
  double cycleTime_ = 0;   // into the current cycle
  double sinceEmit_ = 0;   // since the last particle of the rate
  double lastTime_ = 0;
  double playedAt_ = 0;
};

}  // namespace pb
