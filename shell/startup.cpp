/*
 * Times the start-up and loading screens with routines begun from start() or onEnable(). Each
 * waits, then loads a scene, hides its object or begins another round; _ScreenOrientation acts at
 * once instead.
 */
#include "shell/startup.h"

#include "platform/device/device.h"
#include "platform/device/lifecycle.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"
#include "shell/scene_names.h"

namespace pb {

PB_CLASS(Splash) { return b.PB_FIELDS(SceneTime, MaxSceneTime); }

void Splash::start() {
  // The waits count game time, so a time scale of 0 carried over would hold the splash forever.
  engine().setTimeScale(1);
  renderer(engine()).expectScene(scenes::ModeSelection);
  startRoutine("SceneToLoad", SceneToLoad());
}

Routine Splash::SceneToLoad() {
  // Taken before the first wait, so MaxSceneTime covers both: with SceneTime 2 and MaxSceneTime 5,
  // the second wait adds at most about 3 seconds. If MaxSceneTime is the smaller, SceneTime still
  // runs in full.
  double start = engine().time();
  co_await wait(SceneTime);
  auto done = [this, start] {
    constexpr double kEpsilon = 1e-9;  // game time is a sum of frame times
    return lifecycle(engine()).contentReady || engine().time() - start + kEpsilon >= MaxSceneTime;
  };
  if (!done()) co_await until(done);
  engine().loadScene(scenes::ModeSelection);
}

PB_CLASS(splashScene) { return b.PB_FIELDS(TimeToLoadNext, NextSceneName, PrefsDeleteAll); }

void splashScene::start() {
  if (PrefsDeleteAll) {
    engine().log("Player Prefs Delete All");
    prefs(engine()).deleteAll();
  }
  startRoutine("NextScene", NextScene());
}

Routine splashScene::NextScene() {
  co_await wait(TimeToLoadNext);
  if (!NextSceneName.empty()) engine().loadScene(NextSceneName);
  else engine().loadScene(1);
}

PB_CLASS(Loading) { return b; }

void Loading::onEnable() { startRoutine("LoadingWait", LoadingWait()); }

Routine Loading::LoadingWait() {
  co_await wait(2.0);
  object().setActive(false);
}

PB_CLASS(LoadingDots) { return b.PB_FIELDS(Dots, dotsDelayTime); }

void LoadingDots::onDots() {
  for (auto& d : Dots)
    if (Object* o = d.get()) o->setActive(false);
  startRoutine("delay", delay());
}

bool LoadingDots::light(size_t i) {
  // With two dots configured, both light, then index 2 fails here and delay() returns without
  // starting over.
  if (i >= Dots.size()) {
    engine().logError("LoadingDots has no dot " + std::to_string(i) + "; the animation stops");
    return false;
  }
  if (Object* o = Dots[i].get()) o->setActive(true);
  return true;
}

Routine LoadingDots::delay() {
  co_await wait(dotsDelayTime);
  for (size_t i = 0; i < 3; ++i) {
    if (!light(i)) co_return;
    co_await wait(dotsDelayTime);
  }
  // Closes the loop through a new routine. A round has four waits, so a dotsDelayTime of 0.5 makes
  // it last about 2 seconds.
  onDots();
}

PB_CLASS(_ScreenOrientation) { return b.PB_FIELDS(isPortrait); }

void _ScreenOrientation::start() {
  device(engine()).setOrientation(isPortrait ? Orientation::Portrait : Orientation::LandscapeLeft);
}

}  // namespace pb
