// The test world with the app's clips and sprites registered and its
// classes' statics reset, for component tests on hand-built scenes.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/sprites.h"
#include "platform/render/sprite.h"
#include "scenes/app.h"
#include "tests/support/test_world.h"

namespace pb::test {

class EngineFixture : public ::testing::Test, public TestWorld {
 protected:
  EngineFixture() {
    appClasses().resetStatics();
    clips(engine).add("click", 0.1f);
    clips(engine).add("select", 0.4f);
    for (const char* n : {"shake_0", "shake_1", "shake_2", "shake_3", "shake_4"}) clips(engine).add(n, 0.3f);
    for (const SpriteInfo& s : spriteTable()) sprites(engine).add(s.name, {s.width, s.height}, s.file ? s.file : "");
  }
  // Registers `build` as scene `name` (build order follows the calls).
  void scene(const std::string& name, std::function<void(Scene&)> build) { engine.registerScene(name, std::move(build)); }
};

}  // namespace pb::test
