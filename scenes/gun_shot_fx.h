// What each gun of the gun range shows when it fires, by its class: the
// muzzle flash's picture and size, the casing it ejects (if any), the
// projectile it launches (a rocket, a bolt), the flamethrower's flame and
// the screen shake of the heavy guns and shotguns (gunrange/gun_effects.h).
#pragma once
#include "platform/engine/object.h"
#include "scenes/gun_table.h"

namespace pb {

enum class GunClass { Pistol, Rifle, Shotgun, Heavy };
GunClass gunClass(int category, const guns::Gun& g);

// The templates the guns' shots copy (one each per build: "Casing",
// "Rocket", "Bolt"); made before the guns.
struct ShotTemplates {
  Object* casing = nullptr;
  Object* rocket = nullptr;
  Object* bolt = nullptr;
};
ShotTemplates makeShotTemplates(Engine& e, int sortingOrder);

// The muzzle flash's sprite and its scale on the gun.
struct MuzzleLook {
  const char* sprite;
  float scale;
};
MuzzleLook muzzleLook(GunClass c, const guns::Gun& g);

// Adds the gun's GunEffects (and the flame's stream for a flamethrower).
void addShotEffects(Object& gun, int category, const guns::Gun& g, const ShotTemplates& t, Vec3 muzzle,
                    int sortingOrder);

}  // namespace pb
