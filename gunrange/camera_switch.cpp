#include "gunrange/camera_switch.h"

namespace pb {

PB_CLASS(CameraSwitch) {
  return b.PB_OPS(Toggle).PB_FIELDS(backGround, fit, backdrop).field("on", [](const Component& c) {
    return Value(static_cast<const CameraSwitch&>(c).on());
  });
}

void CameraSwitch::Toggle() {
  if (CameraAccess* a = access_.get()) {
    a->destroy();
    access_.reset();
    return;
  }
  RawImage* bg = backGround.get();
  if (!bg) {
    engine().logError("CameraSwitch: no background to show the camera on");
    return;
  }
  auto& a = bg->object().addComponent<CameraAccess>();
  // CameraAccess reads backGround in its start, so it must be set before that runs.
  a.backGround = backGround;
  a.fit = fit;
  access_ = Ref<CameraAccess>(&a);
}

void CameraSwitch::update() {
  const CameraAccess* a = access_.get();
  bool showing = a && a->camAvaliabe;
  if (Object* b = backdrop.get(); b && b->activeSelf() == showing) b->setActive(!showing);
  // Lit only while the picture shows: no camera, a refusal or a pending
  // question leaves the range and the control as they were.
  if (Image* i = icon.get()) i->color = showing ? Color{1, 0.85f, 0.3f, 1} : Color::white();
}

}  // namespace pb
