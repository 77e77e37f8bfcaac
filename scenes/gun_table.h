// The gun range's guns, by category (the positions the selection state and
// the catalogue use): what each is called, sounds like, holds and fires at.
// Categories 0, 3 and 5 are the hub's hand guns, rifles and heavy weapons,
// in the hub's order; category 7 fires without a bullet row.
#pragma once
#include <span>

#include "platform/engine/math.h"

namespace pb::guns {

enum class Ammo { Bullet, Shell, Rocket };  // the bullet row's picture
enum class Fire { Flash, Flame, None };     // what leaves the muzzle
// What a shot throws out of the ejection port: a brass case, a shotgun hull,
// or nothing (a revolver keeps its cases, a muzzle-loader, fuel and bolts burn none).
enum class Casing { Brass, Hull, None };

struct Gun {
  const char* name;  // its display name: its picture's sprite and its unlock key
  const char* shot;  // its shot's clip
  int magazine;
  int burst;      // shots per burst in burst mode
  float cycle;    // seconds per shot: the firing animation's length
  Vec2 muzzle;    // on its 200 x 200 picture, px from the top-left
  float kick;     // how hard it recoils (1: a rifle)
  Ammo ammo;
  Fire fire;
  Casing casing;
  bool locked;    // unlocked by a rewarded video
};

struct Category {
  const char* title;
  std::span<const Gun> guns;
};

std::span<const Category> categories();
// Gun `index` of `category`; nullptr outside the table.
const Gun* find(int category, int index);

}  // namespace pb::guns
