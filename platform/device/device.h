// Device services other than sound, input and storage: vibration, haptic
// presets, the torch, the screen (sleep, orientation, full screen, size,
// point size, reduced motion), network reachability and the platform kind, and the system's
// share sheet (a text with the app's address, or a screen's link).
//
// Backends implement the small interfaces; components use the Device
// facade, which records every effect in the trace and skips (with one log
// line per kind) what the device cannot do.
#pragma once
#include <functional>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace pb {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };
enum class Orientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };
enum class PlatformKind { Phone, Desktop };

std::string_view hapticName(HapticPreset p);
std::string_view orientationName(Orientation o);

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // One short pulse. Returns false where the device cannot vibrate.
  virtual bool vibrate() = 0;
  // One vibration of `ms` milliseconds (a blast's rumble); a device that
  // knows only pulses gives one.
  virtual bool rumble(int ms) { return vibrate(); }
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual bool play(HapticPreset preset) = 0;
};

class Torch {
 public:
  virtual ~Torch() = default;
  virtual bool setOn(bool on) = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual Vec2 size() const = 0;  // pixels
  // Pixels per point (a CSS pixel in the browser, a dp on a phone): what a
  // finger's size is measured in.
  virtual float pointSize() const { return 1; }
  // The user's system asks for less motion (shakes, swings, parallax off).
  virtual bool reducedMotion() const { return false; }
  virtual bool setSleepTimeout(int timeout) = 0;  // -1: never sleep
  virtual bool setOrientation(Orientation o) = 0;
  virtual bool setFullScreen(bool on) = 0;
};


class Network {
 public:
  virtual ~Network() = default;
  virtual bool reachable() const = 0;
  virtual PlatformKind platform() const = 0;
};

// What is offered: a text with the app's own address (the title menu's
// second button), or a link to a place in the app (`address` is the in-app
// address, the part after "#/" in the browser; the backend makes the link).
struct ShareItem {
  std::string_view title = {};
  std::string_view text = {};
  std::string_view address = {};
  bool link = false;
};

// The system's share sheet; where there is none, the link is copied (the
// backend tells the user). False where the device can do neither. `done`
// hears later, once, whether the share sheet reported the share made (a
// copy, a cancel or a refusal: false); never when share() returns false.
class Sharer {
 public:
  using Done = std::function<void(bool shared)>;
  virtual ~Sharer() = default;
  virtual bool share(const ShareItem& item, Done done) = 0;
};

class Device : public Extension {
 public:
  // The platform's sleep time-out value for "never sleep".
  static constexpr int kNeverSleep = -1;

  explicit Device(Engine& e) : engine_(e) {}
  void vibrate();
  // One long vibration (traced as `vibrate` with its `ms`).
  void rumble(int ms);
  void haptic(HapticPreset preset);
  void torch(bool on);
  void setSleepTimeout(int timeout);
  void setOrientation(Orientation o);
  void setFullScreen(bool on);
  // Offers `text` with the app's address; false where the device can
  // neither share nor copy. `shared` hears whether the share went through.
  bool share(std::string_view text, Sharer::Done shared = {});
  bool networkReachable() const;
  PlatformKind platform() const;
  Vec2 screenSize() const;
  float pointSize() const;
  // Whether the user's system asks for reduced motion: screen shake and
  // other decorative movement stay off. False where the screen cannot say.
  bool reducedMotion() const;
  void share(std::string_view title, std::string_view address);

 private:
  void missing(unsigned bit, std::string_view what);
  Engine& engine_;
  unsigned reported_ = 0;
};

inline Device& device(Engine& e) { return e.ext<Device>(); }

}  // namespace pb
