// The live picture of the phone's rear camera as a full-screen background:
// when it starts it opens a feed on the last rear camera listed (at the
// screen's size) and starts it; the background shows the feed from the
// frame it plays, kept at the feed's aspect ratio, flipped and turned as
// the feed reports. No camera, front cameras only, or a refusal leave the
// background's own picture (one log line). Removed, it stops the feed and
// gives the background its picture back.
#pragma once
#include <string>

#include "platform/device/camera.h"
#include "platform/ui/ratio_fitter.h"
#include "platform/ui/widgets.h"

namespace pb {

class CameraAccess : public ComponentOf<CameraAccess> {
 public:
  static const ClassInfo& info();

  bool camAvaliabe = false;  // configured start value; true while the feed is shown
  Ref<RawImage> backGround;  // configured
  Ref<AspectRatioFitter> fit;  // configured

  Camera::Feed feed() const { return backCam; }

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void showFeed(bool on);
  Camera::Feed backCam = 0;
  std::string defaultBackground;
};

}  // namespace pb
