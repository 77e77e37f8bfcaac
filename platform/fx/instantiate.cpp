#include "platform/fx/instantiate.h"

namespace pb {

namespace {

// Copies the contents of `src` (transform, components, children) into the
// empty object `dst`, noting every pair in the map. `skip` is the copy's own
// root, when it was put inside the source tree: it is not copied into itself.
void copyInto(const Object& src, Object& dst, RefMap& map, const Object* skip) {
  Engine& engine = src.engine();
  map.add(&src, &dst);
  dst.setLocalPosition(src.localPosition());
  dst.setLocalEulerAngles(src.localEulerAngles());
  dst.setLocalScale(src.localScale());
  for (int i = 0; i < src.componentCount(); ++i) {
    const Component* c = src.component(i);
    if (!c->alive()) continue;
    std::unique_ptr<Component> copy = c->clone();
    if (!copy) {
      engine.logError("component " + c->classInfo().name + " of " + src.path() +
                      " cannot be copied; the copy goes without it");
      continue;
    }
    map.add(c, &dst.addComponent(std::move(copy)));
  }
  const int children = src.childCount();
  for (int i = 0; i < children; ++i) {
    const Object* s = src.child(i);
    if (!s->alive() || s == skip) continue;
    Object& d = dst.createChild(s->name());
    d.setActive(s->activeSelf());  // the copy's root is inactive: nothing wakes yet
    copyInto(*s, d, map, skip);
  }
}

// Each copied component's references, through the hook of its class or
// the nearest base class that has one.
void remapAll(const Object& dst, const RefMap& map) {
  for (int i = 0; i < dst.componentCount(); ++i) {
    Component* c = dst.component(i);
    for (const ClassInfo* k = &c->classInfo(); k; k = k->base)
      if (k->remap) {
        k->remap(*c, map);
        break;
      }
  }
  for (int i = 0; i < dst.childCount(); ++i) remapAll(*dst.child(i), map);
}

Object& copyTree(const Object& src, Scene& scene, Vec3 position, Vec3 euler, Object* parent, bool activate) {
  if (parent && !parent->alive()) {
    src.engine().logError("instantiate " + src.name() + ": the parent is destroyed; made a root of the scene");
    parent = nullptr;
  }
  Object& root = parent ? parent->createChild(src.name()) : scene.createObject(src.name());
  root.setActive(false);  // components stay asleep while the tree is built
  RefMap map;
  copyInto(src, root, map, &root);
  remapAll(root, map);
  root.setPosition(position);
  root.setEulerAngles(euler);
  if (activate) root.setActive(src.activeSelf());
  return root;
}

}  // namespace

Object* RefMap::copyOf(const Object* source) const {
  for (auto& [s, c] : objects_)
    if (s == source) return c;
  return nullptr;
}

Component* RefMap::copyOf(const Component* source) const {
  for (auto& [s, c] : components_)
    if (s == source) return c;
  return nullptr;
}

Object& instantiate(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles, Object* parent) {
  return copyTree(templateRoot, scene, position, eulerAngles, parent, true);
}

Object& instantiateInactive(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles, Object* parent) {
  return copyTree(templateRoot, scene, position, eulerAngles, parent, false);
}

Object& Templates::create(std::string name) {
  for (auto& r : roots_)
    if (r->name() == name) {
      r = std::make_unique<Object>(engine_, nullptr, std::move(name));
      return *r;
    }
  roots_.push_back(std::make_unique<Object>(engine_, nullptr, std::move(name)));
  return *roots_.back();
}

Object* Templates::find(std::string_view name) const {
  for (auto& r : roots_)
    if (r->alive() && r->name() == name) return r.get();
  engine_.logError("no template named \"" + std::string(name) + "\"");
  return nullptr;
}

}  // namespace pb
