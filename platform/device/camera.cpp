/*
 * Maps the feed ids that components hold to feeds of the camera device, which may be absent or
 * refuse. create() makes a record even when the device offers nothing, and the other calls look
 * the record up and do nothing, or return zero or false, without one. Starting can settle later,
 * so start() marks the feed as watched and tick() polls it each input phase until it plays or is
 * refused.
 */
#include "platform/device/camera.h"

#include <climits>
#include <string>

namespace pb {

using State = CameraDevice::State;

Camera::Camera(Engine& e) : engine_(e) { engine_.addSystem(Phase::Input, this); }

Camera::~Camera() {
  engine_.removeSystem(this);
  if (auto* d = device())
    for (Record& r : feeds_)
      if (r.device) d->close(r.device);
}

void Camera::once(unsigned kind, std::string_view text, bool error) {
  // One bit per kind, shared by all feeds: a second camera that fails is not logged again.
  if (reported_ & kind) return;
  reported_ |= kind;
  if (error) engine_.logError(text);
  else engine_.log(text);
}

Camera::Record* Camera::record(Feed f, bool report) {
  for (Record& r : feeds_)
    if (r.id == f) return &r;
  // A closed feed is quiet; one never given out is reported.
  bool closed = f > 0 && f < nextFeed_;
  if (f != 0 && !closed && report) once(kBadFeed, "camera feed " + std::to_string(f) + " does not exist; skipped", true);
  return nullptr;
}

const Camera::Record* Camera::record(Feed f) const {
  for (const Record& r : feeds_)
    if (r.id == f) return &r;
  return nullptr;
}

std::vector<CameraInfo> Camera::cameras() const {
  auto* d = device();
  return d ? d->cameras() : std::vector<CameraInfo>{};
}

Camera::Feed Camera::create(std::string_view name, int width, int height) {
  // Ids are not reused, which is how record() tells a closed feed from one never created; stopping
  // here keeps the counter from overflowing.
  if (nextFeed_ == INT_MAX) {
    once(kBadFeed, "too many camera feeds created; skipped", true);
    return 0;
  }
  Record r;
  r.id = nextFeed_++;
  r.name = name;
  r.width = width > 0 ? width : 0;
  r.height = height > 0 ? height : 0;
  if (auto* d = device()) r.device = d->open(name, r.width, r.height);
  feeds_.push_back(std::move(r));
  return feeds_.back().id;
}

// Uses the device unchecked, so callers must first make sure that it exists and that r.device is
// not 0.
bool Camera::refused(Record& r) {
  State s = device()->state(r.device);
  if (s == State::Denied) once(kDenied, "camera access was denied; the camera picture is not shown");
  else if (s == State::Failed) once(kFailed, "the camera \"" + r.name + "\" could not be started; the camera picture is not shown");
  else return false;
  return true;
}

void Camera::start(Feed f) {
  Record* r = record(f);
  if (!r || r->started) return;
  // Set before the availability check, so a feed without a device traces one start, ignores
  // repeats and still gets its matching stop event.
  r->started = true;
  engine_.trace().event("camera.start").field("name", r->name).field("width", r->width).field("height", r->height);
  if (!device() || !r->device) {
    once(kMissing, "the camera \"" + r->name + "\" is not available on this device; skipped");
    return;
  }
  device()->start(r->device);
  // An immediate refusal is logged here and leaves nothing for tick() to poll.
  r->watching = !refused(*r);
}

void Camera::stop(Feed f) {
  Record* r = record(f);
  if (!r || !r->started) return;
  r->started = r->watching = false;
  engine_.trace().event("camera.stop").field("name", r->name);
  if (device() && r->device) device()->stop(r->device);
}

void Camera::close(Feed f) {
  stop(f);
  Record* r = record(f, false);
  if (!r) return;
  if (device() && r->device) device()->close(r->device);
  // Erasing shifts the later records down, so Record pointers must not be kept across a close; the
  // order by id survives.
  feeds_.erase(feeds_.begin() + (r - feeds_.data()));
}

void Camera::tick(Engine&) {
  // A started feed is refused later where the platform asks the user.
  for (Record& r : feeds_) {
    if (!r.watching || !device()) continue;
    State s = device()->state(r.device);
    // Only watching ends here. A refused feed stays started, so another attempt needs stop()
    // before start().
    if (s == State::Playing || refused(r)) r.watching = false;
  }
}

bool Camera::playing(Feed f) const {
  const Record* r = record(f);
  return r && r->started && r->device && device() && device()->state(r->device) == State::Playing;
}

int Camera::width(Feed f) const {
  const Record* r = record(f);
  return r && r->device && device() ? device()->width(r->device) : 0;
}

int Camera::height(Feed f) const {
  const Record* r = record(f);
  return r && r->device && device() ? device()->height(r->device) : 0;
}

bool Camera::mirrored(Feed f) const {
  const Record* r = record(f);
  return r && r->device && device() && device()->mirrored(r->device);
}

int Camera::rotation(Feed f) const {
  const Record* r = record(f);
  return r && r->device && device() ? device()->rotation(r->device) : 0;
}

}  // namespace pb
