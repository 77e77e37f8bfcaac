/*
 * Builds the settings overlay as two layers: a holder that stays active and, inside it, a dimmed
 * panel that starts switched off. The holder carries the click sound and the Setting component, so
 * both stay on an active object while the panel is hidden. Switches and the close button call back
 * into that Setting.
 */
#include "scenes/settings_panel.h"

#include "platform/engine/bind.h"
#include "platform/ui/navigation.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {
Ref<Toggle> row(Object& panel, Setting& setting, const char* name, const char* icon, const char* caption, float y,
                void (Setting::*handler)()) {
  kit::image(panel, std::string(name) + "Icon", icon, {-330, y}, {110, 110});
  kit::label(panel, std::string(name) + "Label", caption, {-20, y}, {420, 100}, 46).align = Text::Align::Left;
  Image& back = kit::image(panel, name, "toggle_off", {300, y}, {210, 120});
  auto& toggle = back.object().addComponent<Toggle>();
  kit::named(toggle, caption);
  // The "On" picture has the same size and centre as the "toggle_off" one behind it, so showing it
  // covers the off look completely.
  Image& knob = kit::image(back.object(), "On", "toggle_on", {0, 0}, {210, 120});
  toggle.graphic = kit::ref(knob);
  // The new value is dropped: the handler learns only that the switch changed. Looking the Ref up
  // on each change makes a late call do nothing once the Setting is gone.
  toggle.onValueChanged.push_back([s = Ref<Setting>(&setting), handler](bool) {
    if (Setting* st = s.get()) (st->*handler)();
  });
  return Ref<Toggle>(&toggle);
}
}  // namespace

Setting& addSettingsPanel(Object& canvas) {
  Engine& e = canvas.engine();
  Object& holder = kit::fill(canvas, "Settings");
  auto& click = holder.addComponent<AudioSource>();
  click.clip = kit::clip(e, "click");
  auto& setting = holder.addComponent<Setting>();
  setting.ButtonSound = Ref<AudioSource>(&click);

  Object& panel = kit::cover(holder, "SettingPanel");
  panel.addComponent<Image>().color = {0.02f, 0.03f, 0.06f, 0.8f};
  // Rows 220 reference pixels apart: a finger's width apart on the
  // smallest phones too.
  Image& card = kit::image(panel, "Card", "panel", {0, 0}, {940, 980});
  Object& c = card.object();
  kit::label(c, "Title", "Settings", {0, 360}, {640, 110}, 64).bold = true;
  setting.Haptic = row(c, setting, "Haptic", "icon_haptic", "No vibration", 150, &Setting::onHaptic);
  setting.Flash = row(c, setting, "Flash", "icon_torch", "No torch flash", -70, &Setting::onFlash);
  setting.Effect = row(c, setting, "Effect", "icon_flash", "No screen flash", -290, &Setting::onEffect);
  Button& close =
      kit::button(c, "Close", "icon_close", {375, 390}, {130, 130}, bind(setting, &Setting::closeSettingButton));
  // Level 1 sets this apart from the screen's own back button, whose BackKey keeps the default
  // level.
  close.object().addComponent<BackKey>().level = 1;
  kit::named(close, "Close");
  setting.settingPanel = Ref<Object>(&panel);
  panel.setActive(false);
  return setting;
}

}  // namespace pb
