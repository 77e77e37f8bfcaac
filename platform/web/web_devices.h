// The browser backend's device services. Each forwards to the page
// (js_bridge.h) and reports false where the page lacks the API, so the
// facades log the missing device once and the screen goes on.
//
// The page pushes its state in (screen size, touches, motion, network) through
// the exported pb_* functions of web_host.cpp; the services read it from here.
#pragma once
#include "platform/audio/voice_table.h"
#include "platform/adsdk/ads.h"
#include <array>
#include <map>
#include <vector>

#include "platform/adsdk/ad_break_service.h"
#include "platform/adsdk/simulated_ads.h"
#include "platform/audio/audio_device.h"
#include "platform/device/device.h"
#include "platform/engine/log_sink.h"
#include "platform/input/input.h"
#include "platform/web/web_camera.h"

namespace pb {

// The page holds one sample buffer per clip, by id: its sound loader
// (js/sounds.js) fills them off the main thread, or upload() does. A voice
// asked for before its buffer is there is the page's to start late or skip.
class WebAudio : public AudioDevice {
 public:
  // Whether the page has Web Audio. Its output opens after the first frame:
  // until then sampleRate() is 0 and voices are the page's to hold.
  bool present() const { return present_; }
  void setPresent(bool present) { present_ = present; }
  // The output's sample rate, asked of the page; 0 while there is none.
  int sampleRate() const;
  // The clips by buffer id.
  void setClips(std::vector<const Clip*> clips) { buffers_ = std::move(clips); }
  // Hands the samples of buffer `id` to the page.
  void upload(int id, const std::vector<float>& samples, int rate);

  Voice play(const Clip& clip, bool loop, float volume) override;
  void stop(Voice v) override;
  bool playing(Voice v) const override;
  void tune(Voice v, float rate, float volume) override;

 private:
  int bufferOf(const Clip& clip) const;
  std::vector<const Clip*> buffers_;  // index = the page's buffer id
  VoiceTable voices_;
  bool present_ = false;
};

// Touches arrive as pointer events between frames; each frame reports every
// finger down with its phase for that frame. Fingers get small ids (0..9),
// reused after they lift, whatever ids the browser uses.
class WebInput : public InputDevice {
 public:
  enum class Event { Down, Move, Up, Cancel };  // js/bridge.js, POINTER
  static constexpr float kGravity = 9.80665f;

  void setScreenHeight(float h) { height_ = h; }
  // A touch (or pen) pointer; x, y in CSS pixels from the canvas' top-left.
  void pointer(int pointerId, Event e, float x, float y);
  void mouse(float x, float y, int down);  // down: -1 unchanged, 0 up, 1 down
  // accelerationIncludingGravity in m/s^2 as the page reads it; a missing
  // axis (NaN) drops the reading.
  void motion(float x, float y, float z);
  // Sets the reading directly, in standard gravity (the scenario command).
  void setAcceleration(Vec3 a) { accel_ = a; }
  // rotationRate in degrees per second as the page reads it (alpha, beta,
  // gamma); a missing axis drops the reading. The scenario command too.
  void rotation(float alpha, float beta, float gamma);
  // The desktop stand-in for a shake: held, the reading swings hard.
  void shakeKey(bool held) { shaking_ = held; }
  // Whether the page may read the motion, as it last reported (or the
  // scenario command set).
  void setMotionAccess(MotionAccess a) { access_ = a; }
  // The app asked for motion access again; the page asks the browser in
  // the same gesture (takeAskForMotion()).
  void askMotionAccess() override { askForMotion_ = true; }
  bool takeAskForMotion() { return std::exchange(askForMotion_, false); }
  // A raw touch delivered with the next frame only (the scenario command).
  void queueTouch(Touch t) { scripted_.push_back(t); }

  void poll(InputFrame& frame) override;

 private:
  struct Finger {
    bool used = false;
    int pointerId = 0;
    TouchPhase phase = TouchPhase::Began;
    bool endNext = false;  // lifted in the frame it went down: ends next frame
    bool canceled = false;
    Vec2 pos;
  };
  Finger* finger(int pointerId);
  Vec2 toScreen(float x, float y) const { return {x, height_ - y}; }

  std::array<Finger, InputFrame::kMaxTouches> fingers_{};
  std::vector<Touch> scripted_;
  float height_ = 0;
  Vec3 accel_{0, 0, -1};
  Vec3 rotation_;
  bool hasRotation_ = false;
  Vec2 mousePos_;
  bool mouseDown_ = false;
  bool shaking_ = false;
  bool shakeFlip_ = false;
  MotionAccess access_ = MotionAccess::Unknown;
  bool askForMotion_ = false;
};

struct WebVibrator : Vibrator {
  bool vibrate() override;
  bool rumble(int ms) override;
};

struct WebHaptics : Haptics {
  bool play(HapticPreset preset) override;
};

struct WebTorch : Torch {
  bool setOn(bool on) override;
};

struct WebScreen : Screen {
  Vec2 cssSize{390, 844};
  bool reduceMotion = false;  // the page's prefers-reduced-motion, kept up to date by it
  Vec2 size() const override { return cssSize; }
  bool reducedMotion() const override { return reduceMotion; }
  bool setSleepTimeout(int timeout) override;
  bool setOrientation(Orientation o) override;
  bool setFullScreen(bool on) override;
};

// The browser's share sheet, or the link copied (the page decides). The
// page reports each share's outcome later (finish()).
struct WebSharer : Sharer {
  bool share(const ShareItem& item, Done done) override;
  void finish(int token, bool shared);

 private:
  int next_ = 0;
  std::map<int, Done> waiting_;
};

struct WebNetwork : Network {
  bool online = true;
  PlatformKind kind = PlatformKind::Phone;
  bool reachable() const override { return online; }
  PlatformKind platform() const override { return kind; }
};

// The console. Lines written every frame go there only when `everyFrame`
// is on (the page's debug switch): a console line per frame slows a page.
struct WebLog : LogSink {
  bool everyFrame = false;
  void write(std::string_view text, bool error) override;
  void writeEveryFrame(std::string_view text) override;
};

// Analytics events go to the page's bounded local log.
struct WebAnalytics : AnalyticsSink {
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
};

// The page's ad placement script (js/ad_placement.js).
struct WebAdBreakPage : AdBreakPage {
  void load() override;
  void adBreak(int id, const char* type, const std::string& name) override;
  void showReward(int id) override;
  void banner(BannerPosition position, bool visible, float height) override;
  void mute(bool on) override;
};

struct WebDevices {
  WebAudio audio;
  WebInput input;
  WebVibrator vibrator;
  WebHaptics haptics;
  WebTorch torch;
  WebScreen screen;
  WebNetwork network;
  WebSharer sharer;
  WebCamera camera;
  WebLog log;
  WebAnalytics analytics;
  // Our simulated ad networks, as headless has them: the ad service unless
  // the deployment configures the ad placement script (`placementAds`),
  // which then has no test ads behind it.
  SimulatedAdService ads;
  SimulatedFallback fallback;
  WebAdBreakPage adPage;
  AdBreakService adBreaks{adPage};
  bool placementAds = false;
  Services services(PrefsStore* prefs);
};

}  // namespace pb
