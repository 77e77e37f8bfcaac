// The test world with one scene of the test's own, loaded at once, and the
// engine's random numbers seeded.
#pragma once
#include <functional>

#include "tests/support/test_world.h"

namespace pb::test {

struct World : TestWorld {
  explicit World(std::function<void(Scene&)> build = {}, uint64_t seed = 7) {
    engine.random().seed(seed);
    engine.registerScene("Test", [build](Scene& scene) {
      if (build) build(scene);
    });
    engine.loadSceneNow("Test");
  }
  Scene& scene() { return *engine.activeScene(); }
  void step(int n = 1, double dt = kFrame) { frames(n, dt); }
};

}  // namespace pb::test
