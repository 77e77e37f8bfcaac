/*
 * Puts a rear camera's feed on a background image and takes it off again. start saves the
 * background's texture and opens the feed, update follows the feed's state frame by frame, and
 * onDestroy closes it. backCam is 0 while no feed is held, and update and onDestroy then do
 * nothing; camAvaliabe records which picture the background carries, so showFeed runs only on a
 * change.
 */
#include "gunrange/camera_access.h"

#include "platform/device/device.h"
#include "platform/render/renderer.h"

namespace pb {

PB_CLASS(CameraAccess) {
  return b.PB_FIELDS(camAvaliabe, backGround, fit).field("feedPlaying", [](const Component& c) {
    const auto& ca = static_cast<const CameraAccess&>(c);
    return Value(camera(ca.engine()).playing(ca.feed()));
  });
}

void CameraAccess::start() {
  // Saved before the feed can replace the texture, since showFeed(false) restores from this copy.
  if (RawImage* bg = backGround.get()) defaultBackground = bg->texture;
  Camera& cam = camera(engine());
  std::vector<CameraInfo> cameras = cam.cameras();
  if (cameras.empty()) {
    // The configured value may be true, so it is cleared when there is nothing to show.
    camAvaliabe = false;
    engine().log("the device has no camera; the background stays");
    return;
  }
  Vec2 screen = device(engine()).screenSize();
  for (const CameraInfo& c : cameras) {
    if (c.frontFacing) continue;
    // A later rear camera replaces an earlier one, whose feed never starts.
    if (backCam) cam.close(backCam);
    backCam = cam.create(c.name, static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  if (!backCam) {
    engine().log("the device has no rear camera; the background stays");
    return;
  }
  cam.start(backCam);
}

void CameraAccess::showFeed(bool on) {
  camAvaliabe = on;
  RawImage* bg = backGround.get();
  if (!bg) return;
  bg->texture = on ? renderer(engine()).cameraFeedTexture : defaultBackground;
  // update turns and flips the background to suit the feed; its own picture needs the plain
  // transform back.
  if (!on) {
    bg->object().setLocalScale({1, 1, 1});
    bg->object().setLocalEulerAngles({0, 0, 0});
  }
}

void CameraAccess::update() {
  if (!backCam) return;
  Camera& cam = camera(engine());
  // Shown from the frame the picture arrives (the user may be asked
  // first); a feed that stops gives the background its picture back.
  bool playing = cam.playing(backCam);
  if (playing != camAvaliabe) showFeed(playing);
  if (!camAvaliabe) return;
  int w = cam.width(backCam), h = cam.height(backCam);
  // The size test keeps a zero height out of the division; 1280 by 720 gives about 1.78.
  if (AspectRatioFitter* f = fit.get(); f && w > 0 && h > 0) f->aspectRatio = float(w) / float(h);
  if (RawImage* bg = backGround.get()) {
    // A mirrored feed is flipped top to bottom, and a reported rotation of 90 becomes a z angle of
    // -90.
    bg->object().setLocalScale({1, cam.mirrored(backCam) ? -1.0f : 1.0f, 1});
    bg->object().setLocalEulerAngles({0, 0, -float(cam.rotation(backCam))});
  }
}

void CameraAccess::onDestroy() {
  if (!backCam) return;
  camera(engine()).close(backCam);
  backCam = 0;
  if (camAvaliabe) showFeed(false);
}

}  // namespace pb
