// The settings panel as the gun range's screens use it: three switches
// (haptic pulse, torch flash, screen flash), a close control, a click.
#pragma once
#include "shell/setting.h"

namespace pb {

// Adds the panel (hidden) under `canvas`; returns its Setting component.
// The phone's back gesture closes it, as its close control does. Add it
// after the screen's other controls, so that open it covers them.
Setting& addSettingsPanel(Object& canvas);

}  // namespace pb
