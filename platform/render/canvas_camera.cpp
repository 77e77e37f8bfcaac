/*
 * Points the renderer's camera at a canvas root on every update while enabled, and puts the
 * earlier camera back when disabled.
 */
#include "platform/render/canvas_camera.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/ui/canvas.h"

namespace pb {

PB_CLASS(CanvasCamera) { return b; }

OrthoCamera CanvasCamera::cameraFor(const Object& root, Vec2 screen) {
  const Canvas* canvas = root.getComponent<Canvas>();
  static const Canvas kDefault;
  // Screen pixels per reference pixel, reference pixels per world unit.
  const float k = (canvas ? canvas : &kDefault)->scaleFactor(screen);
  const float unitsPerPixel = std::fabs(root.localScale().y);
  OrthoCamera cam;
  const Vec3 p = root.localPosition();
  cam.position = {p.x, p.y};
  // A screen 1000 pixels high at scale 2 and 0.01 units per pixel shows 5 units, so halfHeight is
  // 2.5; a scale of zero or less gives 0.
  cam.halfHeight = k > 0 ? screen.y * unitsPerPixel / (2 * k) : 0;
  return cam;
}

void CanvasCamera::onEnable() {
  // Saved first, because aim() overwrites it.
  saved_ = renderer(engine()).camera;
  aim();
}

void CanvasCamera::update() { aim(); }

void CanvasCamera::onDisable() { renderer(engine()).camera = saved_; }

void CanvasCamera::aim() { renderer(engine()).camera = cameraFor(object(), device(engine()).screenSize()); }

}  // namespace pb
