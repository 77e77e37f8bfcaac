// The headless camera: a list of cameras a test or a script sets up, and
// feeds that play at once (or are denied, when access is refused). A feed
// delivers the camera's size, or the requested size when the camera has
// none set; mirrored and rotation come from the camera.
#pragma once
#include <string>
#include <vector>

#include "platform/device/camera.h"

namespace pb {

class HeadlessCamera : public CameraDevice {
 public:
  struct FakeCamera {
    std::string name;
    bool frontFacing = false;
    int width = 0, height = 0;  // 0: the requested size
    bool mirrored = false;
    int rotation = 0;
  };

  // A rear and a front camera, as on most phones.
  HeadlessCamera();
  // Adds a camera, or replaces the one of that name.
  void add(FakeCamera camera);
  // No camera at all.
  void clear() { cameras_.clear(); }
  // Whether the user lets the app use the camera (a refusal denies every start).
  void setDenied(bool denied) { denied_ = denied; }
  int feedsOpen() const { return static_cast<int>(feeds_.size()); }

  std::vector<CameraInfo> cameras() const override;
  Feed open(std::string_view name, int width, int height) override;
  void start(Feed f) override;
  void stop(Feed f) override;
  void close(Feed f) override;
  State state(Feed f) const override;
  int width(Feed f) const override;
  int height(Feed f) const override;
  bool mirrored(Feed f) const override;
  int rotation(Feed f) const override;

 private:
  struct Open {
    Feed id = 0;
    std::string camera;
    int width = 0, height = 0;
    State state = State::Stopped;
  };
  const FakeCamera* find(const std::string& name) const;
  Open* feed(Feed f);
  const Open* feed(Feed f) const;
  // The feed's camera while the feed is open and the camera still there.
  const FakeCamera* cameraOf(Feed f) const;

  std::vector<FakeCamera> cameras_;
  std::vector<Open> feeds_;  // the open feeds; a closed one is freed
  Feed nextFeed_ = 1;
  bool denied_ = false;
};

}  // namespace pb
