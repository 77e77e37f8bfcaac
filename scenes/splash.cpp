// The first scene: the splash, over the objects that live for the whole run.
#include "scenes/app.h"
#include "scenes/ui_kit.h"
#include "shell/startup.h"

namespace pb {

void buildSplash(Scene& s) {
  addAppServices(s);
  Object& ui = kit::canvas(s);
  kit::background(ui, "bg_menu");
  kit::image(ui, "Logo", "splash_logo", {0, 120}, {900, 450});
  kit::image(ui, "Spinner", "loading_ring", {0, -600}, {160, 160});
  auto& splash = ui.addComponent<Splash>();
  splash.SceneTime = 2.5f;  // the splash shows for at most 3 seconds
  ui.addComponent<_ScreenOrientation>().isPortrait = true;
}

}  // namespace pb
