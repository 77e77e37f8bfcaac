// A small engine with headless devices and a captured trace, for component
// tests on hand-built scenes.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/sprites.h"
#include "platform/render/sprite.h"
#include "platform/headless/headless_devices.h"
#include "scenes/app.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : engine(devices.services(&store)) {
    appClasses().resetStatics();
    devices.audio.setClock(&engine);
    engine.trace().setSink([this](std::string_view l) { lines.push_back(parseLine(l)); });
    clips(engine).add("click", 0.1f);
    clips(engine).add("select", 0.4f);
    for (const char* n : {"shake_0", "shake_1", "shake_2", "shake_3", "shake_4"}) clips(engine).add(n, 0.3f);
    for (const SpriteInfo& s : spriteTable()) sprites(engine).add(s.name, {s.width, s.height}, s.file ? s.file : "");
  }
  // Registers `build` as scene `name` (build order follows the calls).
  void scene(const std::string& name, std::function<void(Scene&)> build) { engine.registerScene(name, std::move(build)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
  }
  std::vector<Line> events(std::string_view ev) const {
    std::vector<Line> out;
    for (auto& l : lines)
      if (l.ev() == ev) out.push_back(l);
    return out;
  }
  int errors() const {
    int n = 0;
    for (auto& l : lines) n += l.ev() == "log" && l.str("level") == "error";
    return n;
  }

  MemoryStore store;
  HeadlessDevices devices;
  Engine engine;
  std::vector<Line> lines;
};

}  // namespace pb::test
