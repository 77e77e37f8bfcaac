// What a test needs to check the layout of a screen as a finger meets it:
// every control on screen (an object with a Selectable or PointerEvents,
// shown), with the rectangle that catches its taps, how far a finger can
// move from its centre along each axis and still reach it, and whether a tap
// at its centre reaches it; the banners drawn over the app; the screen and
// its banner strips. Pixels, origin top-left.
//
//   {"screen":[W,H],"pointSize":P,"insets":[TOP,BOTTOM],
//    "controls":[{"name":..,"path":..,"x":..,"y":..,"w":..,"h":..,
//                 "touch":[W,H],"reachable":B,"interactable":B,"fullScreen":B,
//                 "role":..,"label":..,"order":N,"press":[X,Y] or null,
//                 "checked":B,"value":V,"hold":true,"locked":..}],
//    "banners":[{"name":..,"x":..,"y":..,"w":..,"h":..}]}
//
// x, y: the centre of the area's bounding box; `touch`: the lengths of the
// segments through the centre, along x and along y, whose points reach the
// control; `fullScreen`: the area covers the whole screen (a press area).
//
// What assistive technology is told (access.h): `role` "button", "switch"
// (a Toggle, or a button with a state: `checked`) or "slider" (`value`
// 0..1, along the strip's longer side, bottom or left at 0); `label`, the
// name it is read by; `order`, its place in reading order (rows from the
// top, each from the left; whole-screen areas last); `press`, a point where
// a press reaches it (its centre where that does), null where none does;
// `hold`, present when it acts while held; `locked`, present on a locked
// control, what unlocks it.
#pragma once
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/json.h"

namespace pb {

void describeControls(Engine& e, JsonWriter& w);

// A number that changes when the controls on screen, their places or their
// states change, or what covers them comes or goes: a reader of the report
// asks for it again only then. The coarse one leaves out where the controls
// are, so that one that pulses or wobbles for ever does not change it every
// frame; the exact one changes with every pixel they move (a reader can
// wait for it to stay put). Both come from one walk over the controls.
struct ControlsSignature {
  uint32_t coarse = 0, exact = 0;
  bool operator==(const ControlsSignature&) const = default;
};
ControlsSignature controlsSignature(Engine& e);

}  // namespace pb
