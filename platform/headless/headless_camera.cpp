/*
 * Simulates cameras and the feeds opened on them. A feed stores its camera's name, not a pointer,
 * and looks it up again on each query, so replacing or removing a camera shows at once in feeds
 * already open. A feed is opened, then started, and stays known by its id until it is closed.
 */
#include "platform/headless/headless_camera.h"

#include <climits>

namespace pb {

HeadlessCamera::HeadlessCamera() : cameras_{{"rear", false}, {"front", true}} {}

void HeadlessCamera::add(FakeCamera s) {
  for (FakeCamera& old : cameras_)
    if (old.name == s.name) {
      // Replaced in place, so the camera keeps its position in the list.
      old = std::move(s);
      return;
    }
  cameras_.push_back(std::move(s));
}

const HeadlessCamera::FakeCamera* HeadlessCamera::find(const std::string& name) const {
  for (const FakeCamera& s : cameras_)
    if (s.name == name) return &s;
  return nullptr;
}

HeadlessCamera::Open* HeadlessCamera::feed(Feed f) {
  for (Open& o : feeds_)
    if (o.id == f) return &o;
  return nullptr;
}

const HeadlessCamera::Open* HeadlessCamera::feed(Feed f) const {
  return const_cast<HeadlessCamera*>(this)->feed(f);
}

const HeadlessCamera::FakeCamera* HeadlessCamera::cameraOf(Feed f) const {
  const Open* o = feed(f);
  return o ? find(o->camera) : nullptr;
}

std::vector<CameraInfo> HeadlessCamera::cameras() const {
  std::vector<CameraInfo> out;
  for (const FakeCamera& s : cameras_) out.push_back({s.name, s.frontFacing});
  return out;
}

// Ids count up from 1 and are not reused, so a closed feed's id cannot reach a later feed; 0 means
// that nothing was opened.
CameraDevice::Feed HeadlessCamera::open(std::string_view name, int width, int height) {
  if (!find(std::string(name)) || nextFeed_ == INT_MAX) return 0;
  feeds_.push_back({nextFeed_++, std::string(name), width, height});
  return feeds_.back().id;
}

void HeadlessCamera::start(Feed f) {
  Open* o = feed(f);
  if (!o) return;
  // Checked before the refusal, so a missing camera gives Failed even when access is denied.
  if (!find(o->camera)) o->state = State::Failed;  // removed since it was opened
  else o->state = denied_ ? State::Denied : State::Playing;
}

void HeadlessCamera::stop(Feed f) {
  if (Open* o = feed(f)) o->state = State::Stopped;
}

void HeadlessCamera::close(Feed f) {
  // The pointer difference is the feed's index. Erasing shifts the later feeds, so pointers from
  // feed() do not outlast a close.
  if (Open* o = feed(f)) feeds_.erase(feeds_.begin() + (o - feeds_.data()));
}

CameraDevice::State HeadlessCamera::state(Feed f) const {
  const Open* o = feed(f);
  // Failed below is only reported, not stored: if a camera of that name is added again, the feed
  // reads as Playing.
  if (!o) return State::Stopped;
  // A camera taken away while its feed plays stops delivering.
  if (o->state == State::Playing && !find(o->camera)) return State::Failed;
  return o->state;
}

int HeadlessCamera::width(Feed f) const {
  const FakeCamera* s = cameraOf(f);
  // A camera was found, so the feed is open and feed(f) is not null. Opened at 640, a camera of
  // width 0 gives 640 and one of 1280 gives 1280.
  return !s ? 0 : s->width > 0 ? s->width : feed(f)->width;
}

int HeadlessCamera::height(Feed f) const {
  const FakeCamera* s = cameraOf(f);
  return !s ? 0 : s->height > 0 ? s->height : feed(f)->height;
}

bool HeadlessCamera::mirrored(Feed f) const {
  const FakeCamera* s = cameraOf(f);
  return s && s->mirrored;
}

int HeadlessCamera::rotation(Feed f) const {
  const FakeCamera* s = cameraOf(f);
  return s ? s->rotation : 0;
}

}  // namespace pb
