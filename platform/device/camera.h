// The device's cameras and their live feeds (a screen's camera background).
//
// Backends implement CameraDevice: the list of cameras, and feeds opened on
// a camera by name at a requested size. A feed starts asynchronously where
// the platform asks the user first: it reports Starting, then Playing, or
// Denied / Failed and never plays.
//
// Components use the Camera facade. It traces `camera.start` {name, width,
// height} and `camera.stop` {name}, and skips what cannot be done with one
// log line per kind (no camera, access denied, a camera that failed),
// never a crash. A feed's size is what the camera delivers (0 until known),
// `mirrored` says its picture is flipped vertically and `rotation` by how
// many degrees it must be turned to stand upright.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace pb {

struct CameraInfo {
  std::string name;
  bool frontFacing = false;
};

class CameraDevice {
 public:
  using Feed = int;  // > 0; 0 is no feed
  enum class State { Stopped, Starting, Playing, Denied, Failed };

  virtual ~CameraDevice() = default;
  virtual std::vector<CameraInfo> cameras() const = 0;
  // A feed on the camera `name` at about width x height pixels; 0 when the
  // device has no camera of that name.
  virtual Feed open(std::string_view name, int width, int height) = 0;
  virtual void start(Feed f) = 0;
  virtual void stop(Feed f) = 0;
  // Stops the feed and releases it; its id names nothing afterwards.
  virtual void close(Feed f) = 0;
  virtual State state(Feed f) const = 0;
  virtual int width(Feed f) const = 0;
  virtual int height(Feed f) const = 0;
  virtual bool mirrored(Feed f) const = 0;
  virtual int rotation(Feed f) const = 0;  // degrees
};

class Camera : public Extension, System {
 public:
  // A feed as components hold it; 0 is none (every call on it does nothing).
  using Feed = int;

  explicit Camera(Engine& e);
  ~Camera() override;

  // Empty when the device has no camera (or no camera service).
  std::vector<CameraInfo> cameras() const;
  // A feed for the camera `name` at width x height pixels. Always a feed:
  // one the device cannot give is traced when started and skipped.
  Feed create(std::string_view name, int width, int height);
  void start(Feed f);
  void stop(Feed f);
  // Stops the feed and frees what the device holds for it.
  void close(Feed f);

  // The feeds held: created and not closed (a closed feed's record is freed).
  int feedsHeld() const { return static_cast<int>(feeds_.size()); }

  bool playing(Feed f) const;
  int width(Feed f) const;
  int height(Feed f) const;
  bool mirrored(Feed f) const;
  int rotation(Feed f) const;

 private:
  struct Record {
    Feed id = 0;
    std::string name;
    int width = 0, height = 0;       // as requested
    CameraDevice::Feed device = 0;   // 0: the device has none for it
    bool started = false;
    bool watching = false;           // started, not yet playing or refused
  };
  enum Report : unsigned { kMissing = 1, kDenied = 2, kFailed = 4, kBadFeed = 8 };

  void tick(Engine&) override;
  Record* record(Feed f, bool report = true);
  const Record* record(Feed f) const;
  CameraDevice* device() const { return engine_.services().camera; }
  // Logs a refusal once per kind; false while the feed may still play.
  bool refused(Record& r);
  void once(unsigned kind, std::string_view text, bool error = false);

  Engine& engine_;
  std::vector<Record> feeds_;  // open feeds, by increasing id
  Feed nextFeed_ = 1;          // ids below it were given out; those not in feeds_ are closed
  unsigned reported_ = 0;
};

inline Camera& camera(Engine& e) { return e.ext<Camera>(); }

}  // namespace pb
