// Copies of object trees: templates, instantiate() and the reference map.
//
// Templates. A template is an object tree outside every scene, owned by the
// Templates extension: its components never wake, run or draw, it is never
// found, and it outlives scene loads. Scene builders make their templates
// with `templates(engine).create("Shell")` (a template of the same name is
// replaced, so a scene that is built again rebuilds its templates).
// Any object can also be copied, a live one included: the copy takes its
// components' current field values.
//
// instantiate() deep-copies a tree: names, active flags, local transforms,
// children in order, and every component through Component::clone() (a
// component that cannot be copied is left out, with one error line). The
// copy is independent of its source. The root goes under `parent` when given
// (in the parent's scene), else it is a root of `scene`; it is placed at the
// world position and rotation given, keeps the source's scale, and wakes
// (if active) only once the whole tree is copied and its references fixed.
//
// References. A copied Ref that pointed into the source tree should point
// into the copy. A component that holds such references implements
//   void remap(const RefMap& m) { m.apply(muzzle); m.apply(shellPool); }
// which its class table picks up by itself; instantiate() calls it on each
// copy (the hook of the nearest class in the ClassInfo chain). Components without a hook keep their references as
// they were copied; references to objects outside the source tree are kept.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace pb {

class RefMap {
 public:
  // The copy of `source`; nullptr when source is outside the copied tree.
  Object* copyOf(const Object* source) const;
  Component* copyOf(const Component* source) const;

  // Points r at the copy of its target when the target is in the copied tree.
  template <class T>
  void apply(Ref<T>& r) const {
    T* target = r.get();
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      if (Object* c = copyOf(static_cast<const Object*>(target))) r = Ref<T>(static_cast<T*>(c));
    } else {
      if (Component* c = copyOf(static_cast<const Component*>(target))) r = Ref<T>(static_cast<T*>(c));
    }
  }

  void add(const Object* source, Object* copy) { objects_.emplace_back(source, copy); }
  void add(const Component* source, Component* copy) { components_.emplace_back(source, copy); }

 private:
  std::vector<std::pair<const Object*, Object*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

Object& instantiate(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles,
                    Object* parent = nullptr);
// The same, left inactive whatever the source's flag (an object pool's
// spare copies: they wake at their first activation).
Object& instantiateInactive(const Object& templateRoot, Scene& scene, Vec3 position, Vec3 eulerAngles,
                            Object* parent = nullptr);

class Templates : public Extension {
 public:
  explicit Templates(Engine& e) : engine_(e) {}
  // A new, empty template root (replacing a template of the same name).
  Object& create(std::string name);
  // The template of that name; nullptr (and one error line) when there is none.
  Object* find(std::string_view name) const;

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<Object>> roots_;
};

inline Templates& templates(Engine& e) { return e.ext<Templates>(); }

}  // namespace pb
