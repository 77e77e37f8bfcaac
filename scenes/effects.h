// Scene content for blasts (particle bursts of fire, smoke, sparks, debris
// and a shock ring, with a white flash) and for steady streams (a flame, a
// smoke trail). Particles are drawn in the world, under the UI, so a
// screen with a blast paints its background as a world sprite (`backdrop`).
#pragma once
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"

namespace pb {

struct ExplosionLook {
  Color core, outer, smoke;
  static ExplosionLook fire() { return {{1, 0.95f, 0.7f, 1}, {1, 0.45f, 0.08f, 1}, {0.25f, 0.23f, 0.22f, 0.9f}}; }
  static ExplosionLook plasma() { return {{0.85f, 1, 0.85f, 1}, {0.2f, 1, 0.45f, 1}, {0.1f, 0.35f, 0.2f, 0.8f}}; }
  static ExplosionLook pulse() { return {{0.85f, 0.95f, 1, 1}, {0.2f, 0.6f, 1, 1}, {0.12f, 0.2f, 0.4f, 0.8f}}; }
  static ExplosionLook voidLook() { return {{0.95f, 0.8f, 1, 1}, {0.6f, 0.2f, 1, 1}, {0.2f, 0.08f, 0.3f, 0.85f}}; }
};

// A hidden object under `parent`; showing it plays the blast (its flash and
// particle bursts), hiding it clears them.
Object& addExplosion(Object& parent, const std::string& name, const ExplosionLook& look);

// A flamethrower's flame: a looping stream along +x on a child "Flame" of
// `parent` at `at`, stopped until its owner plays it.
ParticleSystem& addFlameStream(Object& parent, Vec3 at, int sortingOrder);
// A smoke trail left behind a moving object: a child "Trail" that plays
// whenever `parent` is shown.
ParticleSystem& addSmokeTrail(Object& parent, int sortingOrder);

// The particle looks of the screens, each a row of one table (effects.cpp).
// A builder takes a look and sets only what follows from what it shows: a
// gun's weight, a shot's colour, the area that emits, its drawing order.
enum class Particles {
  GunDrift, GunBlast, GunSparks,        // a gun's smoke and sparks at its muzzle
  Embers,                               // the gun catalogue's backdrop
  SaberSparks, TaserSparks,             // the gadgets, drawn with the UI
  ShotTrail, ShotSparks,                // a sci-fi shot's trail; its sparks at the muzzle and where it ends
  Flame, SmokeTrail,                    // a flamethrower's flame, a rocket's trail
  RangeDust, RangeSparks, TargetBurst,  // the title's range and its target
};
// The look's settings, with its sprite.
ParticleSettings particles(Engine& e, Particles look);

// A picture drawn in the world, behind everything else, covering the whole
// screen whatever its shape.
Object& addBackdrop(Scene& s, std::string_view sprite);

}  // namespace pb
