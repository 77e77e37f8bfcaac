/*
 * Runs the game frame by frame: step() advances the clock, then takes starts, posted calls,
 * updates, routines, freeing and a pending scene load in a set order. The code it calls may
 * destroy, move or add objects, so the walks go by index and test again after calls. Destroyed
 * objects are first only marked dead and their memory is released later by freeGarbage(). Routines
 * sit in one vector of slots that own their coroutine frames; an empty handle marks a finished
 * slot.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/log_sink.h"

namespace pb {

namespace detail {
// Stamps the wait with the current time and frame, which resumeDue() later compares with the
// clock. Without an engine in the promise both stamps are 0.
void beginWait(Routine::promise_type& p, WaitState::Kind kind, double seconds, std::function<bool()> cond) {
  p.wait.kind = kind;
  p.wait.seconds = seconds;
  p.wait.cond = std::move(cond);
  p.wait.since = p.engine ? p.engine->time() : 0;
  p.wait.frame = p.engine ? p.engine->frame() : 0;
}
}  // namespace detail

Engine::Engine(Services services)
    : services_(services), persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
  persistent_->live_ = true;
  // The trace gets the addresses of the clock fields, so they must stay in place as long as it is
  // used.
  trace_.setClock(&frame_, &time_);
  routines_.reserve(64);
  rootScratch_.reserve(64);
  posted_.reserve(8);
  postedRunning_.reserve(8);
}

Engine::~Engine() {
  // Tear down without running game code: mark everything dead first.
  for (auto& slot : routines_)
    if (slot.handle) slot.handle.destroy();
  // Coroutine frames are gone before the scenes, since their locals may refer to components.
  // Extensions go last, so they still exist while objects are destructed.
  routines_.clear();
  active_.reset();
  persistent_.reset();
  extensions_.clear();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  sceneTable_.emplace_back(std::move(name), std::move(builder));
}

// The first match wins: a second scene registered under the same name can be reached only by its
// position.
int Engine::sceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneTable_.size(); ++i)
    if (sceneTable_[i].first == name) return static_cast<int>(i);
  return -1;
}

bool Engine::hasScene(std::string_view name) const { return sceneIndex(name) >= 0; }

void Engine::loadScene(std::string_view name) {
  int i = sceneIndex(name);
  if (i < 0) {
    logError("no scene named \"" + std::string(name) + "\"");
    return;
  }
  loadScene(i);
}

// A bad position returns before pendingLoad_ is touched, so an earlier valid request stands. The
// value -1 means no request.
void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    logError("no scene at build position " + std::to_string(buildIndex));
    return;
  }
  // The last request of a frame wins; the one it replaces is not lost silently.
  if (pendingLoad_ >= 0)
    log("scene load \"" + sceneTable_[pendingLoad_].first + "\" superseded by \"" + sceneTable_[buildIndex].first +
        "\" in the same frame");
  pendingLoad_ = buildIndex;
}

// Frees the current scene before returning, so it must not be called from a component or routine
// of that scene.
void Engine::loadSceneNow(std::string_view name) {
  loadScene(name);
  performLoad();
}

void Engine::buildPersistent(const SceneBuilder& builder) {
  size_t before = persistent_->roots_.size();
  builder(*persistent_);
  // The new roots are listed before any of them wakes, because awake may add more roots and make
  // roots_ reallocate.
  std::vector<Object*> added;
  for (size_t i = before; i < persistent_->roots_.size(); ++i) added.push_back(persistent_->roots_[i].get());
  for (Object* r : added)
    if (r->alive() && r->activeSelf()) activate(*r);
}

// Unlike buildScene(), this leaves active_ and live_ alone and activates nothing; roots marked
// keepOnLoad_ stay in the detached scene.
std::unique_ptr<Scene> Engine::buildDetached(std::string_view name) {
  int index = sceneIndex(name);
  if (index < 0) return nullptr;
  auto scene = std::make_unique<Scene>(*this, sceneTable_[index].first, index);
  sceneTable_[index].second(*scene);
  return scene;
}

void Engine::buildScene(int index) {
  auto scene = std::make_unique<Scene>(*this, sceneTable_[index].first, index);
  Scene& s = *scene;
  // Installed before the builder runs, so code in the builder that asks for activeScene() gets the
  // new scene.
  active_ = std::move(scene);
  ++sceneLoads_;
  trace_.event("scene.load").field("name", s.name());
  sceneTable_[index].second(s);
  s.live_ = true;
  // Moving a root to the persistent scene changes roots_, so both loops use this copy. Moved roots
  // are still in it and wake in their original order.
  std::vector<Object*> roots;
  roots.reserve(s.roots_.size());
  for (auto& r : s.roots_) roots.push_back(r.get());
  // Objects the builder marked to survive loads move now, and wake with it.
  for (Object* r : roots)
    if (r->keepOnLoad_) r->dontDestroyOnLoad();
  for (Object* r : roots)
    if (r->alive() && r->activeSelf()) activate(*r);
}

void Engine::performLoad() {
  if (pendingLoad_ < 0) return;
  int index = pendingLoad_;
  // Cleared before any game code runs: a load requested by onDestroy or awake during this load is
  // kept for a later performLoad().
  pendingLoad_ = -1;
  if (active_) {
    for (int i = 0; i < active_->rootCount(); ++i) active_->root(i)->destroy();
    // Routines of the old scene die with it; free their frames now.
    freeGarbage();
    active_.reset();
  }
  buildScene(index);
}

template <class F>
void Engine::eachChild(Object& obj, F&& fn) {
  // With children A, B, C, if A leaves during its visit, index 0 now holds B and i stays 0;
  // otherwise i becomes 1. Children appended meanwhile are visited too, as the size is read again.
  for (size_t i = 0; i < obj.children_.size();) {
    Object* ch = obj.children_[i].get();
    fn(*ch);
    // A child that left during its visit: index i now holds the next one.
    if (i < obj.children_.size() && obj.children_[i].get() == ch) ++i;
  }
}

// Wakes parents before children. Each component gets awake and then onEnable before the next one
// wakes, so awake cannot count on later components having woken. Disabled components wake too, but
// are not enabled.
void Engine::activate(Object& obj) {
  if (!obj.alive()) return;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (!c->alive() || !obj.alive()) continue;
    if (!c->awoken_) {
      // Set before the call, so activating the object again from within awake does not wake it
      // twice.
      c->awoken_ = true;
      c->awake();
    }
    // Tested after awake, which may have destroyed or disabled the component or switched the
    // object off. enableCalled_ keeps onEnable and onDisable paired.
    if (c->alive() && c->enabled_ && !c->enableCalled_ && obj.activeInHierarchy()) c->enableNow();
  }
  eachChild(obj, [&](Object& ch) {
    if (ch.alive() && ch.activeSelf() && obj.activeInHierarchy()) activate(ch);
  });
}

// Leaves awoken_ and started_ set, so a later activation brings onEnable without a second awake or
// start.
void Engine::deactivate(Object& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (!c->alive()) continue;
    // false spares the delayed calls, which go on while the object is inactive.
    stopAllRoutines(*c, false);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->onDisable();
    }
  }
  eachChild(obj, [&](Object& ch) {
    if (ch.alive() && ch.activeSelf()) deactivate(ch);
  });
}

void Engine::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void Engine::step(double dt) {
  // The first frame runs at time 0. With time scale 2, two steps of 0.5 leave time_ at 1.0 and
  // unscaledTime_ at 0.5, while deltaTime_ is 1.0 in both.
  if (frame_ > 0) {
    time_ += dt * timeScale_;
    unscaledTime_ += dt;
  }
  ++frame_;
  unscaledDeltaTime_ = static_cast<float>(dt);
  deltaTime_ = static_cast<float>(dt * timeScale_);

  runSystems(Phase::Input);

  // Roots are visited from a snapshot: a root that moves to the surviving
  // objects during its start must not make the traversal skip its neighbour.
  auto eachRoot = [this](auto&& fn) {
    // Raw pointers are enough here, since objects destroyed during a pass are only marked dead and
    // freed after the updates. Roots added during a pass wait for the next one.
    rootScratch_.clear();
    for (Scene* s : {active_.get(), persistent_.get()})
      if (s)
        for (auto& r : s->roots_) rootScratch_.push_back(r.get());
    for (size_t i = 0; i < rootScratch_.size(); ++i) {
      Object* r = rootScratch_[i];
      if (r->alive() && r->activeSelf()) fn(*r);
    }
  };
  eachRoot([this](Object& r) { runStarts(r); });

  runSystems(Phase::Events);
  // The swap leaves posted_ empty, so an action that posts another one queues it for the next
  // frame and does not disturb this loop.
  postedRunning_.swap(posted_);
  for (auto& fn : postedRunning_) fn();
  postedRunning_.clear();

  eachRoot([this](Object& r) { runUpdates(r); });
  resumeRoutines();
  runSystems(Phase::Late);
  if (garbage_) freeGarbage();
  // Runs after freeing and before Render, so a newly loaded scene is drawn in the frame that loads
  // it, before its components have started.
  performLoad();
  runSystems(Phase::Render);
}

void Engine::runStarts(Object& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    // Enabled during this frame's starts (by an earlier start): next frame.
    if (c->alive() && c->enableCalled_ && !c->started_ && c->enabledFrame_ < frame_ && obj.activeInHierarchy()) {
      // A component enabled during frame 5 has enabledFrame_ 5 and gets start in frame 6. The flag
      // also opens the way for runUpdates().
      c->started_ = true;
      c->start();
    }
  }
  eachChild(obj, [&](Object& ch) {
    if (ch.alive() && ch.activeSelf() && obj.activeInHierarchy()) runStarts(ch);
  });
}

// Skips components that have not started. Activity is tested before each call, so an update that
// switches the object off also stops its remaining components and children.
void Engine::runUpdates(Object& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (c->alive() && c->enableCalled_ && c->started_ && obj.activeInHierarchy()) c->update();
  }
  eachChild(obj, [&](Object& ch) {
    if (ch.alive() && ch.activeSelf() && obj.activeInHierarchy()) runUpdates(ch);
  });
}

void Engine::startRoutine(Component& owner, std::string name, Routine routine, bool survivesDisable) {
  // release() hands over the coroutine frame, so from here each path must either store the handle
  // or destroy it.
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.alive() || (!survivesDisable && !owner.object().activeInHierarchy())) {
    logError("routine " + name + " not started: its object is inactive or destroyed");
    h.destroy();
    return;
  }
  // Must precede resume(), because the first wait reads the engine's time and frame. resume() then
  // runs the routine up to that wait before this method returns.
  h.promise().engine = this;
  routines_.push_back({&owner, owner.lifeToken(), std::move(name), h, survivesDisable, false, false});
  resume(routines_.size() - 1);
}

void Engine::resume(size_t i) {
  // A coroutine must not be destroyed while it runs. With this flag set, a routine that stops
  // itself or destroys its owner is only marked stopped, and its frame is freed below once it has
  // suspended.
  routines_[i].running = true;
  Routine::Handle h = routines_[i].handle;
  h.resume();
  // The vector may have grown while the routine ran: index again.
  RoutineSlot& slot = routines_[i];
  slot.running = false;
  if (h.done() || slot.stopped) {
    h.destroy();
    slot.handle = {};
  }
}

// Names need not be unique: each matching routine of the owner ends. Delayed calls are left alone,
// whatever their name.
void Engine::stopRoutines(const Component& owner, std::string_view name) {
  for (auto& slot : routines_) {
    if (!slot.handle || slot.owner != &owner || slot.survivesDisable || slot.name != name) continue;
    if (slot.running) {
      slot.stopped = true;
    } else {
      slot.handle.destroy();
      slot.handle = {};
    }
  }
}

void Engine::stopAllRoutines(const Component& owner, bool includeDelayedCalls) {
  for (auto& slot : routines_) {
    if (!slot.handle || slot.owner != &owner) continue;
    if (slot.survivesDisable && !includeDelayedCalls) continue;
    if (slot.running) {
      slot.stopped = true;
    } else {
      slot.handle.destroy();
      slot.handle = {};
    }
  }
}

// Timed routines first, then those waiting on a condition: a condition
// sees what this frame's timed routines did (a bar they filled), whatever
// order the routines were started in.
void Engine::resumeRoutines() {
  const size_t count = routines_.size();  // routines started during this step wait for the next frame
  resumeDue(count, false);
  // A routine resumed in the first pass that now waits on a condition is not tested here, since
  // its wait carries this frame's number.
  resumeDue(count, true);
  // Empty slots stay until both passes are over, because resume() and resumeDue() address slots by
  // index.
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Engine::resumeDue(size_t count, bool conditions) {
  // Summed frame times can fall just short: ten steps of 0.1 give 0.9999999999999999, which must
  // still end a wait of 1 second.
  constexpr double kEpsilon = 1e-9;
  for (size_t i = 0; i < count; ++i) {
    RoutineSlot& slot = routines_[i];
    if (!slot.handle || slot.running) continue;
    // Asks the shared life token, as the owner itself may already be freed.
    if (!slot.ownerLife->alive) {
      slot.handle.destroy();
      slot.handle = {};
      continue;
    }
    // The wait lies in the coroutine frame, not in the vector, so this reference survives growth
    // of routines_.
    const WaitState& w = slot.handle.promise().wait;
    if (frame_ <= w.frame || (w.kind == WaitState::Kind::Until) != conditions) continue;
    bool due = false;
    switch (w.kind) {
      case WaitState::Kind::None:
      case WaitState::Kind::NextFrame: due = true; break;
      // Uses scaled time: at time scale 0 these waits stand still, while next-frame waits go on.
      case WaitState::Kind::Seconds: due = time_ - w.since + kEpsilon >= w.seconds; break;
      case WaitState::Kind::Until: {
        // The condition is game code and may end this very routine (destroy,
        // deactivate, stop by name): while it runs the slot counts as running,
        // so ending it only flags it; the vector may grow, so index again.
        slot.running = true;
        due = !w.cond || w.cond();
        RoutineSlot& after = routines_[i];
        after.running = false;
        if (after.stopped) {
          after.handle.destroy();
          after.handle = {};
          continue;
        }
        break;
      }
    }
    if (due) resume(i);
  }
}

void Engine::freeGarbage() {
  // Cleared first, so anything destroyed while memory is being released raises it again for the
  // next frame.
  garbage_ = false;
  for (auto& slot : routines_) {
    if (slot.handle && !slot.ownerLife->alive && !slot.running) {
      slot.handle.destroy();
      slot.handle = {};
    }
  }
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    std::erase_if(s->roots_, [](auto& r) { return !r->alive(); });
    for (auto& r : s->roots_) r->releaseDead();
  }
}

void Engine::runSystems(Phase phase) {
  // Systems tick in the order they were added. One added to this phase during a tick joins the
  // same pass.
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase && systems_[i].system) systems_[i].system->tick(*this);
  std::erase_if(systems_, [](const SystemSlot& s) { return !s.system; });
}

// The pointer is not owned: a system must be removed before it is deleted.
void Engine::addSystem(Phase phase, System* system) { systems_.push_back({phase, system}); }

void Engine::removeSystem(System* system) {
  // Only cleared here: a system may leave during a tick, and the pass over
  // the systems must not skip the next one. runSystems drops cleared slots.
  for (auto& s : systems_)
    if (s.system == system) s.system = nullptr;
}

void Engine::log(std::string_view text) {
  trace_.event("log").field("text", text);
  if (services_.log) services_.log->write(text, false);
}

void Engine::logEveryFrame(std::string_view text) {
  trace_.event("log").field("text", text);
  if (services_.log) services_.log->writeEveryFrame(text);
}

void Engine::logError(std::string_view text) {
  trace_.event("log").field("text", text).field("level", "error");
  if (services_.log) services_.log->write(text, true);
}

namespace {
// Depth first, parent before children. An inactive object cuts off its whole subtree, which is how
// a search from the roots finds only objects active in the hierarchy.
Object* findIn(Object& o, std::string_view name) {
  if (!o.alive() || !o.activeSelf()) return nullptr;
  if (o.name() == name) return &o;
  for (int i = 0; i < o.childCount(); ++i)
    if (Object* f = findIn(*o.child(i), name)) return f;
  return nullptr;
}
Component* findCompIn(Object& o, const ClassInfo& type) {
  if (!o.alive() || !o.activeSelf()) return nullptr;
  if (Component* c = o.getComponent(type)) return c;
  for (int i = 0; i < o.childCount(); ++i)
    if (Component* c = findCompIn(*o.child(i), type)) return c;
  return nullptr;
}
// False means stop the whole walk. A dead object returns true, so its subtree is skipped but its
// siblings are still visited.
bool visit(Object& o, const std::function<bool(Object&)>& fn) {
  if (!o.alive()) return true;
  if (!fn(o)) return false;
  for (int i = 0; i < o.childCount(); ++i)
    if (!visit(*o.child(i), fn)) return false;
  return true;
}
}  // namespace

Object* Engine::find(std::string_view name) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    for (int i = 0; i < s->rootCount(); ++i)
      if (Object* f = findIn(*s->root(i), name)) return f;
  }
  return nullptr;
}

Component* Engine::findComponent(const ClassInfo& type) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    for (int i = 0; i < s->rootCount(); ++i)
      if (Component* c = findCompIn(*s->root(i), type)) return c;
  }
  return nullptr;
}

void Engine::forEachObject(const std::function<bool(Object&)>& fn) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    for (int i = 0; i < s->rootCount(); ++i)
      if (!visit(*s->root(i), fn)) return;
  }
}

// The reference stays valid when roots_ grows, since the vector holds pointers to the objects.
Object& Scene::createObject(std::string name) {
  roots_.push_back(std::make_unique<Object>(engine_, this, std::move(name)));
  return *roots_.back();
}

}  // namespace pb
