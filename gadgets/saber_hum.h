// The lit saber's hum follows the hand: while the hum plays, its pitch and
// loudness rise with how fast the phone turns (the gyroscope's rotation
// rate; where the device has none, how fast the acceleration changes),
// smoothed so that it never jumps, and settle back as the phone comes to
// rest. Each change larger than kTraceStep is traced as `saber.hum` with
// the playback `rate` and `gain` (a share of the hum's own volume).
//
// It tunes the sound manager's laserIdle source, and puts its pitch and
// volume back when the screen ends.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class AudioSource;

class SaberHum : public ComponentOf<SaberHum> {
 public:
  static const ClassInfo& info();
  // A turn at this rate (degrees per second) or faster gives the most.
  static constexpr float kFullTurn = 600;
  // The same from the change of acceleration (g per second), without a gyroscope.
  static constexpr float kFullJerk = 12;
  static constexpr float kMostRate = 1.45f, kMostGain = 1.6f;
  static constexpr float kRise = 0.06f, kFall = 0.3f;  // smoothing time constants, seconds
  static constexpr float kTraceStep = 0.02f;

  float swing() const { return swing_; }  // 0 at rest, 1 at a full turn

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  float target(float dt);
  void apply(AudioSource& hum);
  void rest();
  Ref<AudioSource> hum_;
  float baseVolume_ = 1;
  float swing_ = 0;
  float tracedRate_ = 1, tracedGain_ = 1;
  Vec3 lastAccel_;
  bool haveAccel_ = false;
};

}  // namespace pb
