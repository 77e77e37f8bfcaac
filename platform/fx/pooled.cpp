/*
 * Keeps one object pool for each pair of template and scene in an engine extension, and takes
 * copies from it. Despawning does not use that lookup: a copy counts as pooled when its parent
 * holds a pool that owns it, so one moved to another parent is destroyed instead.
 */
#include "platform/fx/pooled.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/fx/object_pool.h"

namespace pb {

namespace {

// The pools made so far, by template and scene.
class TemplatePools : public Extension {
 public:
  explicit TemplatePools(Engine&) {}
  ObjectPool& of(const Object& source, Scene& scene) {
    for (const Entry& e : pools_)
      if (e.source == &source && e.scene == &scene)
        if (ObjectPool* p = e.pool.get()) return *p;
    // A matching entry whose pool has died falls through to here, so a new pool replaces it. Dead
    // entries are dropped only when a pool is about to be made.
    std::erase_if(pools_, [](const Entry& e) { return !e.pool.alive(); });
    Object& holder = scene.createObject("Pool " + source.name());
    auto& pool = holder.addComponent<ObjectPool>();
    pool.source = Ref<Object>(const_cast<Object*>(&source));
    pools_.push_back({&source, &scene, Ref<ObjectPool>(&pool)});
    return pool;
  }

 private:
  struct Entry {
    const Object* source;
    const Scene* scene;
    Ref<ObjectPool> pool;
  };
  std::vector<Entry> pools_;
};

}  // namespace

ObjectPool& poolOf(const Object& templateRoot, Scene& scene) {
  return scene.engine().ext<TemplatePools>().of(templateRoot, scene);
}

Object* spawn(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles) {
  return poolOf(templateRoot, scene).get(position, eulerAngles);
}

void prewarm(const Object& templateRoot, Scene& scene, int count) { poolOf(templateRoot, scene).warm(count); }

void despawn(Object& copy) {
  if (Object* holder = copy.parent())
    if (auto* pool = holder->getComponent<ObjectPool>(); pool && pool->owns(copy)) {
      // An owned copy that is inactive is neither released nor destroyed.
      if (copy.activeSelf()) pool->release(copy);
      return;
    }
  copy.destroy();
}

}  // namespace pb
