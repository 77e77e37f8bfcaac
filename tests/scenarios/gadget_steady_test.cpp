// Nothing is allocated per frame while a gadget is held: the real app's
// screens, a finger on the press area, once warmed up (the bar full, the
// particles at their steady count, the flash strobing, the vibration asked
// for every frame); the trace is off (writing trace lines is its own cost).
#include <gtest/gtest.h>

#include "platform/headless/alloc_count.h"
#include "scenes/app.h"
#include "tests/support/test_world.h"

namespace pb::test {
namespace {

TEST(GadgetSteadyState, AHeldGadgetAllocatesNothingPerFrame) {
  for (const char* scene : {scenes::LightSaber, scenes::Taser, scenes::Trimmer}) {
    SCOPED_TRACE(scene);
    TestWorld w;
    w.engine.trace().setSink({});
    installApp(w.engine);
    w.engine.buildPersistent(addAppServices);
    w.engine.loadSceneNow(scene);
    const Vec2 centre{540, 960};
    auto frame = [&](TouchPhase phase) {
      w.devices.input.queueTouch({0, phase, centre});
      w.frames(1);
    };
    w.frames(1);
    frame(TouchPhase::Began);
    for (int i = 0; i < 200; ++i) frame(TouchPhase::Stationary);  // warm up, past the ad service starting
    long before = allocationCount();
    for (int i = 0; i < 120; ++i) frame(TouchPhase::Stationary);
    EXPECT_EQ(allocationCount() - before, 0);
  }
}

}  // namespace
}  // namespace pb::test
