// A scene: a named set of root objects, built by a scene builder. Scenes are
// registered with the engine by name in build order; loading one replaces
// the current scene, except objects marked to survive scene loads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace pb {

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex) : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  Object& createObject(std::string name);
  int rootCount() const { return static_cast<int>(roots_.size()); }
  Object* root(int i) const { return i >= 0 && i < rootCount() ? roots_[i].get() : nullptr; }
  // Live: the scene has been activated (objects wake as they are created).
  bool live() const { return live_; }

 private:
  friend class Engine;
  friend class Object;
  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace pb
