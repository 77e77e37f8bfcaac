// What a test needs to check the layout of a screen as a finger meets it:
// every control on screen (an object with a Selectable or PointerEvents,
// shown), with the rectangle that catches its taps, how far a finger can
// move from its centre along each axis and still reach it, and whether a tap
// at its centre reaches it; the banners drawn over the app; the screen and
// its banner strips. Pixels, origin top-left.
//
//   {"screen":[W,H],"pointSize":P,"insets":[TOP,BOTTOM],
//    "controls":[{"name":..,"path":..,"x":..,"y":..,"w":..,"h":..,
//                 "touch":[W,H],"reachable":B,"interactable":B,"fullScreen":B}],
//    "banners":[{"name":..,"x":..,"y":..,"w":..,"h":..}]}
//
// x, y: the centre of the area's bounding box; `touch`: the lengths of the
// segments through the centre, along x and along y, whose points reach the
// control; `fullScreen`: the area covers the whole screen (a press area).
#pragma once
#include "platform/engine/engine.h"
#include "platform/engine/json.h"

namespace pb {

void describeControls(Engine& e, JsonWriter& w);

}  // namespace pb
