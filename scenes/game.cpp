// The gun range's play screen: for now its settings panel and the way back.
#include "platform/engine/bind.h"
#include "scenes/app.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"
#include "shell/scene_link.h"
#include "shell/scene_names.h"

namespace pb {

void buildGame(Scene& s) {
  Object& ui = kit::canvas(s);
  kit::background(ui, "bg_menu");
  kit::label(ui, "Title", "Gun range", {0, 200}, {900, 120}, 64);
  kit::label(ui, "Note", "The shooting screen is on its way", {0, 60}, {900, 90}, 44);
  auto& link = ui.addComponent<SceneLink>();
  link.sceneName = scenes::ModeSelection;
  kit::backButton(ui, bind(link, &SceneLink::Load));
  Setting& setting = addSettingsPanel(ui);
  kit::cornerButton(ui, "SettingsButton", "icon_settings", kit::Corner::TopRight, 0,
                    bind(setting, &Setting::onSettings, true));
}

}  // namespace pb
