// The shooting screen's camera control ("CameraButton"): the first press
// adds a CameraAccess to the background (the camera is asked for only
// then), the next removes it, which stops the feed. While the camera
// picture shows, the screen's own backdrop (drawn in the world, over the
// feed) is hidden, and the control is lit.
#pragma once
#include "gunrange/camera_access.h"

namespace pb {

class CameraSwitch : public ComponentOf<CameraSwitch> {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<RawImage> backGround;
  Ref<AspectRatioFitter> fit;
  Ref<Object> backdrop;
  Ref<Image> icon;

  void Toggle();
  bool on() const { return access_.alive(); }

 protected:
  void update() override;

 private:
  Ref<CameraAccess> access_;
};

}  // namespace pb
