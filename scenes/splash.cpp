// The first scene: the splash, over the objects that live for the whole run.
#include "menufx/splash_tweens.h"
#include "scenes/app.h"
#include "scenes/ui_kit.h"
#include "shell/startup.h"

namespace pb {

void buildSplash(Scene& s) {
  addAppServices(s);
  Object& ui = kit::canvas(s);
  kit::background(ui, "bg_menu");
  // The logo pops in; the ring spins for as long as the splash shows.
  auto& pop = kit::image(ui, "Logo", "splash_logo", {0, 120}, {900, 450}).object().addComponent<TweenScaleHelperSplash>();
  pop.toTransform = TweenScaleHelperSplash::ToTransform::ScaleFrom;
  pop.EndPoint = {0.6f, 0.6f, 1};
  pop.time = 0.6f;
  pop.EaseType = Ease::easeOutBack;
  auto& spin = kit::image(ui, "Spinner", "loading_ring", {0, -600}, {160, 160}).object().addComponent<TweenRotateHelperSplash>();
  spin.EndingRotation = {0, 0, -360};
  spin.loopType = Loop::loop;
  auto& splash = ui.addComponent<Splash>();
  // Seen for a second at least, then only until the sounds and pictures are
  // in, and never longer than the fixed time it used to wait.
  splash.SceneTime = 1.0f;
  splash.MaxSceneTime = 2.5f;
  ui.addComponent<_ScreenOrientation>().isPortrait = true;
}

}  // namespace pb
