// The browser's cameras (platform/web/js/camera.js): the list from
// enumerateDevices(), feeds from getUserMedia() into hidden video elements.
// The camera is asked for when a feed starts, never before; the answer
// comes later, so a started feed is Starting until it plays or is refused.
// Frames arrive upright: rotation 0, never mirrored.
#pragma once
#include "platform/device/camera.h"

namespace pb {

class WebCamera : public CameraDevice {
 public:
  std::vector<CameraInfo> cameras() const override;
  Feed open(std::string_view name, int width, int height) override;
  void start(Feed f) override;
  void stop(Feed f) override;
  void close(Feed f) override;
  State state(Feed f) const override;
  int width(Feed f) const override;
  int height(Feed f) const override;
  bool mirrored(Feed) const override { return false; }
  int rotation(Feed) const override { return 0; }
};

}  // namespace pb
