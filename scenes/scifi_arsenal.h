// The sci-fi gun screen's guns, one per gun of the hub's sub-menu and in
// its order: each gun is a world object with its art (the animated body),
// its launcher with its locators, its fire area (a full-screen canvas of
// its own, so only the gun on show takes the taps), and the projectile and
// muzzle-flare templates of its record. The guns start hidden.
#pragma once
#include <vector>

#include "platform/engine/object.h"

namespace pb {

std::vector<Ref<Object>> addSciFiGuns(Scene& s);

}  // namespace pb
