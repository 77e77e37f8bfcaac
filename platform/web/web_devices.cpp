/*
 * Carries the engine's device calls to the page and gathers the page's input for the next frame.
 * Output such as sound, vibration, screen requests, logs and ads goes out at once, with flags and
 * enums as plain numbers and text as a pointer with a length. Input events only update fields
 * until poll() copies them into a frame and moves each finger on to its next phase. Voices are
 * timed here, so playing() needs no answer from the page, while share outcomes return later by
 * token. services() ties the devices together for the engine.
 */
#include "platform/web/web_devices.h"

#include "platform/engine/json.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/web/js_bridge.h"

namespace pb {

namespace {
double nowSeconds() { return emscripten_get_now() / 1000.0; }
}  // namespace

// --- audio -------------------------------------------------------------------

int WebAudio::bufferOf(const Clip& clip) const {
  // Clips match by address, so an equal copy of a listed clip is not found and gives -1.
  for (size_t i = 0; i < buffers_.size(); ++i)
    if (buffers_[i] == &clip) return static_cast<int>(i);
  return -1;
}

void WebAudio::upload(int id, const std::vector<float>& samples, int rate) {
  if (id < 0 || id >= static_cast<int>(buffers_.size()) || samples.empty()) return;
  pbjs_audio_buffer(id, samples.data(), static_cast<int>(samples.size()), rate);
}

int WebAudio::sampleRate() const { return present_ ? pbjs_audio_rate() : 0; }

// The voice table's id also names the voice on the page, so stop() and tune() pass it on without a
// lookup. The voice is registered even when nothing can sound, so the caller still gets an id to
// ask about.
AudioDevice::Voice WebAudio::play(const Clip& clip, bool loop, float volume) {
  Voice id = voices_.start(clip, loop, nowSeconds());
  // A clip whose samples are still being made counts as playing for its
  // length all the same, as it would with sound.
  int buffer = bufferOf(clip);
  if (buffer >= 0 && present_) pbjs_audio_play(id, buffer, loop ? 1 : 0, volume);
  return id;
}

void WebAudio::stop(Voice id) {
  voices_.stop(id);
  if (present_) pbjs_audio_stop(id);
}

void WebAudio::tune(Voice id, float rate, float volume) {
  if (present_) pbjs_audio_tune(id, rate, volume);
}

bool WebAudio::playing(Voice id) const { return voices_.playing(id, nowSeconds()); }

// --- input -------------------------------------------------------------------

WebInput::Finger* WebInput::finger(int pointerId) {
  for (Finger& f : fingers_)
    if (f.used && f.pointerId == pointerId) return &f;
  return nullptr;
}

void WebInput::pointer(int pointerId, Event e, float x, float y) {
  Finger* f = finger(pointerId);
  if (e == Event::Down) {
    if (f) return;  // a repeated down for a finger already down
    for (Finger& slot : fingers_)
      if (!slot.used) {
        // Filling the whole slot also clears the endNext and canceled flags left by its previous
        // finger. With a screen height of 844, a touch at (10, 20) is stored as (10, 824).
        slot = {true, pointerId, TouchPhase::Began, false, false, toScreen(x, y)};
        return;
      }
    return;  // more fingers than the frame can hold
  }
  // Covers pointers that never got a slot, such as a finger put down while all slots were taken.
  if (!f) return;
  f->pos = toScreen(x, y);
  if (e == Event::Move) {
    // Began stays until poll() has reported it; a move before that changes only the position, or
    // the frame would show a moving finger that never went down.
    if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
  } else if (f->phase == TouchPhase::Began) {
    // Down and up between two frames: report the touch as begun now and as
    // ended in the next frame, so the tap is seen.
    f->endNext = true;
    f->canceled = e == Event::Cancel;
  } else {
    // The slot stays in use until poll() has reported this last phase.
    f->phase = e == Event::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  }
}

void WebInput::mouse(float x, float y, int down) {
  mousePos_ = toScreen(x, y);
  if (down >= 0) mouseDown_ = down != 0;
}

void WebInput::motion(float x, float y, float z) {
  // A dropped reading leaves the previous one in force.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  // The page reads the force that holds the phone up (+z face up); the
  // engine's convention is gravity's pull in standard gravity (z = -1 face
  // up, y = -1 held upright).
  accel_ = {-x / kGravity, -y / kGravity, -z / kGravity};
}

void WebInput::rotation(float alpha, float beta, float gamma) {
  if (!std::isfinite(alpha) || !std::isfinite(beta) || !std::isfinite(gamma)) return;
  rotation_ = {alpha, beta, gamma};
  hasRotation_ = true;
}

// Each finger is reported first and then given the phase it will have next frame if no event
// arrives. A tap between two frames gives Began, then Ended, then a free slot; a finger held still
// gives Began, then Stationary. The slot index is the touch id, so it holds for as long as the
// finger is down.
void WebInput::poll(InputFrame& frame) {
  frame.touchCount = 0;
  for (int i = 0; i < InputFrame::kMaxTouches; ++i) {
    Finger& f = fingers_[i];
    if (!f.used) continue;
    frame.touches[frame.touchCount++] = {i, f.phase, f.pos};
    if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) f.used = false;
    else if (f.endNext) f.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else f.phase = TouchPhase::Stationary;
  }
  // Scripted touches follow the real ones and keep their own ids. Those that don't fit are
  // dropped, as the list is cleared either way.
  for (const Touch& t : scripted_)
    if (frame.touchCount < InputFrame::kMaxTouches) frame.touches[frame.touchCount++] = t;
  scripted_.clear();
  frame.mousePosition = mousePos_;
  frame.mouseDown = mouseDown_;
  frame.rotationRate = rotation_;
  frame.hasRotation = hasRotation_;
  frame.motionAccess = access_;
  // x swings between 3 and -3 on successive polls, a jump of 6 per frame. accel_ is left alone, so
  // the real reading is back once the key is released.
  if (shaking_) {
    shakeFlip_ = !shakeFlip_;
    frame.acceleration = {shakeFlip_ ? 3.0f : -3.0f, -1.0f, 0.5f};
  } else {
    frame.acceleration = accel_;
  }
}

// --- devices -----------------------------------------------------------------

bool WebVibrator::vibrate() {
  static const int pulse[] = {40};
  return pbjs_vibrate(pulse, 1) != 0;
}

bool WebVibrator::rumble(int ms) {
  // Zero or a negative length becomes 1, so the page gets a positive duration.
  const int pattern[] = {ms > 0 ? ms : 1};
  return pbjs_vibrate(pattern, 1) != 0;
}

bool WebSharer::share(const ShareItem& item, Done done) {
  const int token = ++next_;
  const auto size = [](std::string_view s) { return static_cast<int>(s.size()); };
  if (!pbjs_share(item.link ? 1 : 0, item.title.data(), size(item.title), item.text.data(), size(item.text),
                  item.address.data(), size(item.address), token))
    return false;
  // Stored only once the page accepts, so a refused share never calls `done`. The outcome has to
  // arrive after this point, since finish() ignores a token it doesn't know.
  if (done) waiting_.emplace(token, std::move(done));
  return true;
}

void WebSharer::finish(int token, bool shared) {
  auto it = waiting_.find(token);
  if (it == waiting_.end()) return;
  Done done = std::move(it->second);
  // Erased before the call, so the callback may start another share and a repeated report finds
  // nothing.
  waiting_.erase(it);
  done(shared);
}

bool WebHaptics::play(HapticPreset preset) {
  // The page has no haptic engine: each preset is a short vibration pattern.
  static const int selection[] = {8}, light[] = {10}, medium[] = {20}, heavy[] = {35};
  static const int success[] = {15, 60, 25}, warning[] = {30, 40, 30}, failure[] = {40, 50, 40, 50, 40};
  // The page gets a bare pointer, so each count must match its array's length.
  switch (preset) {
    case HapticPreset::Selection: return pbjs_vibrate(selection, 1) != 0;
    case HapticPreset::LightImpact: return pbjs_vibrate(light, 1) != 0;
    case HapticPreset::MediumImpact: return pbjs_vibrate(medium, 1) != 0;
    case HapticPreset::HeavyImpact: return pbjs_vibrate(heavy, 1) != 0;
    case HapticPreset::Success: return pbjs_vibrate(success, 3) != 0;
    case HapticPreset::Warning: return pbjs_vibrate(warning, 3) != 0;
    case HapticPreset::Failure: return pbjs_vibrate(failure, 5) != 0;
  }
  return false;
}

bool WebTorch::setOn(bool on) { return pbjs_torch(on ? 1 : 0) != 0; }

// Any timeout other than kNeverSleep releases the lock.
bool WebScreen::setSleepTimeout(int timeout) { return pbjs_wake_lock(timeout == Device::kNeverSleep ? 1 : 0) != 0; }

bool WebScreen::setOrientation(Orientation o) {
  switch (o) {
    case Orientation::Portrait: return pbjs_orientation(0) != 0;
    case Orientation::LandscapeLeft: return pbjs_orientation(1) != 0;
    case Orientation::LandscapeRight: return pbjs_orientation(2) != 0;
    case Orientation::AutoRotation: return pbjs_orientation(3) != 0;
  }
  return false;
}

bool WebScreen::setFullScreen(bool on) { return pbjs_fullscreen(on ? 1 : 0) != 0; }

void WebLog::write(std::string_view text, bool error) {
  pbjs_log(text.data(), static_cast<int>(text.size()), error ? 1 : 0);
}

void WebLog::writeEveryFrame(std::string_view text) {
  if (everyFrame) write(text, false);
}

void WebAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  JsonWriter w;
  // The "params" key is left open here; writeAnalyticsParams() must supply its value before the
  // object ends.
  w.beginObject().key("name").value(name).key("params");
  writeAnalyticsParams(w, params);
  w.endObject();
  pbjs_analytics(w.str().data(), static_cast<int>(w.str().size()));
}

void WebAdBreakPage::load() { pbjs_ads_load(); }
void WebAdBreakPage::adBreak(int id, const char* type, const std::string& name) {
  // The length is measured here, so `type` must be non-null and end in a zero byte.
  const std::string_view t(type);
  pbjs_ads_break(id, t.data(), static_cast<int>(t.size()), name.data(), static_cast<int>(name.size()));
}
void WebAdBreakPage::showReward(int id) { pbjs_ads_show_reward(id); }
void WebAdBreakPage::banner(BannerPosition position, bool visible, float height) {
  pbjs_ads_banner(position == BannerPosition::TopCenter ? 1 : 0, visible ? 1 : 0, height);
}
void WebAdBreakPage::mute(bool on) { pbjs_ads_mute(on ? 1 : 0); }

// The result points into this object, which must therefore stay in place for as long as the
// services are used. placementAds has to be set before the call, because the ad service is chosen
// here once.
Services WebDevices::services(PrefsStore* prefs) {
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
  s.log = &log;
  s.analytics = &analytics;
  s.ads = placementAds ? static_cast<AdService*>(&adBreaks) : &ads;
  s.fallbackAds = placementAds ? nullptr : &fallback;
  return s;
}

}  // namespace pb
