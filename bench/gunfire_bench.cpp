// Ten seconds of automatic fire on the gun range's fastest gun, through the
// whole app headless (its shooting screen, input, animation, sound, smoke,
// flash and torch), one finger held down. Prints the frame cost (p50, p99,
// max) and the heap allocations per frame while firing, and the shots
// fired. Firing must create and destroy no scene objects and allocate
// nothing.
//
//   gunfire_bench [seconds]   (default 10, after 0.5 s of warm-up fire; the
//                             ad service settles first, before the finger goes down)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gunrange/gamemanager.h"
#include "bench/timings.h"
#include "platform/engine/scene.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_host.h"
#include "scenes/app.h"
#include "scenes/gun_table.h"

namespace {

using namespace pb;

struct Fastest {
  int category = 0, gun = 0;
  const guns::Gun* def = nullptr;
};

Fastest fastestGun() {
  Fastest f;
  auto cats = guns::categories();
  for (int c = 0; c < int(cats.size()); ++c)
    for (int g = 0; g < int(cats[c].guns.size()); ++g)
      if (!f.def || cats[c].guns[g].cycle < f.def->cycle) f = {c, g, &cats[c].guns[g]};
  return f;
}

int countObjects(const Object& o) {
  int n = 1;
  for (int i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
  return n;
}

int sceneObjects(Engine& e) {
  int n = 0;
  for (Scene* s : {e.activeScene(), &e.persistentScene()})
    for (int i = 0; s && i < s->rootCount(); ++i) n += countObjects(*s->root(i));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10;
  constexpr int kFps = 60;
  const Fastest gun = fastestGun();

  MemoryStore store;
  AppDefinition app{installApp, &appClasses(), kFirstScene, addAppServices};
  HeadlessHost host(app, store, [](std::string_view) {}, kFps);
  std::string error;
  int line = 0;
  std::string boot = "prefs set FirstTimeFire 1\nprefs set FireModeValue 2\nstart ModeSelection\nframes 1\n"
                     "call SelectionManager.SelectGunType " + std::to_string(gun.category) +
                     "\ncall SelectionManager.SelectGunShooting " + std::to_string(gun.gun) + "\nwait 3\n";
  if (!host.interpreter().run(boot, error, line)) {
    std::fprintf(stderr, "gunfire_bench: boot failed at line %d: %s\n", line, error.c_str());
    return 2;
  }
  Engine& engine = *host.engine();
  engine.trace().setSink({});  // the trace is the runner's, not the app's
  gamemanager* screen = gamemanager::Instance.get();
  GunController1* chosen = screen ? screen->getGun.get() : nullptr;
  if (!chosen) {
    std::fprintf(stderr, "gunfire_bench: no gun on the shooting screen\n");
    return 2;
  }

  // The finger goes down once and stays: automatic fire runs on its own.
  host.devices().input.queueTouch({0, TouchPhase::Began, {540, 1100}});
  const double dt = 1.0 / kFps;
  for (int f = 0; f < kFps / 2; ++f) engine.step(dt);  // warm-up: pools and lists reach their size

  const int frames = static_cast<int>(seconds * kFps);
  const int before = chosen->bulletsLeft;
  const int objectsBefore = sceneObjects(engine);
  std::vector<double> us;
  us.reserve(frames);
  long allocations = 0, framesWith = 0;
  for (int f = 0; f < frames; ++f) {
    long a0 = allocationCount();
    auto t0 = std::chrono::steady_clock::now();
    engine.step(dt);
    auto t1 = std::chrono::steady_clock::now();
    long a = allocationCount() - a0;
    allocations += a;
    framesWith += a > 0;
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  const int fired = before - chosen->bulletsLeft;
  const int objectsAfter = sceneObjects(engine);
  std::printf("gun: %s (a shot every %.3f s), %d frames of automatic fire, %d shots\n", gun.def->name,
              gun.def->cycle, frames, fired);
  const bench::Timings t = bench::summarise(us);
  std::printf("frame: p50 %7.1f us   p99 %7.1f us   max %7.1f us\n", t.p50, t.p99, t.max);
  std::printf("allocations per frame while firing: %.3f (total %ld, frames with any %ld)\n",
              double(allocations) / frames, allocations, framesWith);
  std::printf("scene objects: %d before, %d after\n", objectsBefore, objectsAfter);
  return allocations == 0 && fired > 0 && objectsBefore == objectsAfter ? 0 : 1;
}
