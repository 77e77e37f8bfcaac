// Ten seconds of automatic fire with the rapid-fire sci-fi gun (the pulse
// rifle), a finger held on the fire area, projectiles and flares in flight:
// the real app's screen stepped at 60 frames per second with the draw list
// built every frame. Prints the heap allocations per frame (counted by
// platform/headless/alloc_count.h), the objects alive at the end (live and
// active; the pools' copies), the shots fired and the frame cost p50 / p99.
// The magazine is kept full (the empty magazine would end automatic fire).
//
//   scifi_bench [seconds]   (default 10, after 3 seconds of warm-up)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/timings.h"
#include "platform/engine/engine.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_devices.h"
#include "scenes/app.h"
#include "scifi/sci_fi_gun.h"
#include "scifi/shot_life.h"
#include "shell/selection_manager.h"

namespace {

using namespace pb;

constexpr int kPulseRifle = 2;
constexpr double kDt = 1.0 / 60;
constexpr int kWarmUpFrames = 180;

struct Census {
  int alive = 0, active = 0, flying = 0;
};

Census census(Engine& engine) {
  Census c;
  engine.forEachObject([&](Object& o) {
    ++c.alive;
    if (o.activeInHierarchy()) {
      ++c.active;
      if (auto* s = o.getComponent<ShotLife>(); s && s->body) ++c.flying;
    }
    return true;
  });
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10;
  const int frames = static_cast<int>(seconds * 60);
  using Clock = std::chrono::steady_clock;

  MemoryStore store;
  HeadlessDevices devices;
  Engine engine(devices.services(&store));
  devices.audio.setClock(&engine);
  installApp(engine);
  SelectionManager::selectedNum = kPulseRifle;
  engine.buildPersistent(addAppServices);
  engine.loadSceneNow(scenes::SciFiGun);
  engine.step(kDt);
  engine.step(kDt);
  SciFiGun* gun = SciFiGun::instance.get();
  if (!gun) {
    std::fprintf(stderr, "the sci-fi gun screen did not start\n");
    return 2;
  }
  gun->ToogleFunc(2);  // automatic

  // A finger in the middle of the screen: down, then held every frame.
  const Vec2 spot{540, 640};
  auto frame = [&](TouchPhase phase) {
    gun->shellCount = SciFiGun::kMagazine;
    devices.input.queueTouch({1, phase, spot});
    engine.step(kDt);
  };
  frame(TouchPhase::Began);
  // Warm-up: the pools reach their size, the ad service starts and shows its banners.
  for (int f = 0; f < kWarmUpFrames; ++f) frame(TouchPhase::Stationary);

  const Census start = census(engine);
  const long soundsBefore = devices.audio.voicesStarted();
  std::vector<double> us;
  us.reserve(frames);
  long allocations = 0, worst = 0, framesWith = 0;
  for (int f = 0; f < frames; ++f) {
    const long before = allocationCount();
    const auto t0 = Clock::now();
    frame(TouchPhase::Stationary);
    const auto t1 = Clock::now();
    const long a = allocationCount() - before;
    allocations += a;
    worst = std::max(worst, a);
    framesWith += a > 0;
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  const long shots = devices.audio.voicesStarted() - soundsBefore;  // one shot sound each

  const Census end = census(engine);

  const bench::Timings t = bench::summarise(us);
  std::printf("automatic fire, pulse rifle: %.0f s (%d frames at 60 fps, after 3 s of warm-up), %ld shots\n", seconds,
              frames, shots);
  std::printf("allocations per frame: %.3f (total %ld, worst frame %ld, frames with any %ld)\n",
              double(allocations) / frames, allocations, worst, framesWith);
  std::printf("objects alive: %d at the start, %d at the end (the pools' spare copies included); active at the end: %d;"
              " projectiles in flight: %d\n",
              start.alive, end.alive, end.active, end.flying);
  std::printf("frame step: p50 %7.1f us   p99 %7.1f us   mean %7.1f us   max %7.1f us\n", t.p50, t.p99, t.mean, t.max);
  return allocations == 0 ? 0 : 1;
}
