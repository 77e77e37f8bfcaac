// A live engine on the headless devices with one scene, stepped at 60 fps,
// its error lines kept.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log_sink.h"
#include "platform/headless/headless_devices.h"

namespace pb::test {

struct ErrorLines : LogSink {
  std::vector<std::string> lines;
  void write(std::string_view text, bool error) override {
    if (error) lines.emplace_back(text);
  }
};

struct World {
  HeadlessDevices devices;
  ErrorLines errors;
  std::unique_ptr<Engine> engine;

  explicit World(std::function<void(Scene&)> build = {}, uint64_t seed = 7) {
    Services s = devices.services(nullptr);
    s.log = &errors;
    engine = std::make_unique<Engine>(s);
    engine->random().seed(seed);
    engine->registerScene("Test", [build](Scene& scene) {
      if (build) build(scene);
    });
    engine->loadSceneNow("Test");
  }
  Scene& scene() { return *engine->activeScene(); }
  void step(int frames = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) engine->step(dt);
  }
};

}  // namespace pb::test
