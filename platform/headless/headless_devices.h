// The headless backend: fake devices for tests and the scenario runner.
// Effects are recorded by the facades in the trace; the fakes keep the state
// a test or a script reads back or sets (torch on, sleep time-out, network,
// touches and acceleration of the next frame, the cameras).
#pragma once
#include <memory>
#include <vector>

#include "platform/adsdk/simulated_ads.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/voice_table.h"
#include "platform/device/device.h"
#include "platform/headless/headless_camera.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"

namespace pb {

class HeadlessAudio : public AudioDevice {
 public:
  void setClock(const Engine* e) { clock_ = e; }
  Voice play(const Clip& clip, bool loop, float volume) override;
  void stop(Voice v) override;
  bool playing(Voice v) const override;
  int voicesStarted() const { return voices_.started(); }

 private:
  double now() const;
  const Engine* clock_ = nullptr;
  VoiceTable voices_;
};

class HeadlessInput : public InputDevice {
 public:
  void poll(InputFrame& frame) override;
  // A raw touch delivered with the next frame only.
  void queueTouch(Touch t) { pending_.push_back(t); }
  // The reading from the next frame on, until changed.
  void setAcceleration(Vec3 a) { accel_ = a; }
  // The gyroscope's reading from the next frame on (from then on the device has one).
  void setRotationRate(Vec3 r) {
    rotation_ = r;
    hasRotation_ = true;
  }
  void setMouse(Vec2 pos, bool down) {
    mousePos_ = pos;
    mouseDown_ = down;
  }
  // Whether the app may read the motion, from the next frame on (the user's
  // answer to an ask is the script's to give).
  void setMotionAccess(MotionAccess a) { access_ = a; }

 private:
  std::vector<Touch> pending_;
  MotionAccess access_ = MotionAccess::Granted;
  Vec3 accel_{0, 0, -1};
  Vec3 rotation_;
  bool hasRotation_ = false;
  Vec2 mousePos_;
  bool mouseDown_ = false;
};

struct HeadlessVibrator : Vibrator {
  int pulses = 0;
  int rumbles = 0;
  bool vibrate() override {
    ++pulses;
    return true;
  }
  bool rumble(int) override {
    ++rumbles;
    return true;
  }
};

struct HeadlessHaptics : Haptics {
  int played = 0;
  bool play(HapticPreset) override {
    ++played;
    return true;
  }
};

struct HeadlessTorch : Torch {
  bool on = false;
  bool available = true;
  bool setOn(bool v) override {
    if (available) on = v;
    return available;
  }
};

struct HeadlessScreen : Screen {
  Vec2 pixels{1080, 1920};
  int sleepTimeout = -2;  // the platform default: system setting
  Orientation orientation = Orientation::Portrait;
  bool fullScreen = true;
  float density = 2.625f;  // a phone 411 points wide
  bool reduceMotion = false;
  Vec2 size() const override { return pixels; }
  float pointSize() const override { return density; }
  bool reducedMotion() const override { return reduceMotion; }
  bool setSleepTimeout(int t) override {
    sleepTimeout = t;
    return true;
  }
  bool setOrientation(Orientation o) override {
    orientation = o;
    return true;
  }
  bool setFullScreen(bool on) override {
    fullScreen = on;
    return true;
  }
};

// A phone's share sheet. `available` false: a device that can neither share
// nor copy; `accepted` false: the user closes the sheet without sharing.
struct HeadlessSharer : Sharer {
  bool available = true;
  bool accepted = true;
  int shared = 0;
  bool share(const ShareItem&, Done done) override {
    if (!available) return false;
    ++shared;
    if (done) done(accepted);
    return true;
  }
};

struct HeadlessNetwork : Network {
  bool online = true;
  PlatformKind kind = PlatformKind::Phone;
  bool reachable() const override { return online; }
  PlatformKind platform() const override { return kind; }
};

// Owns one of each fake; `services()` hands them to an engine.
struct HeadlessDevices {
  HeadlessAudio audio;
  HeadlessInput input;
  HeadlessVibrator vibrator;
  HeadlessHaptics haptics;
  HeadlessTorch torch;
  HeadlessScreen screen;
  HeadlessNetwork network;
  HeadlessSharer sharer;
  HeadlessCamera camera;
  SimulatedAdService ads;
  SimulatedFallback fallback;
  Services services(PrefsStore* prefs);
  // The app's process ended and a new one starts: the simulated services
  // (the ad networks) start fresh as they would in a new process; the
  // devices' own state (cameras, network, torch, screen) stays.
  void relaunch();
};

}  // namespace pb
