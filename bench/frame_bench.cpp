// The engine's cost per frame: a scene of 1,000 active objects with sprites
// (800 world SpriteRenderers in small trees, 200 UI images and labels under a
// canvas), plus a looping particle system and a firing animator, stepped
// through the real engine at 60 frames per second with the draw list built
// every frame. Prints microseconds per frame (mean and p99) for the whole
// step and for the draw list build alone, and the heap allocations per
// steady frame (counted by platform/headless/alloc_count.h).
//
//   frame_bench [frames]   (default 2000, after 300 frames of warm-up)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/timings.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/headless/alloc_count.h"
#include "platform/headless/headless_devices.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"


namespace {

using namespace pb;

// Receives the animator's events.
class Gun : public ComponentOf<Gun> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Gun>("Gun").op<&Gun::fireEvent>("fireEvent").op<&Gun::autoCall>("autoCall");
    return k;
  }
  int shots = 0;
  void fireEvent() { ++shots; }
  void autoCall() {}
};

void buildScene(Scene& s) {
  Engine& e = s.engine();
  const Sprite* crate = &sprites(e).add("crate", {128, 128});
  const Sprite* shell = &sprites(e).add("shell", {32, 64});
  const Sprite* icon = &sprites(e).add("icon", {96, 96});

  // 800 world sprites: 200 small trees of a root and three children.
  for (int i = 0; i < 200; ++i) {
    Object& root = s.createObject("Prop");
    root.setLocalPosition({float(i % 20) * 0.5f - 5, float(i / 20) - 5, 0});
    root.setLocalEulerAngles({0, 0, float(i * 7 % 360)});
    auto& r = root.addComponent<SpriteRenderer>();
    r.sprite = crate;
    r.sortingOrder = i % 4;
    for (int c = 0; c < 3; ++c) {
      Object& child = root.createChild("Part");
      child.setLocalPosition({0.2f * float(c), 0.1f, 0});
      child.setLocalScale({0.5f, 0.5f, 1});
      auto& cr = child.addComponent<SpriteRenderer>();
      cr.sprite = shell;
      cr.sortingOrder = (i + c) % 4;
    }
  }

  // 200 UI objects: 180 images (some filled, one full-screen fade) and 20 labels.
  Object& hud = s.createObject("Hud");
  auto& rect = hud.addComponent<UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  hud.addComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    Object& o = hud.createChild("Widget");
    o.setLocalPosition({float(i % 10) * 100 - 450, float(i / 10) * 90 - 860, 0});
    o.addComponent<UiRect>().size = {90, 80};
    if (i == 0) {
      auto& r2 = *o.getComponent<UiRect>();
      r2.anchorMin = {0, 0};
      r2.anchorMax = {1, 1};
      r2.size = {0, 0};
      o.addComponent<Image>().color = {0, 0, 0, 0.3f};
    } else if (i % 10 == 9) {
      o.addComponent<Text>().text = "Label " + std::to_string(i);
    } else {
      auto& img = o.addComponent<Image>();
      img.sprite = icon;
      img.filled = i % 3 == 0;
      img.setFillAmount(0.5f);
    }
  }

  // The moving parts: sparks and a gun that fires for as long as it is held.
  auto& sparks = s.createObject("Sparks").addComponent<ParticleSystem>();
  ParticleSettings ps;
  ps.capacity = 64;
  ps.looping = true;
  ps.rate = 30;
  ps.coneAngle = 30;
  ps.gravity = {0, -9.81f, 0};
  ps.sprite = shell;
  sparks.configure(ps);
  sparks.play();

  Object& gun = s.createObject("Gun");
  gun.addComponent<Gun>();
  auto& anim = gun.addComponent<Animator>();
  anim.addParameter("Fire", true);
  anim.addState("idle", {});
  anim.addState("firing", {0.25f, false, {{0, "fireEvent"}, {0.25f, "autoCall"}}});
  anim.addTransition("idle", "firing", {{"Fire", true}});
  anim.addTransition("firing", "firing", {{"Fire", true}}, true);
  anim.addTransition("firing", "idle", {}, true);
}

int countActive(const Object& o) {
  if (!o.activeSelf()) return 0;
  int n = 1;
  for (int i = 0; i < o.childCount(); ++i) n += countActive(*o.child(i));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  constexpr int kWarmUp = 300;
  constexpr double kDt = 1.0 / 60;
  using Clock = std::chrono::steady_clock;

  HeadlessScreen screen;
  Services services;
  services.screen = &screen;
  Engine engine(services);
  engine.registerScene("Bench", buildScene);
  engine.loadSceneNow("Bench");
  Renderer& render = renderer(engine);
  for (int f = 0; f < kWarmUp; ++f) engine.step(kDt);

  int objects = 0;
  for (int i = 0; i < engine.activeScene()->rootCount(); ++i) objects += countActive(*engine.activeScene()->root(i));

  std::vector<double> stepUs, buildUs;
  std::vector<long> allocs;
  stepUs.reserve(frames);
  buildUs.reserve(frames);
  allocs.reserve(frames);
  for (int f = 0; f < frames; ++f) {
    long before = pb::allocationCount();
    auto t0 = Clock::now();
    engine.step(kDt);
    auto t1 = Clock::now();
    allocs.push_back(pb::allocationCount() - before);
    stepUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  long buildAllocs = 0;
  for (int f = 0; f < frames; ++f) {
    long before = pb::allocationCount();
    auto t0 = Clock::now();
    render.build();
    auto t1 = Clock::now();
    buildAllocs += pb::allocationCount() - before;
    buildUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }

  long total = 0, worst = 0, framesWith = 0;
  for (long a : allocs) {
    total += a;
    worst = std::max(worst, a);
    framesWith += a > 0;
  }
  const bench::Timings step = bench::summarise(stepUs), build = bench::summarise(buildUs);
  std::printf("objects active: %d, draw commands: %zu, frames: %d (after %d warm-up)\n", objects,
              render.drawList().size(), frames, kWarmUp);
  std::printf("frame step:      mean %8.1f us   p99 %8.1f us   max %8.1f us\n", step.mean, step.p99, step.max);
  std::printf("draw list build: mean %8.1f us   p99 %8.1f us   max %8.1f us\n", build.mean, build.p99, build.max);
  std::printf("allocations per steady frame: %.3f (total %ld, worst frame %ld, frames with any %ld); per build %.3f\n",
              double(total) / frames, total, worst, framesWith, double(buildAllocs) / frames);
  return total == 0 && buildAllocs == 0 ? 0 : 1;
}
