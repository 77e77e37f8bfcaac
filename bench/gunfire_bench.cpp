// Ten seconds of automatic fire on the gun range's fastest gun (the
// minigun: its casings in flight and the screen shaking) and then on the
// flamethrower (its flame held), through the whole app headless (the
// shooting screen, input, animation, sound, smoke, flash and torch), one
// finger held down. Prints, per gun, the frame cost (p50, p99, max), the
// heap allocations per frame while firing, the shots fired, and what flew.
// Steady firing must create and destroy no scene objects and allocate
// nothing.
//
//   gunfire_bench [seconds]   (default 10, after warm-up fire; the ad
//                             service settles first, before the finger goes down)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gunrange/gamemanager.h"
#include "bench/timings.h"
#include "platform/engine/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/screen_shake.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_host.h"
#include "platform/script/class_registry.h"
#include "scenes/app.h"
#include "scenes/gun_table.h"

namespace {

using namespace pb;

struct Pick {
  int category = 0, gun = 0;
  const guns::Gun* def = nullptr;
};

Pick fastestGun() {
  Pick f;
  auto cats = guns::categories();
  for (int c = 0; c < int(cats.size()); ++c)
    for (int g = 0; g < int(cats[c].guns.size()); ++g)
      if (!f.def || cats[c].guns[g].cycle < f.def->cycle) f = {c, g, &cats[c].guns[g]};
  return f;
}

// The flamethrower: the gun whose fire is a flame.
Pick flamethrower() {
  auto cats = guns::categories();
  for (int c = 0; c < int(cats.size()); ++c)
    for (int g = 0; g < int(cats[c].guns.size()); ++g)
      if (cats[c].guns[g].fire == guns::Fire::Flame) return {c, g, &cats[c].guns[g]};
  return fastestGun();
}

int activeNamed(Engine& e, std::string_view name) {
  int n = 0;
  e.forEachObject([&](Object& o) {
    n += o.name() == name && o.activeInHierarchy();
    return true;
  });
  return n;
}

int flameParticles(Engine& e) {
  int n = 0;
  e.forEachObject([&](Object& o) {
    if (auto* ps = o.name() == "Flame" && o.activeInHierarchy() ? o.getComponent<ParticleSystem>() : nullptr)
      n += ps->particleCount();
    return true;
  });
  return n;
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

// One gun's run: `seconds` of automatic fire after `warmUp` seconds of it
// (the casings' pool and the lists reach their size). False when it could
// not fire or when firing allocated or left objects behind.
bool fire(const Pick& gun, double seconds, double warmUp) {
  constexpr int kFps = 60;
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
    return false;
  }
  Engine& engine = *host.engine();
  engine.trace().setSink({});  // the trace is the runner's, not the app's
  gamemanager* screen = gamemanager::Instance.get();
  GunController1* chosen = screen ? screen->getGun.get() : nullptr;
  if (!chosen) {
    std::fprintf(stderr, "gunfire_bench: no gun on the shooting screen\n");
    return false;
  }

  // The finger goes down once and stays: automatic fire runs on its own.
  host.devices().input.queueTouch({0, TouchPhase::Began, {540, 1100}});
  const double dt = 1.0 / kFps;
  for (int f = 0; f < int(warmUp * kFps); ++f) engine.step(dt);

  const int frames = static_cast<int>(seconds * kFps);
  const int before = chosen->bulletsLeft;
  const int objectsBefore = sceneObjects(engine);
  const int shakesBefore = screenShake(engine).kicks();
  std::vector<double> us;
  us.reserve(frames);
  long allocations = 0, framesWith = 0;
  int casings = 0, flame = 0;  // in flight half-way through
  for (int f = 0; f < frames; ++f) {
    long a0 = allocationCount();
    auto t0 = std::chrono::steady_clock::now();
    engine.step(dt);
    auto t1 = std::chrono::steady_clock::now();
    long a = allocationCount() - a0;
    allocations += a;
    framesWith += a > 0;
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    if (f == frames / 2) casings = activeNamed(engine, "Casing"), flame = flameParticles(engine);
  }
  const int fired = before - chosen->bulletsLeft;
  const int objectsAfter = sceneObjects(engine);
  std::printf("gun: %s (a shot every %.3f s), %d frames of automatic fire, %d shots\n", gun.def->name,
              gun.def->cycle, frames, fired);
  const bench::Timings t = bench::summarise(us);
  std::printf("frame: p50 %7.1f us   p99 %7.1f us   max %7.1f us\n", t.p50, t.p99, t.max);
  std::printf("allocations per frame while firing: %.3f (total %ld, frames with any %ld)\n",
              double(allocations) / frames, allocations, framesWith);
  std::printf("scene objects: %d before, %d after; half-way %d casings in flight, %d flame particles; %d shakes\n",
              objectsBefore, objectsAfter, casings, flame, screenShake(engine).kicks() - shakesBefore);
  ClassRegistry::app().resetStatics();  // the next gun starts as a fresh process would
  return allocations == 0 && fired > 0 && objectsBefore == objectsAfter;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10;
  // The casings' pool fills over their 1.5 s of flight: 2 s of warm-up.
  bool ok = fire(fastestGun(), seconds, 2.0);
  ok = fire(flamethrower(), seconds, 0.5) && ok;
  return ok ? 0 : 1;
}
