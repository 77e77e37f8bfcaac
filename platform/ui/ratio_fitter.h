// Keeps a UI rectangle at a width-to-height ratio by rewriting its UiRect:
//   WidthControlsHeight  the height follows the width;
//   HeightControlsWidth  the width follows the height;
//   FitInParent          the largest rectangle of that ratio inside the parent;
//   EnvelopeParent       the smallest rectangle of that ratio covering the parent.
// The last two stretch the anchors over the parent and clear the offset
// (the pivot places the rectangle). Applied when enabled and in every
// update, so the frame's drawing follows a new screen size at once (the
// pointer hit-testing, which runs before the updates, a frame later). A
// ratio that is not a positive number, or an object without a parent, is
// left alone.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class AspectRatioFitter : public ComponentOf<AspectRatioFitter> {
 public:
  enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  static const ClassInfo& info();
  Mode mode = Mode::None;
  float aspectRatio = 1;  // width / height

  // Fits now, for a screen of that size.
  void apply(Vec2 screenSize);

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace pb
