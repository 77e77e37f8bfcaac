// The hub's motion, a few moving things that guide the eye: the entry to the
// gun range's title screen above the mode list, and each sub-menu's heading.
#pragma once
#include "platform/engine/object.h"

namespace pb {

// The "Gun range" banner: it pulses, its arrow nudges and a "NEW" badge
// jiggles on its corner; a tap loads the title screen.
void addGunRangeBanner(Object& modes);
// Rays turning slowly behind a sub-menu's title (added before the title, so
// drawn under it).
void addSubMenuRays(Object& menu);
// An arrow under a sub-menu's title, bobbing towards the variants.
void addSubMenuArrow(Object& menu);
// A list's sign of more below (ScrollView::moreBelow): an arrow bobbing at
// `at`, pointing down.
Object& addMoreBelowArrow(Object& parent, Vec2 at);

}  // namespace pb
