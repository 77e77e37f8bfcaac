// Device services other than sound, input and storage: vibration, haptic
// presets, the torch, the screen (sleep, orientation, full screen, size),
// network reachability, the platform kind and the system's share sheet.
//
// Backends implement the small interfaces; components use the Device
// facade, which records every effect in the trace and skips (with one log
// line per kind) what the device cannot do.
#pragma once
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
  virtual bool setSleepTimeout(int timeout) = 0;  // -1: never sleep
  virtual bool setOrientation(Orientation o) = 0;
  virtual bool setFullScreen(bool on) = 0;
};

// The system's share sheet: offers a text (in the browser with the page's
// address) to the apps the user shares with.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False where the device has no share sheet.
  virtual bool share(std::string_view text) = 0;
};

class Network {
 public:
  virtual ~Network() = default;
  virtual bool reachable() const = 0;
  virtual PlatformKind platform() const = 0;
};

class Device : public Extension {
 public:
  // The platform's sleep time-out value for "never sleep".
  static constexpr int kNeverSleep = -1;

  explicit Device(Engine& e) : engine_(e) {}
  void vibrate();
  void haptic(HapticPreset preset);
  void torch(bool on);
  void setSleepTimeout(int timeout);
  void setOrientation(Orientation o);
  void setFullScreen(bool on);
  // Opens the share sheet with `text`; false where there is none.
  bool share(std::string_view text);
  bool networkReachable() const;
  PlatformKind platform() const;
  Vec2 screenSize() const;

 private:
  void missing(unsigned bit, std::string_view what);
  Engine& engine_;
  unsigned reported_ = 0;
};

inline Device& device(Engine& e) { return e.ext<Device>(); }

}  // namespace pb
