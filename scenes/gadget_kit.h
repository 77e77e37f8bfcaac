// The parts the three gadget screens (light saber, taser, trimmer) build
// alike: the press area, the battery display, the empty-battery panel with
// its recharge control, switches with off-markers, the flash animation, the
// shade, the paced interstitials and the sprite lists they index.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "scenes/ui_kit.h"

namespace pb {
class GadgetScreen;
class SwitchedGadget;
}  // namespace pb

namespace pb::gadget {

// The sprites named prefix_0, prefix_1, ... prefix_(count - 1).
std::vector<const Sprite*> numberedSprites(Engine& e, const std::string& prefix, int count);
inline constexpr int kBackgrounds = 12;

// A transparent area catching presses, filling `parent` under what is
// added after it; `name` is what a screen reader calls it (it acts while held).
Object& pressArea(Object& parent, std::string name, std::function<void()> down, std::function<void()> up);

// The battery display: its shell (`root`, for the controls hidden
// together) and the filled level image (`level`, the model's `battery`).
struct BatteryDisplay {
  Object& root;
  Object& level;
};
BatteryDisplay batteryDisplay(Object& parent, Vec2 pos);

// The empty-battery panel, hidden, with its recharge control.
Object& emptyBatteryPanel(Object& canvas, std::function<void()> recharge);

// The tray of the flash, sound and vibration switches (the panel the panel
// toggle hides). Each switch is a round icon button whose first child is its
// off-marker, shown while the switch is off.
struct Switches {
  Button &flash, &sound, &vibrate;
};
Switches switchTray(Object& canvas, SwitchedGadget& gadget);

// The controls every gadget screen has: the battery display (the model's
// `battery`), the back control, the panel toggle (`panelIcon`, read as
// `panelName`) and the control that hides and shows the others.
struct Controls {
  BatteryDisplay battery;
  Button& back;
  Button& panel;
};
Controls controls(Object& canvas, GadgetScreen& gadget, std::string_view panelIcon, std::string panelName);

// The flash animation, hidden: a full-screen flash of `color` lit at every
// beat and fading out, with the torch on while it shows.
Object& flashAnimation(Object& canvas, Color color, float peak, float beat);

// The shade, hidden: a glow of `color` and a brighter core inside it, both
// pulsing gently.
Object& shade(Object& parent, Vec2 pos, Vec2 size, Color color);

// What to do, in small type beside the gadget.
Object& hint(Object& parent, std::string text, Vec2 pos);

// The screen's own interstitial pacing: the first paced ad after 15 s.
void addAdPacing(Object& canvas);

}  // namespace pb::gadget
