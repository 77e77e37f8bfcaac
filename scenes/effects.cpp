/*
 * Builds blasts and world backgrounds. A blast is one hidden parent object: each row of the layer
 * table becomes a child particle system, tinted from the given look, and a fading white image is
 * laid over them. Activating the parent sets everything off together, so callers need only that
 * one object. The background is independent of this, a world sprite placed far behind the
 * particles.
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
  Tint tint;
  int count;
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
};
// clang-format on

Color tintOf(Tint t, const ExplosionLook& look) {
  // Debris takes no colour from the look: it leaves the switch and gets the fixed brown-grey
  // below, the same for every kind of blast.
  switch (t) {
    case Tint::Outer:
      return look.outer;
    case Tint::Core:
      return look.core;
    case Tint::Smoke:
      return look.smoke;
    case Tint::Debris:
      break;
  }
  return {0.35f, 0.3f, 0.28f, 1};
}

// The table row holds what differs between layers; the settings common to all of them are filled
// in here.
void addLayer(Object& blast, const BlastLayer& l, const ExplosionLook& look) {
  // A copy, because the table is constant and shared by every blast, while the tint and sprite
  // belong to this one.
  ParticleSettings p = l.motion;
  // Room for exactly one burst, so none of it is dropped: the Sparks layer has 70 places for 70
  // particles.
  p.capacity = l.count;
  p.burst = l.count;
  p.duration = 0;  // the burst only
  // Ties the burst to activation, so each time the blast is shown it plays anew.
  p.playOnEnable = true;
  p.coneAngle = 180;
  p.startColor = tintOf(l.tint, look);
  p.sprite = kit::sprite(blast.engine(), l.sprite);
  blast.createChild(l.name).addComponent<ParticleSystem>().configure(p);
}

}  // namespace

Object& addExplosion(Object& parent, const std::string& name, const ExplosionLook& look) {
  Object& blast = kit::fill(parent, name);
  for (const BlastLayer& l : kBlastLayers) addLayer(blast, l, look);

  Image& flash = kit::colorFill(blast, "Flash", Color::white());
  // The flash covers the whole screen and would otherwise take the presses meant for the controls
  // below it.
  flash.raycastTarget = false;
  flash.object().addComponent<FlashFade>().seconds = 0.3f;
  // Hidden only after all the parts are attached; they go inactive with the parent.
  blast.setActive(false);
  return blast;
}

Object& addBackdrop(Scene& s, std::string_view sprite) {
  Object& o = s.createObject("Backdrop");
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(s.engine(), sprite);
  // Far below the blast layers, which use orders 1 to 4, so particles are drawn over it.
  r.sortingOrder = -100;
  o.addComponent<ScreenCover>();
  return o;
}

}  // namespace pb
