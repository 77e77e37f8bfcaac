// The gun objects of the gun range, built from the gun table for both the
// shooting screen and the catalogue: per gun its GunController1, the
// firing animation (recoil poses and the shot's events), the shot's audio
// source, the picture (child 0, hidden), the muzzle fire (child 1), the
// reload audio source (child 2), the smoke (child 3) and the shot's effects
// (gun_shot_fx.h). They are world objects: the muzzle fire and smoke are
// drawn with the picture.
#pragma once
#include "platform/engine/object.h"
#include "scenes/gun_table.h"

namespace pb {

// Under `parent`: one child per category of the table, each holding its guns.
void addGunCategories(Object& parent);

}  // namespace pb
