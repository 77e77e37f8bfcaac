// Touches, the accelerometer, the gyroscope's rotation rate, the primary
// pointer and the virtual "Fire1" button, sampled once per frame (the
// engine's Input phase).
//
// The backend's InputDevice fills a frame's raw state; Input derives the
// button edges: "Fire1" is held while a touch is down or the primary mouse
// button is pressed; the primary pointer is the first touch, or the mouse.
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace pb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // screen pixels, origin bottom-left
};

// Whether the app may read the phone's motion: not known yet, allowed,
// refused by the user, or absent (no sensor, or none of its readings ever
// arrive). Shake fire needs it.
enum class MotionAccess { Unknown, Granted, Refused, Absent };
const char* motionAccessName(MotionAccess a);  // "unknown", "granted", "refused", "absent"

struct InputFrame {
  static constexpr int kMaxTouches = 10;
  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;
  Vec3 acceleration{0, 0, -1};  // standard gravity; a phone at rest reads length 1
  // The gyroscope's rotation rate, degrees per second about the phone's
  // z (alpha), x (beta) and y (gamma) axes; `hasRotation` false where the
  // device has given none (no gyroscope): then it reads 0.
  Vec3 rotationRate;
  bool hasRotation = false;
  Vec2 mousePosition;      // screen pixels, origin bottom-left, as touches
  bool mouseDown = false;  // primary mouse button held
  MotionAccess motionAccess = MotionAccess::Unknown;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Fills the state of the frame about to run.
  virtual void poll(InputFrame& frame) = 0;
  // Asks the user again for motion access, from inside a tap (a browser
  // lets a page ask only from a user gesture); where asking is not
  // possible nothing happens.
  virtual void askMotionAccess() {}
};

class Input : public Extension, public System {
 public:
  explicit Input(Engine& e);
  ~Input() override;
  void tick(Engine& e) override;

  int touchCount() const { return frame_.touchCount; }
  // Touch i of this frame; a default touch when i is outside them.
  Touch touch(int i) const;
  // The accelerometer's reading. A read is noted: a backend that must ask
  // for motion access asks where the app uses it.
  Vec3 acceleration() const {
    motionRead_ = true;
    return frame_.acceleration;
  }
  // The gyroscope's rate (degrees per second about z, x, y), and whether the
  // device gives one; read like the accelerometer.
  Vec3 rotationRate() const {
    motionRead_ = true;
    return frame_.rotationRate;
  }
  bool hasRotation() const { return frame_.hasRotation; }
  // Whether the reading was read since the last call.
  bool takeMotionRead() { return std::exchange(motionRead_, false); }
  MotionAccess motionAccess() const { return frame_.motionAccess; }
  // Motion was refused or is absent: a shake can fire nothing.
  bool motionBlocked() const {
    return frame_.motionAccess == MotionAccess::Refused || frame_.motionAccess == MotionAccess::Absent;
  }
  // Asks the device for motion access again (trace: motion.ask).
  void askMotionAccess();

  bool button(std::string_view name) const;      // held
  bool buttonDown(std::string_view name) const;  // went down this frame
  bool buttonUp(std::string_view name) const;    // went up this frame

  // The primary pointer (the first touch, or the mouse).
  bool pointerDown() const { return fireDown_; }
  bool pointerHeld() const { return fireHeld_; }
  bool pointerUp() const { return fireUp_; }
  Vec2 pointerPosition() const;

  // The mouse alone (the UI event system tracks it as its own pointer).
  Vec2 mousePosition() const { return frame_.mousePosition; }
  bool mouseHeld() const { return frame_.mouseDown; }

 private:
  Engine& engine_;
  InputFrame frame_;
  bool fireHeld_ = false, fireDown_ = false, fireUp_ = false;
  mutable bool motionRead_ = false;
};

inline Input& input(Engine& e) { return e.ext<Input>(); }

}  // namespace pb
