/*
 * Polls acceleration, touches and the mouse each frame and turns them into calls on gamemanager.
 * Touches and mouse share pointer(), where the stored fire mode picks the action; shakes call Fire
 * directly.
 */
#include "gunrange/touch_inputs.h"

#include "gunrange/gamemanager.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/full_screen_cover.h"
#include "shell/pref_keys.h"

namespace pb {

PB_CLASS(TouchInputs) {
  return b.op<&TouchInputs::IsPointerOverUI>("IsPointerOverUI")
      .field("accelerationDir", [](const Component& c) { return Value(static_cast<const TouchInputs&>(c).acceleration()); });
}

bool TouchInputs::IsPointerOverUI(int fingerId) {
  EventSystem& ui = eventSystem(engine());
  return ui.isPointerOverUI(fingerId) && ui.selected() != nullptr;
}

int TouchInputs::fireMode() const { return prefs(engine()).getInt(keys::FireModeValue); }

void TouchInputs::pointer(int fingerId, Phase phase) {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return;
  // Handled before the control and cover tests, so a finger that slides onto a button and lifts
  // there still stops automatic fire.
  if (phase == Phase::Ended) {
    if (fireMode() == 2) gm->startFire = false;
    return;
  }
  if (IsPointerOverUI(fingerId) || screenCovered(engine())) return;
  int mode = fireMode();
  if (mode == 0) {
    gm->Fire();
  } else if (mode == 1 || mode == 2) {
    gm->startFire = true;
    gm->Fire();
  }
}

void TouchInputs::update() {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm || !gm->GamePlayMode) return;
  Input& in = input(engine());
  if (fireMode() == 3 && !screenCovered(engine())) {
    accelerationDir = in.acceleration();
    Vec3 a = accelerationDir;
    // Compares squared lengths, which saves a root: 5 means about 2.24 g, while a phone at rest
    // reads about 1.
    if (a.x * a.x + a.y * a.y + a.z * a.z >= kShake) gm->Fire();
  }
  const int n = in.touchCount();
  for (int i = 0; i < n; ++i) {
    Touch t = in.touch(i);
    if (t.phase == TouchPhase::Began) pointer(t.fingerId, Phase::Began);
    // A canceled touch (the system took it) ends a hold as a lifted one does.
    else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) pointer(t.fingerId, Phase::Ended);
  }
  const bool mouse = in.mouseHeld();
  // Only a change counts, so a held button gives one Began and one Ended. While play mode is off
  // the stored state stands still, and a difference is reported on the first frame after.
  if (mouse != mouseWasDown_) pointer(EventSystem::kMouse, mouse ? Phase::Began : Phase::Ended);
  mouseWasDown_ = mouse;
}

}  // namespace pb
