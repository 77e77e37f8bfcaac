// The engine: scenes, the frame loop, time, routines, delayed calls,
// systems (tweens, animators, particles, physics, UI events, drawing) and
// per-engine extensions. One engine per app run; all on the main thread.
//
// Frame order, fixed (docs/engine.md):
//   1. time advances            5. per-frame updates (hierarchy order)
//   2. Input systems sample     6. routines and delayed calls that are due
//   3. pending starts           7. Late systems (tweens, animators, fx)
//   4. Events systems, posted   8. destroyed objects freed
//      actions (UI events)      9. pending scene load
//                              10. Render systems (the draw list)
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/engine/trace.h"

namespace pb {

enum class Phase { Input, Events, Late, Render };

class System {
 public:
  virtual ~System() = default;
  virtual void tick(Engine& engine) = 0;
};

// Per-engine singletons of the modules above the core (the tween runner, the
// UI event system, the preference facade, ...), created on first use.
class Extension {
 public:
  virtual ~Extension() = default;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(Services services = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Scenes. Build positions follow registration order, from 0.
  void registerScene(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(sceneTable_.size()); }
  // The name of the scene at a build position ("" outside them).
  std::string_view sceneName(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < sceneCount() ? std::string_view(sceneTable_[buildIndex].first) : "";
  }
  bool hasScene(std::string_view name) const;
  // Requests a load; carried out at the end of the current frame. An unknown
  // name or position is logged as an error and ignored. Of several requests
  // in one frame the last wins; each one it replaces is logged (one line).
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Loads at once (boot, before the first frame).
  void loadSceneNow(std::string_view name);
  // Builds objects straight into the objects that survive scene loads and
  // activates them (the app's services when booting into a mode scene).
  void buildPersistent(const SceneBuilder& builder);
  // Builds scene `name` as a load would, into a scene of its own that is
  // not loaded: nothing in it wakes or can be found, nothing is traced, and
  // it goes with the pointer (what the scene will show, read ahead of its
  // load). Null for an unknown name.
  std::unique_ptr<Scene> buildDetached(std::string_view name);
  Scene* activeScene() const { return active_.get(); }
  // Scenes loaded so far (a load of the same scene counts again).
  int sceneLoads() const { return sceneLoads_; }
  Scene& persistentScene() { return *persistent_; }

  // Runs one frame of `dt` seconds (unscaled).
  void step(double dt);
  // Runs fn in the Events phase of the next frame, as a UI handler would.
  void post(std::function<void()> fn);

  // Time.
  int64_t frame() const { return frame_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  Random& random() { return random_; }
  Trace& trace() { return trace_; }
  const Services& services() const { return services_; }

  // The debug log: one trace event per line; errors carry "level":"error".
  void log(std::string_view text);
  void logError(std::string_view text);
  // A debug-log line that repeats every frame: traced as log() is; the
  // backend's sink decides whether it also prints it (LogSink).
  void logEveryFrame(std::string_view text);

  // Finding. Only objects active in hierarchy are found, in hierarchy order:
  // the current scene first, then the objects that survive scene loads.
  Object* find(std::string_view name) const;
  Component* findComponent(const ClassInfo& type) const;
  template <class T>
  T* findComponent() const {
    return static_cast<T*>(findComponent(T::info()));
  }
  // Visits every live object, active or not, in hierarchy order; stops when
  // fn returns false.
  void forEachObject(const std::function<bool(Object&)>& fn) const;

  // Systems and extensions.
  void addSystem(Phase phase, System* system);
  void removeSystem(System* system);
  template <class T>
  T& ext() {
    const void* key = typeKey<T>();
    for (auto& e : extensions_)
      if (e.key == key) return static_cast<T&>(*e.ptr);
    extensions_.push_back({key, std::make_unique<T>(*this)});
    return static_cast<T&>(*extensions_.back().ptr);
  }

  // Used by components and objects.
  void startRoutine(Component& owner, std::string name, Routine routine, bool survivesDisable = false);
  void stopRoutines(const Component& owner, std::string_view name);
  void stopAllRoutines(const Component& owner, bool includeDelayedCalls);
  void activate(Object& obj);    // wake and enable a subtree that became active
  void deactivate(Object& obj);  // disable a subtree that became inactive
  void noteDestroyed() { garbage_ = true; }

 private:
  template <class T>
  static const void* typeKey() {
    static const char k = 0;
    return &k;
  }
  struct RoutineSlot {
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    std::string name;
    Routine::Handle handle;
    bool survivesDisable = false;
    bool running = false;
    bool stopped = false;
  };
  struct SystemSlot {
    Phase phase;
    System* system;
  };
  struct ExtSlot {
    const void* key;
    std::unique_ptr<Extension> ptr;
  };

  void runSystems(Phase phase);
  // Visits obj's children in order; a child that leaves obj during its visit
  // (moved to the surviving objects, re-parented) does not make the next one
  // skip its turn.
  template <class F>
  static void eachChild(Object& obj, F&& fn);
  void runStarts(Object& obj);
  void runUpdates(Object& obj);
  void resumeRoutines();
  // One pass over the first `count` routines: those waiting on a condition, or the others.
  void resumeDue(size_t count, bool conditions);
  void resume(size_t slot);
  void freeGarbage();
  void performLoad();
  void buildScene(int index);
  int sceneIndex(std::string_view name) const;

  Services services_;
  Trace trace_;
  Random random_;
  std::vector<std::pair<std::string, SceneBuilder>> sceneTable_;
  std::unique_ptr<Scene> active_;
  int sceneLoads_ = 0;
  std::unique_ptr<Scene> persistent_;
  int pendingLoad_ = -1;
  int64_t frame_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  bool garbage_ = false;
  std::vector<RoutineSlot> routines_;
  std::vector<SystemSlot> systems_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> postedRunning_;
  std::vector<ExtSlot> extensions_;
  std::vector<Object*> rootScratch_;
};

}  // namespace pb
