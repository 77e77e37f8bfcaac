/*
 * Builds the shared pieces of the gadget screens from kit images, labels and buttons, and ties
 * them to the gadget's model. Objects go under the parent passed in, and later ones lie over
 * earlier ones, so a press area has to be built before the controls it must not cover. Two
 * builders also write into the model: controls sets its battery, and switchTray sets its
 * colorPalette. The empty-battery panel, the flash and the shade come back inactive, for their
 * owner to show.
 */
#include "scenes/gadget_kit.h"

#include "ads/ad_caller.h"
#include "explosives/flash_fade.h"
#include "gadgets/gadget_effects.h"
#include "gadgets/switched_gadget.h"
#include "platform/anim/animator.h"
#include "platform/engine/bind.h"
#include "platform/tween/tween_animation.h"

namespace pb::gadget {

// The position in the list equals the number in the sprite's name, so a model can index it
// directly; a count of 0 gives an empty list.
std::vector<const Sprite*> numberedSprites(Engine& e, const std::string& prefix, int count) {
  std::vector<const Sprite*> out;
  for (int i = 0; i < count; ++i) out.push_back(kit::sprite(e, prefix + "_" + std::to_string(i)));
  return out;
}

Object& pressArea(Object& parent, std::string name, std::function<void()> down, std::function<void()> up) {
  Image& area = kit::colorFill(parent, "PressArea", Color::clear());
  auto& pe = area.object().addComponent<PointerEvents>();
  pe.onDown.push_back(std::move(down));
  pe.onUp.push_back(std::move(up));
  kit::named(pe, std::move(name)).hold = true;
  return area.object();
}

BatteryDisplay batteryDisplay(Object& parent, Vec2 pos) {
  Image& shell = kit::image(parent, "Battery", "battery_shell", pos, {300, 120});
  shell.raycastTarget = false;
  Image& level = kit::image(shell.object(), "BatteryLevel", "battery_level", {-14, 0}, {232, 76});
  level.filled = true;
  level.raycastTarget = false;
  return {shell.object(), level.object()};
}

Object& emptyBatteryPanel(Object& canvas, std::function<void()> recharge) {
  Object& finish = kit::fill(canvas, "Finish");
  // This image stays a raycast target while the pictures on it opt out, so a press beside the
  // recharge button stops here instead of reaching the gadget beneath.
  finish.addComponent<Image>().color = {0.02f, 0.03f, 0.06f, 0.72f};  // dims the screen, catches presses
  kit::image(finish, "FinishPanel", "panel", {0, 60}, {820, 560}).raycastTarget = false;
  kit::image(finish, "EmptyBattery", "battery_empty", {0, 190}, {300, 120}).raycastTarget = false;
  kit::label(finish, "FinishTitle", "Battery empty", {0, 40}, {760, 100}, 68).bold = true;
  finish.addComponent<Announce>().text = "Battery empty";
  kit::button(finish, "Recharge", "button", {0, -140}, {520, 160}, std::move(recharge), "Recharge");
  finish.setActive(false);
  return finish;
}

namespace {
Button& switchButton(Object& parent, std::string name, std::string spoken, std::string_view icon, Vec2 pos,
                     std::function<void()> flip, bool on) {
  Button& b = kit::button(parent, std::move(name), icon, pos, {150, 150}, std::move(flip));
  Image& marker = kit::image(b.object(), "OffMarker", "icon_off", {0, 0}, {150, 150});
  marker.raycastTarget = false;
  marker.setEnabled(!on);  // shown while the switch is off
  // The spoken state is read from the marker itself, not from a copy of `on`, so it follows
  // whatever shows or hides the marker later. If the marker is gone, the switch reads as off.
  kit::named(b, std::move(spoken)).checked = [m = Ref<Image>(&marker)] {
    const Image* i = m.get();
    return i && !i->enabled();
  };
  return b;
}
}  // namespace

// The model's three ref flags are read once, here, so they must hold their values before this
// call. The braces evaluate left to right, which fixes the order of the buttons in the tray.
Switches switchTray(Object& canvas, SwitchedGadget& g) {
  Image& tray = kit::image(canvas, "SwitchTray", "switch_tray", {0, -680}, {640, 200});
  g.colorPalette = kit::ref(tray);
  Object& t = tray.object();
  return {switchButton(t, "FlashSwitch", "Flash", "icon_flash", {-200, 0}, bind(g, &SwitchedGadget::FlashControll),
                       g.refFlash),
          switchButton(t, "SoundSwitch", "Sound", "icon_sound", {0, 0}, bind(g, &SwitchedGadget::SoundControll),
                       g.refSound),
          switchButton(t, "VibrateSwitch", "Vibration", "icon_haptic", {200, 0},
                       bind(g, &SwitchedGadget::VibrateControll), g.refVibrate)};
}

Controls controls(Object& canvas, GadgetScreen& g, std::string_view panelIcon, std::string panelName) {
  BatteryDisplay battery = batteryDisplay(canvas, {0, 690});
  // The model gets the level image, not the shell around it.
  g.battery = Ref<Object>(&battery.level);
  Button& back = kit::backButton(canvas, bind(g, &GadgetScreen::OnBackGamePlay));
  Button& panel =
      kit::cornerButton(canvas, "PanelButton", panelIcon, kit::Corner::TopRight, 1, bind(g, &GadgetScreen::ColorHide));
  kit::named(panel, std::move(panelName));
  kit::named(kit::cornerButton(canvas, "HideButton", "icon_eye", kit::Corner::TopRight, 0, bind(g, &GadgetScreen::hideUI)),
             "Hide controls");
  return {battery, back, panel};
}

Object& flashAnimation(Object& canvas, Color color, float peak, float beat) {
  Image& flash = kit::colorFill(canvas, "FlashAnim", color);
  flash.raycastTarget = false;
  // Replaces the alpha of the colour passed in; the brightness comes from `peak`.
  flash.color.a = 0;
  Object& o = flash.object();
  auto& fade = o.addComponent<FlashFade>();
  fade.peak = peak;
  // The fade ends before the next beat: with a beat of 0.5 s it lasts 0.3 s and leaves 0.2 s dark.
  fade.seconds = beat * 0.6f;
  auto& strobe = o.addComponent<Animator>();
  strobe.addState("Strobe", {beat, true, {{0, "Flash"}}});
  o.addComponent<TorchLight>();
  o.setActive(false);
  return o;
}

Object& shade(Object& parent, Vec2 pos, Vec2 size, Color color) {
  Image& glow = kit::image(parent, "Shade", "glow_radial", pos, size);
  glow.color = color;
  glow.raycastTarget = false;
  Image& core = kit::image(glow.object(), "ShadeCore", "glow_radial", {0, 0}, {size.x * 0.5f, size.y * 0.5f});
  // Nearly white with a tenth of the tint: pure red gives 1, 0.9, 0.9.
  core.color = {0.9f + color.r * 0.1f, 0.9f + color.g * 0.1f, 0.9f + color.b * 0.1f, 1};
  core.raycastTarget = false;
  for (Object* o : {&glow.object(), &core.object()}) {
    auto& pulse = o->addComponent<TweenAnimation>();
    // The core is a child of the glow, so the two scales multiply: at the far end 1.12 x 0.85
    // leaves it at about 0.95 of its size while the glow swells.
    const float to = o == &glow.object() ? 1.12f : 0.85f;
    pulse.steps = {{.kind = TweenKind::scale, .value = {to, to}, .time = 0.12f, .ease = Ease::easeInOutSine,
                    .loop = Loop::pingPong}};
  }
  glow.object().setActive(false);
  return glow.object();
}

// The pill keeps its size whatever the text, so the hint has to fit the 310 by 80 label.
Object& hint(Object& parent, std::string text, Vec2 pos) {
  // On a dark pill, readable on any background.
  Image& pill = kit::image(parent, "Hint", "switch_tray", pos, {340, 96});
  pill.raycastTarget = false;
  pill.color.a = 0.8f;
  Text& t = kit::label(pill.object(), "HintText", std::move(text), {0, 2}, {310, 80}, 42);
  t.color = {1, 1, 1, 0.9f};
  t.raycastTarget = false;
  return pill.object();
}

void addAdPacing(Object& canvas) {
  auto& pacing = canvas.addComponent<AdCaller>();
  // Starts from a full interval, so no ad is due the moment the screen opens.
  pacing.timeRemaining = AdCaller::kInterval;
  pacing.timerIsRunning = true;
}

}  // namespace pb::gadget
