/*
 * Carries out device effects through the optional services the engine holds, and answers questions
 * about the device with defaults when a service is absent. An effect call writes its trace event
 * first, then looks its service up afresh and tries it, so the trace shows the request even when
 * the device refuses it. A null service and a false result are treated alike: both end in
 * missing(). Queries leave no trace and log nothing.
 */
#include "platform/device/device.h"

#include <string>
#include <utility>

namespace pb {

std::string_view hapticName(HapticPreset p) {
  switch (p) {
    case HapticPreset::Selection: return "selection";
    case HapticPreset::Success: return "success";
    case HapticPreset::Warning: return "warning";
    case HapticPreset::Failure: return "failure";
    case HapticPreset::LightImpact: return "light";
    case HapticPreset::MediumImpact: return "medium";
    case HapticPreset::HeavyImpact: return "heavy";
  }
  return "unknown";
}

std::string_view orientationName(Orientation o) {
  switch (o) {
    case Orientation::Portrait: return "portrait";
    case Orientation::LandscapeLeft: return "landscapeLeft";
    case Orientation::LandscapeRight: return "landscapeRight";
    case Orientation::AutoRotation: return "auto";
  }
  return "unknown";
}

// `bit` is a power of two for one kind of refusal; once set in reported_ it stays set, so later
// refusals return early. vibrate() and rumble() share bit 1: if both fail in turn, the first sets
// it and logs, the second finds it set and stays silent. A new kind needs an unused bit, or its
// log line could be swallowed.
void Device::missing(unsigned bit, std::string_view what) {
  if (reported_ & bit) return;
  reported_ |= bit;
  engine_.log(std::string(what) + " is not available on this device; skipped");
}

void Device::vibrate() {
  engine_.trace().event("vibrate");
  auto* v = engine_.services().vibrator;
  if (!v || !v->vibrate()) missing(1, "vibration");
}

void Device::rumble(int ms) {
  engine_.trace().event("vibrate").field("ms", static_cast<int64_t>(ms));
  auto* v = engine_.services().vibrator;
  if (!v || !v->rumble(ms)) missing(1, "vibration");
}

void Device::haptic(HapticPreset preset) {
  engine_.trace().event("haptic").field("preset", hapticName(preset));
  auto* h = engine_.services().haptics;
  if (!h || !h->play(preset)) missing(2, "haptic feedback");
}

void Device::torch(bool on) {
  engine_.trace().event("torch").field("on", on);
  auto* t = engine_.services().torch;
  if (!t || !t->setOn(on)) missing(4, "the torch");
}

void Device::setSleepTimeout(int timeout) {
  engine_.trace().event("screen.sleep").field("timeout", timeout);
  auto* s = engine_.services().screen;
  if (!s || !s->setSleepTimeout(timeout)) missing(8, "keeping the screen awake");
}

void Device::setOrientation(Orientation o) {
  engine_.trace().event("screen.orientation").field("value", orientationName(o));
  auto* s = engine_.services().screen;
  if (!s || !s->setOrientation(o)) missing(16, "locking the screen orientation");
}

void Device::setFullScreen(bool on) {
  engine_.trace().event("screen.fullscreen").field("on", on);
  auto* s = engine_.services().screen;
  if (!s || !s->setFullScreen(on)) missing(32, "switching full screen");
}

bool Device::share(std::string_view text, Sharer::Done shared) {
  engine_.trace().event("share.text").field("text", text);
  auto* s = engine_.services().sharer;
  // `shared` is moved into the call, so it is spent even when the sharer refuses; nothing here
  // invokes it on the false path.
  if (s && s->share({.text = text}, std::move(shared))) return true;
  missing(64, "sharing");
  return false;
}

bool Device::networkReachable() const {
  auto* n = engine_.services().network;
  return n && n->reachable();
}

PlatformKind Device::platform() const {
  auto* n = engine_.services().network;
  return n ? n->platform() : PlatformKind::Desktop;
}

Vec2 Device::screenSize() const {
  auto* s = engine_.services().screen;
  return s ? s->size() : Vec2{1080, 1920};
}

float Device::pointSize() const {
  auto* s = engine_.services().screen;
  float p = s ? s->pointSize() : 1;
  // Zero, negative and NaN sizes all fail p > 0 and become 1, so callers may divide by the result.
  return p > 0 ? p : 1;
}

bool Device::reducedMotion() const {
  auto* s = engine_.services().screen;
  return s && s->reducedMotion();
}

void Device::share(std::string_view title, std::string_view address) {
  engine_.trace().event("share").field("title", title).field("address", address);
  auto* s = engine_.services().sharer;
  if (!s || !s->share({.title = title, .address = address, .link = true}, {})) missing(64, "sharing");
}

}  // namespace pb
