// Scales its object, every frame, so that its SpriteRenderer's sprite covers
// the whole screen as the renderer's camera sees it, whatever the screen's
// shape (a world backdrop: tall phones, tablets, a landscape window that
// would otherwise show bare sides), keeping the sprite's proportions and
// centred on the camera; while the screen shakes (fx/screen_shake.h) it
// grows by the furthest the shake can swing, so no edge shows.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class ScreenCover : public ComponentOf<ScreenCover> {
 public:
  static const ClassInfo& info();

 protected:
  void update() override;
};

}  // namespace pb
