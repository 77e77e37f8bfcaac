// The cost of a frame while a gadget is held: the real app's light saber,
// taser and trimmer screens with a finger on the press area (the blade out
// with its particles, and once more swung so that its hum follows the turn;
// the sparks and the strobing flash, the running trimmer), stepped at 60 frames per second with the draw list built every
// frame. Prints microseconds per frame (mean and p99), the draw commands and
// the heap allocations per steady frame, for each gadget.
//
//   gadget_bench [rounds]   (default 5 holds of 300 measured frames each)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/timings.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_devices.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/script/class_registry.h"
#include "scenes/app.h"

namespace {

using namespace pb;

struct Figures {
  double mean = 0, p99 = 0;
  long allocations = 0;
  size_t commands = 0;
};

// `swung`: the phone turns back and forth while the blade is held (the
// hum follows it).
Figures holdAndMeasure(const char* scene, int rounds, bool swung = false) {
  constexpr double kDt = 1.0 / 60;
  constexpr int kWarmUp = 200, kMeasured = 300;  // one hold: 8.55 s of battery is 513 frames
  using Clock = std::chrono::steady_clock;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(rounds) * kMeasured);
  Figures f;
  for (int r = 0; r < rounds; ++r) {
    HeadlessDevices dev;
    MemoryStore prefs;
    auto engine = std::make_unique<Engine>(dev.services(&prefs));
    installApp(*engine);
    engine->buildPersistent(addAppServices);
    engine->loadSceneNow(scene);
    int n = 0;
    auto frame = [&](TouchPhase phase) {
      dev.input.queueTouch({0, phase, {540, 960}});
      if (swung) dev.input.setRotationRate({(++n / 20) % 2 ? 500.0f : 0.0f, 120, 0});
      engine->step(kDt);
    };
    engine->step(kDt);
    frame(TouchPhase::Began);
    for (int i = 0; i < kWarmUp; ++i) frame(TouchPhase::Stationary);
    for (int i = 0; i < kMeasured; ++i) {
      long before = allocationCount();
      auto t0 = Clock::now();
      frame(TouchPhase::Stationary);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      f.allocations += allocationCount() - before;
    }
    f.commands = renderer(*engine).drawList().size();
    ClassRegistry::app().resetStatics();  // the next round starts as a fresh process would
  }
  const bench::Timings t = bench::summarise(us);
  f.mean = t.mean;
  f.p99 = t.p99;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  long allocations = 0;
  struct Run {
    const char* scene;
    bool swung;
  };
  for (Run run : {Run{scenes::LightSaber, false}, {scenes::LightSaber, true}, {scenes::Taser, false},
                  {scenes::Trimmer, false}}) {
    Figures f = holdAndMeasure(run.scene, rounds, run.swung);
    std::printf("%-16s %s: frame mean %6.1f us   p99 %6.1f us   draw commands %zu   allocations per frame %.3f\n",
                run.scene, run.swung ? "swung" : " held", f.mean, f.p99, f.commands,
                double(f.allocations) / (rounds * 300.0));
    allocations += f.allocations;
  }
  return allocations == 0 ? 0 : 1;
}
