// A mode scene that is not built yet: its name and a way back to the hub.
#include "platform/engine/bind.h"
#include "scenes/app.h"
#include "scenes/ui_kit.h"
#include "shell/scene_link.h"
#include "shell/scene_names.h"

namespace pb {

void buildPlaceholder(Scene& s) {
  Object& ui = kit::canvas(s);
  kit::background(ui, "bg_menu");
  kit::label(ui, "Title", s.name(), {0, 200}, {900, 120}, 64);
  kit::label(ui, "Note", "Coming soon", {0, 60}, {900, 90}, 48);
  auto& link = ui.addComponent<SceneLink>();
  link.sceneName = scenes::ModeSelection;
  kit::backButton(ui, bind(link, &SceneLink::Load));
}

}  // namespace pb
