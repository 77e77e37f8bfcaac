/*
 * Hands out copies of a template and takes them back, making a new one only when no living spare
 * is left. One list refers to the copies made, the other to those waiting inactive; a copy that is
 * out is in the first list only. Both hold references that can go dead when a copy is destroyed
 * elsewhere, so lookups and counts check for that.
 */
#include "platform/fx/object_pool.h"

#include <algorithm>

#include "platform/render/scene_art.h"

namespace pb {

void ObjectPool::art(SceneArt& a) const { a.tree(source.get()); }

PB_CLASS(ObjectPool) {
  return b.PB_FIELDS(source).field(
      "spare", [](const Component& c) { return Value(static_cast<const ObjectPool&>(c).spareCount()); });
}

Object* ObjectPool::make() {
  const Object* src = source.get();
  if (!src) {
    engine().logError("object pool on " + object().path() + " has no source template");
    return nullptr;
  }
  if (!object().scene()) {
    engine().logError("object pool on " + object().path() + " is outside every scene (a template); no copies made");
    return nullptr;
  }
  auto dead = [](const Ref<Object>& r) { return !r.alive(); };
  // Dead references are pruned only here, before the list can grow, so destroyed copies do not
  // pile up.
  std::erase_if(all_, dead);
  std::erase_if(spare_, dead);
  Object& copy = instantiateInactive(*src, *object().scene(), object().position(), object().eulerAngles(), &object());
  all_.emplace_back(&copy);
  // Room for every copy to be spare at once: release() never allocates.
  if (spare_.capacity() < all_.size()) spare_.reserve(all_.capacity());
  return &copy;
}

void ObjectPool::warm(int count) {
  while (spareCount() < count) {
    Object* o = make();
    // A failed make() adds no spare, so without this return the loop would never end.
    if (!o) return;
    spare_.emplace_back(o);
  }
}

Object* ObjectPool::get(Vec3 position, Vec3 eulerAngles) {
  Object* o = nullptr;
  while (!spare_.empty() && !o) {
    o = spare_.back().get();  // a copy destroyed meanwhile is dropped
    spare_.pop_back();
  }
  if (!o && !(o = make())) return nullptr;
  // Placed while still inactive, so the copy's onEnable already sees its new position and
  // rotation.
  o->setPosition(position);
  o->setEulerAngles(eulerAngles);
  o->setActive(true);
  return o;
}

bool ObjectPool::owns(const Object& copy) const {
  return std::any_of(all_.begin(), all_.end(), [&](const Ref<Object>& r) { return r.get() == &copy; });
}

void ObjectPool::release(Object& copy) {
  bool ours = owns(copy);
  // owns() is also true for spare copies; this second search stops one copy from entering the
  // spare list twice and being handed to two callers.
  bool spare = std::any_of(spare_.begin(), spare_.end(), [&](const Ref<Object>& r) { return r.get() == &copy; });
  if (!ours || spare) {
    engine().logError("object pool on " + object().path() + ": " + copy.name() +
                      (ours ? " is released twice" : " is not one of its copies"));
    return;
  }
  copy.setActive(false);
  spare_.emplace_back(&copy);
}

int ObjectPool::spareCount() const {
  return static_cast<int>(std::count_if(spare_.begin(), spare_.end(), [](const Ref<Object>& r) { return r.alive(); }));
}

int ObjectPool::size() const {
  return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const Ref<Object>& r) { return r.alive(); }));
}

}  // namespace pb
