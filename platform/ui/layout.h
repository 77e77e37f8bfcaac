// Where UI objects sit on the screen.
//
// Stable interface: the draw list is built from screenRect() and the
// frames below; keep these names and shapes as they are.
//
// Spaces. Inside a canvas: reference pixels, y up (a UiRect's anchors, size
// and offset). On screen: pixels, origin top-left, y down, rotations in
// degrees counter-clockwise (the draw list's convention). Pointer positions
// from Input have their origin at the bottom-left: pointerToScreen()
// converts.
//
// Layout root: the outermost ancestor (or the object itself) with a
// Canvas; it fills the screen, whatever its own rectangle and transform (a
// safe-area canvas: the screen between the banner strips, screen_insets.h).
// An object outside any canvas is laid out under its topmost ancestor as a
// canvas with default settings. An object without a UiRect fills its
// parent, moved by its local position.
//
// Drawing order is hierarchy order: the current scene's roots, then the
// objects that survive scene loads; depth first, a parent before its
// children, siblings in order. Later draws on top; hit-testing
// (event_system.h) walks the same order backwards.
#pragma once
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace pb {

struct ScreenRect {
  Vec2 center;                        // screen pixels, origin top-left, y down
  Vec2 size;                          // unrotated, never negative
  float rotation = 0;                 // degrees, counter-clockwise on screen
  bool flipX = false, flipY = false;  // negative scale along that axis
};

// An object's placement, for walking a UI tree top-down without walking up
// for every object: the canvas-space transform of its pivot and its size.
struct UiFrame {
  Vec2 origin;                    // the pivot, canvas units (origin bottom-left, y up)
  Vec2 axisX{1, 0}, axisY{0, 1};  // the object's local unit axes in canvas units
  Vec2 size;                      // the rectangle, reference pixels, before scale
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0;             // accumulated about z, degrees
  Vec2 scale{1, 1};               // accumulated local scale
  float canvasScale = 1;          // screen pixels per reference pixel
  float screenHeight = 0;
  // How far the screen reaches beyond the rectangle at its top and bottom,
  // reference pixels: a safe-area canvas's banner strips, passed on to
  // children that span their parent's full height (a `bleed` child covers
  // them).
  float insetTop = 0, insetBottom = 0;
};

// The frame of a layout root: the canvas filling the screen (nullptr: a
// canvas with default settings).
UiFrame canvasFrame(const Canvas* canvas, Vec2 screenSize);
// The frame of `child` inside its parent's frame.
UiFrame childFrame(const UiFrame& parent, const Object& child);
// The frame of any object, from its layout root.
UiFrame uiFrame(const Object& o, Vec2 screenSize);

// The object's rectangle on the screen.
ScreenRect screenRect(const Object& o, Vec2 screenSize);
ScreenRect screenRect(const UiFrame& f);

// Whether a screen point lies on the rectangle (edges included); an empty
// rectangle contains nothing.
bool contains(const ScreenRect& r, Vec2 screenPoint);

// Input's pointer positions (origin bottom-left) to screen pixels and back.
inline Vec2 pointerToScreen(Vec2 p, Vec2 screenSize) { return {p.x, screenSize.y - p.y}; }
inline Vec2 screenToPointer(Vec2 s, Vec2 screenSize) { return {s.x, screenSize.y - s.y}; }

}  // namespace pb
