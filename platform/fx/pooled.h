// Copies of templates made often and short-lived (projectiles, muzzle
// flares, sparks), from a pool behind each template: spawn() is
// instantiate() for such copies, despawn() their end.
//
// The first spawn of a template in a scene makes its pool: a root object of
// that scene named "Pool <template>" at the origin, unrotated and unscaled,
// with an ObjectPool whose copies are its children (so a copy's world
// position and rotation are the ones given, as for a fresh copy). The pool
// goes with its scene; the next scene makes its own. Once a pool holds as
// many copies as are ever out at once, spawn and despawn allocate nothing.
//
// A reused copy comes back with its components' state from its last use:
// components that change during a copy's life put back what matters in
// onEnable, so that a reused copy looks and reports like a fresh one.
#pragma once
#include "platform/engine/engine.h"

namespace pb {

class ObjectPool;

// A copy of `templateRoot` in `scene` at the world position and rotation,
// active, its parent the pool's holder; nullptr (one error line) when the
// template is gone.
Object* spawn(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles);
// Makes spare copies until `count` are spare (a screen that is about to fire).
void prewarm(const Object& templateRoot, Scene& scene, int count);
// Ends a copy: back to its pool when it came from one, else destroyed.
void despawn(Object& copy);

// The pool behind `templateRoot` in `scene`, made on first use.
ObjectPool& poolOf(const Object& templateRoot, Scene& scene);

}  // namespace pb
