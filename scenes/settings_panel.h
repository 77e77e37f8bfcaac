// The settings panel as the gun range's screens use it: three switches
// (haptic pulse, torch flash, screen flash), a close control, a click.
#pragma once
#include "shell/setting.h"

namespace pb {

// Adds the panel (hidden) under `canvas`; returns its Setting component.
// The phone's back gesture closes it, as its close control does.
Setting& addSettingsPanel(Object& canvas);
// The corner control that opens the panel (top right).
Button& addSettingsButton(Object& canvas, Setting& setting);

}  // namespace pb
