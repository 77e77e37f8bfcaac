/*
 * Builds the particle effects, explosions and backdrops that scenes place among their objects. An
 * explosion is made from the blast layers, each tinted from the caller's look, plus a white flash,
 * and is left inactive until its owner shows it. Other effects start as a row of the particle
 * table: particles() copies the row and resolves its sprite, and the caller adjusts the copy
 * before configuring a system with it. The tables hold sprite names rather than sprites, so they
 * depend on no engine.
 */
#include "scenes/effects.h"

#include "explosives/flash_fade.h"
#include "platform/engine/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/screen_cover.h"
#include "platform/fx/sprite_renderer.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

// The layers of a blast, in drawing order: each a one-shot burst of `count`
// particles spread all round, tinted by the look.
enum class Tint { Outer, Core, Smoke, Debris };
struct BlastLayer {
  const char* name;
  const char* sprite;
  // Picks which colour of the ExplosionLook the layer starts with; Debris has a fixed colour
  // instead.
  Tint tint;
  // Used as both the capacity and the burst. The seven layers add up to 24 + 48 + 16 + 70 + 18 + 8
  // + 1 = 185 particles per explosion.
  int count;
  // addLayer overwrites the capacity, burst, duration, playOnEnable, cone angle, start colour and
  // sprite, so setting those in a row has no effect.
  ParticleSettings motion;  // lifetimes, speeds, gravity, sizes, spin, order
};

// clang-format off
const BlastLayer kBlastLayers[] = {
    {"Smoke", "fx_smoke", Tint::Smoke, 24,
     {.lifetimeMin = 1.2f, .lifetimeMax = 2.2f, .speedMin = 0.4f, .speedMax = 1.6f, .gravity = {0, 0.6f, 0},
      .startSize = 1.2f, .endSize = 4.0f, .endAlpha = 0, .rotationSpeedMin = -30, .rotationSpeedMax = 30,
      .sortingOrder = 1}},
    {"Fire", "fx_fire", Tint::Outer, 48,  // hot gas rises
     {.lifetimeMin = 0.45f, .lifetimeMax = 1.0f, .speedMin = 1.5f, .speedMax = 5.5f, .gravity = {0, 1.2f, 0},
      .startSize = 1.1f, .endSize = 2.6f, .endAlpha = 0, .rotationSpeedMin = -90, .rotationSpeedMax = 90,
      .sortingOrder = 2}},
    {"Core", "fx_fire", Tint::Core, 16,
     {.lifetimeMin = 0.2f, .lifetimeMax = 0.45f, .speedMin = 0.2f, .speedMax = 1.5f,
      .startSize = 2.2f, .endSize = 3.4f, .endAlpha = 0, .sortingOrder = 3}},
    {"Sparks", "fx_spark", Tint::Core, 70,
     {.lifetimeMin = 0.35f, .lifetimeMax = 0.9f, .speedMin = 5, .speedMax = 12, .gravity = {0, -7, 0},
      .startSize = 0.22f, .endSize = 0.06f, .endAlpha = 0, .sortingOrder = 4}},
    {"Debris", "fx_debris", Tint::Debris, 18,
     {.lifetimeMin = 0.8f, .lifetimeMax = 1.4f, .speedMin = 3, .speedMax = 7.5f, .gravity = {0, -12, 0},
      .startSize = 0.35f, .endSize = 0.3f, .endAlpha = 0.6f, .rotationSpeedMin = -540, .rotationSpeedMax = 540,
      .sortingOrder = 4}},
    {"Chunks", "fx_debris", Tint::Debris, 8,  // a few big pieces, thrown high
     {.lifetimeMin = 1.1f, .lifetimeMax = 1.8f, .speedMin = 5, .speedMax = 9, .gravity = {0, -14, 0},
      .startSize = 0.7f, .endSize = 0.6f, .endAlpha = 0.5f, .rotationSpeedMin = -360, .rotationSpeedMax = 360,
      .sortingOrder = 4}},
    {"ShockRing", "fx_shock_ring", Tint::Core, 1,  // one ring that sweeps out and fades
     {.lifetimeMin = 0.45f, .lifetimeMax = 0.45f, .speedMin = 0, .speedMax = 0,
      .startSize = 0.6f, .endSize = 9.0f, .endAlpha = 0, .sortingOrder = 5}},
};

// clang-format on

// Every other look, by name; what a builder sets itself is left out.
struct ParticleRow {
  // The key that particles() searches for. The first matching row wins, so a second row for the
  // same look would not be reached.
  Particles look;
  // A name, resolved against the engine at the time of the call.
  const char* sprite;
  // A starting point: fields not named in a row keep the defaults of ParticleSettings until a
  // builder changes them.
  ParticleSettings settings;
};

// clang-format off
const ParticleRow kParticles[] = {
    // Per shot (the builder sets the count, the sizes that grow with the gun's weight and the order).
    {Particles::GunDrift, "fx_smoke",
     {.duration = 0, .lifetimeMin = 0.7f, .lifetimeMax = 1.4f, .speedMin = 0.15f, .speedMax = 0.6f,
      .direction = {1, 0, 0}, .coneAngle = 35, .gravity = {0, 0.5f, 0}, .startSize = 0.15f,
      .startColor = {0.75f, 0.75f, 0.78f, 0.45f}, .endAlpha = 0, .rotationSpeedMin = -40, .rotationSpeedMax = 40}},
    {Particles::GunBlast, "fx_smoke",
     {.duration = 0, .lifetimeMin = 0.25f, .lifetimeMax = 0.5f, .speedMin = 0.8f, .direction = {1, 0, 0},
      .coneAngle = 15, .startSize = 0.2f, .startColor = {0.9f, 0.88f, 0.85f, 0.6f}, .endAlpha = 0}},
    {Particles::GunSparks, "fx_spark",
     {.capacity = 18, .duration = 0, .burst = 6, .lifetimeMin = 0.1f, .lifetimeMax = 0.3f, .speedMin = 2,
      .speedMax = 5, .direction = {1, 0, 0}, .coneAngle = 20, .gravity = {0, -4, 0}, .startSize = 0.06f,
      .endSize = 0.02f, .startColor = {1, 0.8f, 0.35f, 1}, .endAlpha = 0}},
    {Particles::Embers, "fx_spark",
     {.capacity = 40, .duration = 4, .looping = true, .playOnEnable = true, .rate = 8, .lifetimeMin = 3,
      .lifetimeMax = 5, .speedMin = 0.6f, .speedMax = 1.4f, .coneAngle = 25, .startSize = 0.08f, .endSize = 0.03f,
      .startColor = {1, 0.6f, 0.2f, 0.8f}, .endAlpha = 0, .sortingOrder = -50}},
    // Along the blade or between the prongs (the builder sets the area).
    {Particles::SaberSparks, "fx_glow",
     {.capacity = 90, .duration = 1, .looping = true, .rate = 60, .lifetimeMin = 0.35f, .lifetimeMax = 0.9f,
      .speedMin = 20, .speedMax = 90, .direction = {0, 1, 0}, .coneAngle = 180, .startSize = 22, .endSize = 4,
      .endAlpha = 0, .ui = true}},
    {Particles::TaserSparks, "fx_glow",
     {.capacity = 80, .looping = true, .playOnEnable = true, .rate = 90, .lifetimeMin = 0.12f, .lifetimeMax = 0.4f,
      .speedMin = 250, .speedMax = 800, .coneAngle = 85, .gravity = {0, -1200, 0}, .startSize = 26, .endSize = 6,
      .startColor = {0.8f, 0.93f, 1, 1}, .endAlpha = 0, .ui = true}},
    // In the shot's colour (the builder sets it, the trail's size and the sparks' count, speed and spread).
    {Particles::ShotTrail, "fx_glow",
     {.capacity = 20, .looping = true, .playOnEnable = true, .rate = 70, .lifetimeMin = 0.16f,
      .lifetimeMax = 0.24f, .speedMin = 0, .speedMax = 0.3f, .coneAngle = 180, .endAlpha = 0, .sortingOrder = 4}},
    {Particles::ShotSparks, "fx_spark",
     {.duration = 0, .lifetimeMin = 0.12f, .lifetimeMax = 0.26f, .direction = {1, 0, 0}, .startSize = 0.12f,
      .endSize = 0.03f, .endAlpha = 0, .sortingOrder = 6}},
    {Particles::RangeDust, "dot",
     {.capacity = 48, .looping = true, .rate = 3, .lifetimeMin = 10, .lifetimeMax = 14, .speedMin = 0.12f,
      .speedMax = 0.3f, .direction = {-1, 0.15f, 0}, .coneAngle = 35, .startSize = 0.05f, .endSize = 0.09f,
      .startColor = {1, 1, 1, 0.5f}, .endAlpha = 0}},
    {Particles::RangeSparks, "fx_spark",
     {.capacity = 32, .duration = 2.4f, .looping = true, .burst = 16, .lifetimeMin = 0.5f, .lifetimeMax = 0.9f,
      .speedMin = 1.8f, .speedMax = 3.6f, .direction = {0.6f, 1, 0}, .coneAngle = 30, .gravity = {0, -7, 0},
      .startSize = 0.12f, .endSize = 0.04f, .startColor = {1, 0.85f, 0.45f, 1}, .endAlpha = 0}},
    // Steady streams, played and stopped by their owners (the builder sets the order).
    {Particles::Flame, "fx_fire",  // hot gas thrown along +x, swelling, rising and fading
     {.capacity = 48, .duration = 1, .looping = true, .rate = 70, .lifetimeMin = 0.3f, .lifetimeMax = 0.5f,
      .speedMin = 4.5f, .speedMax = 6.5f, .direction = {1, 0, 0}, .coneAngle = 7, .gravity = {0, 2.5f, 0},
      .startSize = 0.22f, .endSize = 1.1f, .startColor = {1, 0.62f, 0.16f, 0.95f}, .endAlpha = 0,
      .rotationSpeedMin = -120, .rotationSpeedMax = 120}},
    {Particles::SmokeTrail, "fx_smoke",  // grey smoke left behind, slowly spreading, whenever its owner shows
     {.capacity = 64, .duration = 1, .looping = true, .playOnEnable = true, .rate = 90, .lifetimeMin = 0.4f,
      .lifetimeMax = 0.7f, .speedMin = 0.1f, .speedMax = 0.4f, .coneAngle = 180, .gravity = {0, 0.4f, 0},
      .startSize = 0.18f, .endSize = 0.7f, .startColor = {0.82f, 0.8f, 0.78f, 0.7f}, .endAlpha = 0,
      .rotationSpeedMin = -60, .rotationSpeedMax = 60}},
    {Particles::TargetBurst, "fx_spark",
     {.capacity = 40, .duration = 0, .burst = 40, .lifetimeMin = 0.3f, .lifetimeMax = 0.7f, .speedMin = 2,
      .speedMax = 5, .coneAngle = 180, .gravity = {0, -6, 0}, .startSize = 0.08f, .endSize = 0.02f,
      .startColor = {1, 0.8f, 0.35f, 1}, .endAlpha = 0, .sortingOrder = 60}},
};
// clang-format on

Color tintOf(Tint t, const ExplosionLook& look) {
  switch (t) {
    case Tint::Outer:
      return look.outer;
    case Tint::Core:
      return look.core;
    case Tint::Smoke:
      return look.smoke;
    // Leaves the switch for the fixed brown-grey below, so debris looks the same in every
    // explosion.
    case Tint::Debris:
      break;
  }
  return {0.35f, 0.3f, 0.28f, 1};
}

void addLayer(Object& blast, const BlastLayer& l, const ExplosionLook& look) {
  // Works on a copy, because the table row is shared by all explosions.
  ParticleSettings p = l.motion;
  // Room for exactly one burst: the Sparks layer gets a capacity of 70 and emits 70.
  p.capacity = l.count;
  p.burst = l.count;
  p.duration = 0;  // the burst only
  // Together with the inactive parent that addExplosion leaves behind, this lets activating the
  // blast set off its layers.
  p.playOnEnable = true;
  // Measured from the direction, 180 degrees takes in the opposite direction too, so particles fly
  // all round.
  p.coneAngle = 180;
  // Replaces the start colour together with its alpha, so a look with a half-transparent smoke
  // colour gives fainter smoke; the fade still ends at the row's endAlpha.
  p.startColor = tintOf(l.tint, look);
  p.sprite = kit::sprite(blast.engine(), l.sprite);
  blast.createChild(l.name).addComponent<ParticleSystem>().configure(p);
}

ParticleSystem& addStream(Object& parent, const std::string& name, Particles look, int sortingOrder) {
  ParticleSettings p = particles(parent.engine(), look);
  // The rows for Flame and SmokeTrail leave the order out, so the caller's value decides what the
  // stream is drawn over.
  p.sortingOrder = sortingOrder;
  // The system belongs to the new child object, so the returned reference is good only as long as
  // that child exists.
  auto& ps = parent.createChild(name).addComponent<ParticleSystem>();
  ps.configure(p);
  return ps;
}

}  // namespace

// The Flame row does not set playOnEnable, so the owner uses the returned system to start and stop
// the stream. At a rate of 70 and lives of up to 0.5 s, about 35 particles are alive at once,
// within the capacity of 48.
ParticleSystem& addFlameStream(Object& parent, Vec3 at, int sortingOrder) {
  ParticleSystem& ps = addStream(parent, "Flame", Particles::Flame, sortingOrder);
  // `at` is relative to the parent, so the stream's origin moves with it.
  ps.object().setLocalPosition(at);
  return ps;
}

// Unlike the flame, this row sets playOnEnable, so the trail runs when its object is shown. A rate
// of 90 with lives of up to 0.7 s needs about 63 particles, just under the capacity of 64; raising
// either number calls for a larger capacity.
ParticleSystem& addSmokeTrail(Object& parent, int sortingOrder) {
  return addStream(parent, "Trail", Particles::SmokeTrail, sortingOrder);
}

// Returns the blast's root object, already inactive. The caller sets it off by activating it, and
// `look` is read only during this call, so later changes to it do not reach the blast.
Object& addExplosion(Object& parent, const std::string& name, const ExplosionLook& look) {
  Object& blast = kit::fill(parent, name);
  for (const BlastLayer& l : kBlastLayers) addLayer(blast, l, look);

  Image& flash = kit::colorFill(blast, "Flash", Color::white());
  // The flash fills the whole blast area and would otherwise be a target for touches meant for the
  // controls beneath it.
  flash.raycastTarget = false;
  // The fade time is close to the shortest layers: Core particles live 0.2 to 0.45 s, while smoke
  // lasts up to 2.2 s and outlives the flash.
  flash.object().addComponent<FlashFade>().seconds = 0.3f;
  // Done last, once the layers and the flash are in place, so one activation of the root shows
  // them together.
  blast.setActive(false);
  return blast;
}

// Returns a copy the caller may change freely; the table keeps its values for the next caller.
ParticleSettings particles(Engine& e, Particles look) {
  for (const ParticleRow& row : kParticles) {
    if (row.look != look) continue;
    ParticleSettings p = row.settings;
    p.sprite = kit::sprite(e, row.sprite);
    return p;
  }
  // Reached when a look has no row in the table. The error gives the look's numeric value, and the
  // caller gets default settings rather than a stop, so a new look needs a row as well as its enum
  // value.
  e.logError("no particle look " + std::to_string(static_cast<int>(look)));
  return {};
}

Object& addBackdrop(Scene& s, std::string_view sprite) {
  Object& o = s.createObject("Backdrop");
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(s.engine(), sprite);
  // Far below the orders used in the tables here, so the backdrop stays behind them: Embers use
  // -50 and the blast layers 1 to 5. Something meant to show in front of it needs an order above
  // -100.
  r.sortingOrder = -100;
  o.addComponent<ScreenCover>();
  return o;
}

}  // namespace pb
