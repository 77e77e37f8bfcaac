// The cost of a frame of the busiest decorated screen: the gun range's title
// in the real app, once its entrance is over (the scrolling wall writing its
// log line every frame, dust, sparks, the blinking lamp, the title's sway,
// both buttons' wobble, the nudging hint, the orientation asked for every
// frame), stepped at 60 frames per second with the draw list built every
// frame, the trace recorded into a ring of lines as the page keeps it and
// the every-frame log lines left out as the page leaves them. Prints the
// frame cost (p50, p99, max) and the heap allocations per frame.
//
//   menu_bench [frames]   (default 3000, after 10 s of warm-up)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "platform/engine/engine.h"
#include "platform/engine/log_sink.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_devices.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "scenes/app.h"

namespace {

using namespace pb;

// The page's console without its debug switch: ordinary lines only.
struct QuietLog : LogSink {
  long everyFrame = 0;
  void write(std::string_view, bool) override {}
  void writeEveryFrame(std::string_view) override { ++everyFrame; }
};

// The page's trace: the newest lines in a ring of strings that keep their
// capacity (grown here at once, as the page's are after its first lines).
struct TraceRing {
  std::vector<std::string> lines = std::vector<std::string>(2000);
  size_t next = 0;
  TraceRing() {
    for (auto& l : lines) l.reserve(256);
  }
  void record(std::string_view l) {
    lines[next].assign(l.data(), l.size());
    next = (next + 1) % lines.size();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
  constexpr int kWarmUp = 600;
  constexpr double kDt = 1.0 / 60;
  using Clock = std::chrono::steady_clock;

  MemoryStore store;
  HeadlessDevices devices;
  devices.screen.pixels = {1170, 2532};  // a phone's pixels, portrait
  QuietLog log;
  Services services = devices.services(&store);
  services.log = &log;
  Engine engine(services);
  devices.audio.setClock(&engine);
  TraceRing ring;
  engine.trace().setSink([&](std::string_view l) { ring.record(l); });
  installApp(engine);
  engine.buildPersistent(addAppServices);
  engine.loadSceneNow(scenes::Title);
  for (int f = 0; f < kWarmUp; ++f) engine.step(kDt);

  std::vector<double> us;
  us.reserve(frames);
  long allocs = 0, worst = 0;
  const long linesBefore = log.everyFrame;
  for (int f = 0; f < frames; ++f) {
    long before = allocationCount();
    auto t0 = Clock::now();
    engine.step(kDt);
    auto t1 = Clock::now();
    long a = allocationCount() - before;
    allocs += a;
    worst = std::max(worst, a);
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }

  std::printf("title screen, %d frames after %d of warm-up: %zu draw commands, %ld lines written every frame\n", frames,
              kWarmUp, renderer(engine).drawList().size(), log.everyFrame - linesBefore);
  const bench::Timings t = bench::summarise(us);
  std::printf("frame step (draw list included): p50 %7.1f us   p99 %7.1f us   max %7.1f us\n", t.p50, t.p99, t.max);
  std::printf("allocations per frame: %.3f (total %ld, worst frame %ld)\n", double(allocs) / frames, allocs, worst);
  return allocs == 0 ? 0 : 1;
}
