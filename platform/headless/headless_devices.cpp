/*
 * Backs audio, input and the service table with in-memory state: a script sets it, poll() copies
 * it into a frame, and services() hands the fakes to an engine.
 */
#include "platform/headless/headless_devices.h"

#include <algorithm>

namespace pb {

double HeadlessAudio::now() const { return clock_ ? clock_->time() : 0.0; }

AudioDevice::Voice HeadlessAudio::play(const Clip& clip, bool loop, float) { return voices_.start(clip, loop, now()); }

void HeadlessAudio::stop(Voice id) { voices_.stop(id); }

bool HeadlessAudio::playing(Voice id) const { return voices_.playing(id, now()); }

void HeadlessInput::poll(InputFrame& frame) {
  frame.touchCount = 0;
  for (const Touch& t : pending_) {
    // Touches past the frame's limit are lost, since the queue is emptied below.
    if (frame.touchCount == InputFrame::kMaxTouches) break;
    frame.touches[frame.touchCount++] = t;
  }
  pending_.clear();
  frame.acceleration = accel_;
  frame.rotationRate = rotation_;
  frame.hasRotation = hasRotation_;
  frame.mousePosition = mousePos_;
  frame.mouseDown = mouseDown_;
  frame.motionAccess = access_;
}

void HeadlessDevices::relaunch() {
  ads.restart();
  fallback.restart();
}

// The pointers lead into this object, so it must outlive the engine given them and not move
// meanwhile.
Services HeadlessDevices::services(PrefsStore* prefs) {
  Services s;
  s.prefs = prefs;
  s.audio = &audio;
  s.input = &input;
  s.vibrator = &vibrator;
  s.haptics = &haptics;
  s.torch = &torch;
  s.screen = &screen;
  s.network = &network;
  s.sharer = &sharer;
  s.camera = &camera;
  s.ads = &ads;
  s.fallbackAds = &fallback;
  return s;
}

}  // namespace pb
