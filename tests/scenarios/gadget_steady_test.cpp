// Nothing is allocated per frame while a gadget is held: the real app's
// screens, a finger on the press area, once warmed up (the bar full, the
// particles at their steady count, the flash strobing, the vibration asked
// for every frame); the trace is off (writing trace lines is its own cost).
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_devices.h"
#include "platform/prefs/prefs_store.h"
#include "scenes/app.h"

namespace pb {
namespace {

TEST(GadgetSteadyState, AHeldGadgetAllocatesNothingPerFrame) {
  for (const char* scene : {scenes::LightSaber, scenes::Taser, scenes::Trimmer}) {
    SCOPED_TRACE(scene);
    HeadlessDevices dev;
    MemoryStore prefs;
    auto engine = std::make_unique<Engine>(dev.services(&prefs));
    installApp(*engine);
    engine->buildPersistent(addAppServices);
    engine->loadSceneNow(scene);
    const Vec2 centre{540, 960};
    auto frame = [&](TouchPhase phase) {
      dev.input.queueTouch({0, phase, centre});
      engine->step(1.0 / 60);
    };
    engine->step(1.0 / 60);
    frame(TouchPhase::Began);
    for (int i = 0; i < 200; ++i) frame(TouchPhase::Stationary);  // warm up, past the ad service starting
    long before = allocationCount();
    for (int i = 0; i < 120; ++i) frame(TouchPhase::Stationary);
    EXPECT_EQ(allocationCount() - before, 0);
  }
}

}  // namespace
}  // namespace pb
