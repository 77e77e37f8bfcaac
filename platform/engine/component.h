// Components: behaviour attached to a scene object.
//
// Lifecycle, driven by the engine (docs/engine.md has the full contract):
// awake once, at the object's first activation in a live scene; onEnable on
// every activation; start once, just before the first per-frame update;
// update every frame while active and enabled; onDisable on deactivation;
// onDestroy when the object (or the component alone) is destroyed. A component added at run time wakes
// and is enabled at once and starts with the next frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/life.h"
#include "platform/engine/routine.h"

namespace pb {

class Engine;
class Object;
class JsonWriter;
struct ClassInfo;

class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component& o) : Lifetime(o), enabled_(o.enabled_) {}
  virtual ~Component() = default;

  static const ClassInfo& info();
  virtual const ClassInfo& classInfo() const = 0;
  // A copy of this component with its configured fields (for templates);
  // nullptr for components that cannot be copied.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // Adds what `show` prints of this component (text, fill, sprite, ...).
  virtual void describe(JsonWriter&) const {}

  Object& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Whether start has run.
  bool started() const { return started_; }
  bool isActiveAndEnabled() const;
  // Removes this component alone from its object, at once: onDisable (if
  // enabled), then onDestroy (if woken) are its last calls; its routines
  // and delayed calls end and handles report it gone. Freed at the end of
  // the frame.
  void destroy();

  // Timed routines, started and stopped by name (see routine.h).
  void startRoutine(std::string name, Routine routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  // Calls fn once after `seconds` of game time (0: the next frame). Unlike
  // routines, delayed calls go on while the object is inactive; they end
  // with the component.
  void invoke(double seconds, std::function<void()> fn);

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class Engine;
  // Calls onEnable and notes the frame: start waits for the frame after.
  void enableNow();
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  int64_t enabledFrame_ = 0;
};

// Base for concrete components: ties the class to its ClassInfo and gives
// it a copy for templates. `Base` lets a component extend another one.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using BaseClass = Base;
  const ClassInfo& classInfo() const override { return T::info(); }
  std::unique_ptr<Component> clone() const override {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(*this));
    else return nullptr;
  }
};

}  // namespace pb
