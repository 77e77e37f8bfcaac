// Scene objects: a name, an active flag, a transform, ordered children and
// components. Active in hierarchy = the object's own flag and every
// ancestor's. The world transform composes position, scale and the rotation
// about z (the screen normal) through the parent chain; rotations about x and
// y are kept and added, but do not move children.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/life.h"
#include "platform/engine/math.h"
#include "platform/engine/value.h"

namespace pb {

class Engine;
class Scene;

class Object : public Lifetime {
 public:
  Object(Engine& engine, Scene* scene, std::string name);
  ~Object();

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Names joined by '/' from the scene root.
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  // World transform.
  Vec3 position() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setEulerAngles(Vec3 world);
  // Maps a point from this object's local space to world space and back.
  Vec3 localToWorld(Vec3 p) const;
  Vec3 worldToLocal(Vec3 p) const;

  // Hierarchy.
  Object* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index i; nullptr (and one error line in the log) when the
  // index is outside the children.
  Object* child(int i) const;
  int siblingIndex() const;
  Object& createChild(std::string name);
  // Moves this object under `parent` (nullptr: a root of its scene), as the
  // last child. keepWorld keeps the world position, rotation and scale.
  void setParent(Object* parent, bool keepWorld = false);
  Object* findChild(std::string_view name) const;

  // Components.
  template <class T, class... A>
  T& addComponent(A&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  Component& addComponent(std::unique_ptr<Component> c);
  template <class T>
  T* getComponent() const {
    return static_cast<T*>(getComponent(T::info()));
  }
  Component* getComponent(const struct ClassInfo& type) const;
  template <class T>
  T* getComponentInChildren() const {
    return static_cast<T*>(getComponentInChildren(T::info()));
  }
  Component* getComponentInChildren(const struct ClassInfo& type) const;
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* component(int i) const;

  // Calls the operation `op` on every live component that answers to it;
  // returns how many did.
  int sendMessage(std::string_view op, const Arg& arg = {});

  // Destroyed at once (handles report it, it receives no more calls), freed
  // at the end of the frame.
  void destroy();
  // Keeps this object (moved to the root of the surviving objects) when the
  // next scene loads. Called by a scene builder, the move waits until the
  // scene goes live, so the object wakes with it.
  void dontDestroyOnLoad();

  Engine& engine() const { return engine_; }
  Scene* scene() const { return scene_; }

 private:
  friend class Engine;
  friend class Scene;
  void setScene(Scene* s);
  void releaseDead();

  Engine& engine_;
  Scene* scene_;
  Object* parent_ = nullptr;
  std::string name_;
  bool activeSelf_ = true;
  bool destroying_ = false;  // inside destroy(): a second call from a callback is a no-op
  bool keepOnLoad_ = false;  // marked by its scene's builder: moves when the scene goes live
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pb
