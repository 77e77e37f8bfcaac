// A pool of copies of one template, for objects made often (shells, sparks,
// bullet holes): get() hands out a spare copy, release() takes it back.
//
// The pool is a component; its copies are children of its object, so they
// go with it (place the pool's object at the origin, unrotated and
// unscaled, and a copy sits exactly where get() puts it). Spare copies are
// inactive; a reused copy keeps its components' state from its last use
// (reset what matters in onEnable, or after get()). `prewarm` copies are
// made when the pool wakes; once the pool has made as many copies as are
// ever out at once, get() and release() allocate nothing.
//
// Copying a pool (as part of a template) copies its settings, not its
// copies. Its `source` reference is remapped like any other.
#pragma once
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/fx/instantiate.h"

namespace pb {

class ObjectPool : public ComponentOf<ObjectPool> {
 public:
  static const ClassInfo& info();
  ObjectPool() = default;
  ObjectPool(const ObjectPool& o) : ComponentOf<ObjectPool>(o), source(o.source), prewarm(o.prewarm) {}

  Ref<Object> source;  // the template
  int prewarm = 0;     // spare copies made when the pool wakes

  // Makes spare copies until `count` are spare.
  void warm(int count);
  // A spare copy (a new one when none is spare) placed at the world position
  // and rotation and activated; nullptr (one error line) when the source is
  // gone.
  Object* get(Vec3 position, Vec3 eulerAngles = {});
  // Deactivates a copy and keeps it for the next get(). An object that is not
  // one of this pool's copies out, is one error line and is left alone.
  void release(Object& copy);

  // Whether `copy` is one of this pool's copies, out or spare.
  bool owns(const Object& copy) const;
  int spareCount() const;
  // Copies made and still alive, out or spare.
  int size() const;

  void remap(const RefMap& m) { m.apply(source); }
  // Its copies show what the template does (platform/render/scene_art.h).
  void art(SceneArt& a) const;

 protected:
  void awake() override { warm(prewarm); }

 private:
  Object* make();
  std::vector<Ref<Object>> all_;    // every copy made
  std::vector<Ref<Object>> spare_;  // the inactive ones, last released last
};

}  // namespace pb
