// Lines the world up with a canvas placed in the world. A canvas root whose
// transform places it in the world (scale: world units per reference pixel,
// position: the world point at the canvas centre) gives its UI objects world
// positions in world units; this component, on that root, points the
// camera so that world sprites and particles at those positions are drawn
// where the UI is (world pictures behind a UI laid out in world units). It
// follows the screen's size every frame and puts the camera it found back
// when it is disabled (the scene is left).
#pragma once
#include "platform/engine/class_info.h"
#include "platform/render/renderer.h"

namespace pb {

class CanvasCamera : public ComponentOf<CanvasCamera> {
 public:
  static const ClassInfo& info();

  // The camera that shows the world as the canvas on `root` lays it out on
  // a screen of that size.
  static OrthoCamera cameraFor(const Object& root, Vec2 screen);

 protected:
  void onEnable() override;
  void update() override;
  void onDisable() override;

 private:
  void aim();
  OrthoCamera saved_;
};

}  // namespace pb
