/*
 * Turns a row of the gun table into what its shots look like. gunClass sorts the gun by ammunition
 * and category, and that class then decides the flash, the shake and the casing's size.
 * makeShotTemplates has to run first: addShotEffects stores references to its shared casing,
 * rocket and bolt in the gun's GunEffects, so one set serves many guns.
 */
#include "scenes/gun_shot_fx.h"

#include <algorithm>

#include "gunrange/gun_effects.h"
#include "platform/fx/flight.h"
#include "platform/fx/instantiate.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "scenes/effects.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

// These two numbers are positions in the gun table, so reordering its categories means changing
// them as well.
constexpr int kHeavyCategory = 5;
constexpr int kHandGunCategories = 2;  // hand guns and SMGs: pistol-sized flashes

Object& flyer(Engine& e, const char* name, const char* sprite, float scale, int sortingOrder) {
  Object& t = templates(e).create(name);
  auto& r = t.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(e, sprite);
  r.sortingOrder = sortingOrder;
  t.setLocalScale({scale, scale, 1});
  t.addComponent<Flight>();
  return t;
}

// A null result means the gun ejects nothing, and addShotEffects then leaves the casing fields at
// their defaults.
const char* casingSprite(const guns::Gun& g) {
  switch (g.casing) {
    case guns::Casing::Brass:
      return "fx_casing";
    case guns::Casing::Hull:
      return "fx_hull";
    case guns::Casing::None:
      break;
  }
  return nullptr;
}

// Kick counts up to 1.5, so a heavy gun reaches at most 0.09, just under the shotguns' fixed 0.1.
// The Minigun, with kick 0.2, gets 0.038.
float shakeOf(GunClass c, const guns::Gun& g) {
  if (c == GunClass::Shotgun) return 0.1f;
  if (c == GunClass::Heavy) return 0.03f + 0.04f * std::min(g.kick, 1.5f);
  return 0;
}

}  // namespace

// Ammunition is tested before category, so the "Shotgun" listed among the rifles still behaves as
// a shotgun. Categories 2 and up that match neither test become Rifle, including the Flamethrower
// and the Crossbow.
GunClass gunClass(int category, const guns::Gun& g) {
  if (g.ammo == guns::Ammo::Shell) return GunClass::Shotgun;
  if (category == kHeavyCategory) return GunClass::Heavy;
  return category < kHandGunCategories ? GunClass::Pistol : GunClass::Rifle;
}

MuzzleLook muzzleLook(GunClass c, const guns::Gun& g) {
  if (g.fire == guns::Fire::Flame) return {"fx_flame", 0.55f};
  // The cap keeps the strongest guns' flashes in proportion: the Heavy Sniper's 1.8 counts as 1.5,
  // giving a scale of 0.6 instead of 0.66.
  const float kick = std::min(g.kick, 1.5f);
  switch (c) {
    case GunClass::Pistol:
      return {"fx_muzzle_pistol", 0.4f + 0.15f * kick};
    case GunClass::Shotgun:
      return {"fx_muzzle_shotgun", 0.42f + 0.08f * kick};
    case GunClass::Heavy:
      return {"fx_muzzle_heavy", 0.38f + 0.12f * kick};
    case GunClass::Rifle:
      break;
  }
  return {"fx_muzzle", 0.3f + 0.2f * kick};
}

ShotTemplates makeShotTemplates(Engine& e, int sortingOrder) {
  ShotTemplates t;
  t.casing = &flyer(e, "Casing", "fx_casing", 0.45f, sortingOrder);
  auto* fall = t.casing->getComponent<Flight>();
  fall->gravity = {0, -16, 0};
  fall->lifetime = 1.5f;
  fall->fadeSeconds = 0.5f;
  t.rocket = &flyer(e, "Rocket", "fx_rocket", 0.7f, sortingOrder);
  auto* rocket = t.rocket->getComponent<Flight>();
  rocket->faceMotion = true;
  rocket->fadeSeconds = 0;
  // One sorting step lower, so the smoke is drawn behind the rocket.
  addSmokeTrail(*t.rocket, sortingOrder - 1);
  t.bolt = &flyer(e, "Bolt", "fx_bolt", 0.6f, sortingOrder);
  auto* bolt = t.bolt->getComponent<Flight>();
  bolt->faceMotion = true;
  bolt->fadeSeconds = 0;
  return t;
}

void addShotEffects(Object& gun, int category, const guns::Gun& g, const ShotTemplates& t, Vec3 muzzle,
                    int sortingOrder) {
  Engine& e = gun.engine();
  const GunClass c = gunClass(category, g);
  auto& fx = gun.addComponent<GunEffects>();
  fx.cycle = g.cycle;
  fx.muzzle = muzzle;
  fx.shake = shakeOf(c, g);
  if (const char* sprite = casingSprite(g)) {
    fx.casing = Ref<Object>(t.casing);
    fx.casingSprite = kit::sprite(e, sprite);
    fx.casingScale = c == GunClass::Shotgun ? 0.5f : c == GunClass::Pistol ? 0.38f : 0.45f;
    // The port is estimated from the muzzle, about a third of the way out and slightly above the
    // barrel line: a muzzle at (1, 0.2) gives (0.35, 0.24).
    fx.ejectPort = {muzzle.x * 0.35f, muzzle.y + 0.04f, 0};
  }
  // The rocket is recognised by its ammunition because its Fire is Flash, like an ordinary gun's.
  // The bolt is recognised by Fire::None because its ammunition is Bullet. The rocket leaves
  // slowly and accelerates; the bolt leaves fast and drops.
  if (g.ammo == guns::Ammo::Rocket) {
    fx.projectile = Ref<Object>(t.rocket);
    fx.projectileSpeed = 3;
    fx.projectileThrust = 30;
  } else if (g.fire == guns::Fire::None) {
    fx.projectile = Ref<Object>(t.bolt);
    fx.projectileSpeed = 16;
    fx.projectileDrop = 1.5f;
  }
  if (g.fire == guns::Fire::Flame) fx.flame = Ref<ParticleSystem>(&addFlameStream(gun, muzzle, sortingOrder + 1));
}

}  // namespace pb
