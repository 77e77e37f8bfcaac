// Helpers of the engine suite: a component that writes every lifecycle call
// it receives to a journal (with hooks to act inside a call), and the test
// world writing a "#N" frame marker to the journal before each frame.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "tests/support/test_world.h"

namespace pb::test {

using Journal = std::vector<std::string>;
inline constexpr double kDt = 1.0 / 60;

class Probe : public ComponentOf<Probe> {
 public:
  using Hook = std::function<void(Probe&)>;
  Probe() = default;
  Probe(std::string label, Journal* journal, bool* freed = nullptr)
      : label(std::move(label)), journal(journal), freed(freed) {}
  ~Probe() override {
    if (freed) *freed = true;
    if (onFreed) onFreed(*this);
  }
  static const ClassInfo& info();

  std::string label;
  Journal* journal = nullptr;
  bool* freed = nullptr;
  Hook onAwake, onEnabled, onStart, onUpdate, onDisabled, onDestroyed;
  Hook onFreed;  // from the destructor: the memory is being released

  // Operations reachable by name.
  void ping() { note("ping"); }
  void count(int n) { note("count " + std::to_string(n)); }
  void flag(bool b) { note(b ? "flag true" : "flag false"); }
  void scale(float f) { note("scale " + std::to_string(f)); }

  void note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }

 protected:
  void awake() override { call("awake", onAwake); }
  void onEnable() override { call("enable", onEnabled); }
  void start() override { call("start", onStart); }
  void update() override { call("update", onUpdate); }
  void onDisable() override { call("disable", onDisabled); }
  void onDestroy() override { call("destroy", onDestroyed); }

 private:
  void call(const char* what, const Hook& hook) {
    note(what);
    if (hook) hook(*this);
  }
};

inline const ClassInfo& Probe::info() {
  static const ClassInfo k = ClassBuilder<Probe>("Probe")
                                 .op<&Probe::ping>("ping")
                                 .op<&Probe::count>("count")
                                 .op<&Probe::flag>("flag")
                                 .op<&Probe::scale>("scale");
  return k;
}

// A system that writes its tag (and what `detail` adds) on every tick.
struct Recorder : System {
  Recorder(Journal& journal, std::string tag, std::function<std::string(Engine&)> detail = {})
      : journal(journal), tag(std::move(tag)), detail(std::move(detail)) {}
  void tick(Engine& e) override { journal.push_back(detail ? tag + " " + detail(e) : tag); }
  Journal& journal;
  std::string tag;
  std::function<std::string(Engine&)> detail;
};

struct JournalOwner {
  Journal journal;
};

// The test world with a journal: frames write a "#N" marker before each one.
// The journal is in the first base so that it outlives the engine, whose
// teardown may still write to it.
struct World : JournalOwner, TestWorld {

  Probe& probe(Object& o, std::string label, bool* freed = nullptr) {
    return o.addComponent<Probe>(std::move(label), &journal, freed);
  }
  // Registers a scene; the first one registered is also loaded at once.
  void scene(std::string name, Engine::SceneBuilder build) {
    bool first = engine.sceneCount() == 0;
    engine.registerScene(name, std::move(build));
    if (first) engine.loadSceneNow(name);
  }
  void frames(int n, double dt = kDt) {
    for (int i = 0; i < n; ++i) {
      journal.push_back("#" + std::to_string(engine.frame() + 1));
      engine.step(dt);
    }
  }
  Journal take() { return std::exchange(journal, {}); }
  // Log lines with "level":"error" written since the last call.
  int takeErrors() {
    int n = errors();
    lines.clear();
    return n;
  }
};

}  // namespace pb::test
