#include "shell/startup.h"

#include "platform/device/device.h"
#include "platform/prefs/prefs.h"

namespace pb {

const ClassInfo& Splash::info() {
  static const ClassInfo k = ClassBuilder<Splash>("Splash").field<&Splash::SceneTime>("SceneTime");
  return k;
}

void Splash::start() {
  engine().setTimeScale(1);
  startRoutine("SceneToLoad", SceneToLoad());
}

Routine Splash::SceneToLoad() {
  co_await wait(SceneTime);
  engine().loadScene("ModeSelection");
}

const ClassInfo& splashScene::info() {
  static const ClassInfo k = ClassBuilder<splashScene>("splashScene")
                                 .field<&splashScene::TimeToLoadNext>("TimeToLoadNext")
                                 .field<&splashScene::NextSceneName>("NextSceneName")
                                 .field<&splashScene::PrefsDeleteAll>("PrefsDeleteAll");
  return k;
}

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

const ClassInfo& Loading::info() {
  static const ClassInfo k = ClassBuilder<Loading>("Loading");
  return k;
}

void Loading::onEnable() { startRoutine("LoadingWait", LoadingWait()); }

Routine Loading::LoadingWait() {
  co_await wait(2.0);
  object().setActive(false);
}

const ClassInfo& LoadingDots::info() {
  static const ClassInfo k = ClassBuilder<LoadingDots>("LoadingDots")
                                 .field<&LoadingDots::Dots>("Dots")
                                 .field<&LoadingDots::dotsDelayTime>("dotsDelayTime");
  return k;
}

void LoadingDots::onDots() {
  for (auto& d : Dots)
    if (Object* o = d.get()) o->setActive(false);
  startRoutine("delay", delay());
}

bool LoadingDots::light(size_t i) {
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
  onDots();
}

const ClassInfo& _ScreenOrientation::info() {
  static const ClassInfo k =
      ClassBuilder<_ScreenOrientation>("_ScreenOrientation").field<&_ScreenOrientation::isPortrait>("isPortrait");
  return k;
}

void _ScreenOrientation::start() {
  device(engine()).setOrientation(isPortrait ? Orientation::Portrait : Orientation::LandscapeLeft);
}

}  // namespace pb
