// A small stage for tween tests: the test world with one scene holding a
// free object, a child under a moved, scaled and turned parent, and a
// receiver of completion messages; stepped at 60 frames per second.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "tests/support/test_world.h"

namespace pb::tweentest {

// Answers "OnDone" by counting into a shared counter (readable after the
// component is gone).
class Listener : public ComponentOf<Listener> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Listener>("Listener").op<&Listener::onDone>("OnDone");
    return k;
  }
  explicit Listener(int* calls = nullptr) : calls_(calls) {}
  void onDone() { ++*calls_; }

 private:
  int* calls_;
};

// Answers another name only.
class Bystander : public ComponentOf<Bystander> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Bystander>("Bystander").op<&Bystander::onOther>("OnOther");
    return k;
  }
  explicit Bystander(int* calls = nullptr) : calls_(calls) {}
  void onOther() { ++*calls_; }

 private:
  int* calls_;
};

inline constexpr double kFrame = test::TestWorld::kFrame;

struct Stage : test::TestWorld {
  int listenerCalls = 0;   // both Listeners of the receiver
  int bystanderCalls = 0;

  Stage() {
    engine.registerScene("Stage", [this](Scene& s) {
      s.createObject("Mover");
      Object& parent = s.createObject("Parent");
      parent.setLocalPosition({10, 0, 0});
      parent.setLocalScale({2, 2, 2});
      parent.setLocalEulerAngles({0, 0, 30});
      parent.createChild("Child");
      Object& r = s.createObject("Receiver");
      r.addComponent<Listener>(&listenerCalls);
      r.addComponent<Bystander>(&bystanderCalls);
      r.addComponent<Listener>(&listenerCalls);
    });
    engine.loadSceneNow("Stage");
  }

  Object& mover() { return *engine.find("Mover"); }
  Object& child() { return *engine.find("Child"); }
  Object& receiver() { return *engine.find("Receiver"); }
  Tweens& tw() { return tweens(engine); }
  void run(int n) { frames(n); }
};

inline void expectNear(Vec3 got, Vec3 want, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what << " (x)";
  EXPECT_NEAR(got.y, want.y, tolerance) << what << " (y)";
  EXPECT_NEAR(got.z, want.z, tolerance) << what << " (z)";
}

}  // namespace pb::tweentest
