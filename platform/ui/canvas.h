// The root of a UI tree. A canvas fills the screen whatever its own
// rectangle and transform say; its children are laid out in reference
// pixels, scaled to the screen by one factor:
//   MatchWidthOrHeight  blends, in log space, the width ratio (match 0) and
//                       the height ratio (match 1) of screen to reference;
//   Expand              the smaller ratio: the whole reference area shows,
//                       the canvas grows along the other axis;
//   Shrink              the larger ratio: the canvas never exceeds the
//                       reference area along either axis.
// With `safeArea` the canvas's rectangle is the screen between the strips
// kept for banners (screen_insets.h), and the scale fits the reference area
// into it; children whose UiRect has `bleed` still reach the screen's edges.
// A canvas makes sure the engine has an EventSystem, so its controls get
// taps. A disabled Canvas component hides its tree from pointers.
// A canvas `behindWorld` is painted under the world's sprites and particles
// instead of over them (a backdrop picture behind flying projectiles); for
// pointers it is a canvas like any other.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class Canvas : public ComponentOf<Canvas> {
 public:
  enum class ScaleMode { MatchWidthOrHeight, Expand, Shrink };
  static const ClassInfo& info();
  Vec2 referenceResolution{1080, 1920};
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0: width, 1: height (clamped)
  bool behindWorld = false;
  bool safeArea = false;

  // Screen pixels per reference pixel on a screen of that size; 1 when the
  // screen or the reference has no area.
  float scaleFactor(Vec2 screenSize) const;

 protected:
  void awake() override;
};

}  // namespace pb
