// The small components of start-up and loading screens: the two splash
// controllers, the self-hiding loading overlay, the loading dots and the
// screen orientation of a scene.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

// Shows for at least SceneTime seconds of game time (at normal speed) and
// then until the app's content is ready (lifecycle.h), but never longer
// than MaxSceneTime, then loads "ModeSelection" (which it names to the
// renderer from its start, so that the backend may prepare that screen).
class Splash : public ComponentOf<Splash> {
 public:
  static const ClassInfo& info();
  float SceneTime = 0;
  float MaxSceneTime = 0;

 protected:
  void start() override;

 private:
  Routine SceneToLoad();
};

// Waits TimeToLoadNext seconds, then loads NextSceneName, or the scene at
// build position 1 when none is configured; can wipe the store at start.
class splashScene : public ComponentOf<splashScene> {
 public:
  static const ClassInfo& info();
  float TimeToLoadNext = 0;
  std::string NextSceneName;
  bool PrefsDeleteAll = false;

 protected:
  void start() override;

 private:
  Routine NextScene();
};

// A loading overlay that hides itself 2 seconds after each activation.
class Loading : public ComponentOf<Loading> {
 public:
  static const ClassInfo& info();

 protected:
  void onEnable() override;

 private:
  Routine LoadingWait();
};

// Lights the first three of Dots one after another, then starts over.
class LoadingDots : public ComponentOf<LoadingDots> {
 public:
  static const ClassInfo& info();
  std::vector<Ref<Object>> Dots;
  float dotsDelayTime = 0;

 protected:
  void onEnable() override { onDots(); }

 private:
  void onDots();
  Routine delay();
  bool light(size_t i);
};

// Fixes the screen orientation of its scene when it starts.
class _ScreenOrientation : public ComponentOf<_ScreenOrientation> {
 public:
  static const ClassInfo& info();
  bool isPortrait = true;

 protected:
  void start() override;
};

}  // namespace pb
