// The one sound manager: owns the shared clips and the four looping channels,
// survives every scene load and keeps the screen awake. Any component reaches
// it through SoundManager::instance().
#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/class_info.h"

namespace pb {

class SoundManager : public ComponentOf<SoundManager> {
 public:
  static const ClassInfo& info();

  // Configured clips (one-shots on the manager's own audio source).
  const Clip* click = nullptr;
  const Clip* select = nullptr;
  const Clip* explosion = nullptr;
  const Clip* count = nullptr;
  const Clip* pin = nullptr;
  const Clip* crack = nullptr;
  std::vector<const Clip*> fire;   // sci-fi gun shots, one per sci-fi gun
  std::vector<const Clip*> shake;  // saber swings, at least 5
  const Clip* laser = nullptr;
  const Clip* appear = nullptr;
  const Clip* laserStop = nullptr;
  const Clip* trimer = nullptr;
  // Configured channels: each the first audio source of its own object.
  Ref<AudioSource> timerCountDown;
  Ref<AudioSource> laserIdle;
  Ref<AudioSource> TeaserSound;
  Ref<AudioSource> TrimmerSound;

  // The registered sound manager; when none is registered (or it was
  // destroyed), searches the loaded scenes of `engine` and registers the one
  // found. Never creates one: nullptr when none is placed.
  static SoundManager* instance(Engine& engine);

  void PlayUISound();
  void PlaySelectSound();
  void PlayCountSound();
  void PlayExplosionSound();
  void PlayPinPullOutSound();
  void PlayCrackSound();
  void PlayTimerCountDownSound();
  void StopTimerCountDownSound();
  void PlayFireSound();
  void PlayShakeSound();
  void PlayShake1Sound();
  void PlayShake2Sound();
  void PlayShake3Sound();
  void PlayShake4Sound();
  void PlaylaserSound();
  void PlayAppearingSound();
  void PlaylaserStopSound();
  void PlayIdleSound();
  void StopIdleSound();
  void PlayTaserSound();
  void StopTaserSound();
  void PlayTrimerSound();
  void StopAllAudio();

  // The clip PlayFireSound plays: the sci-fi gun controller's current fire
  // sound, provided by that controller while it is published.
  static const Clip* (*currentFireSound)();

  // The registered instance that instance() returns (readable as a static).
  static Published<SoundManager> _instance;

 protected:
  void awake() override;
  void start() override;

 private:
  void oneShot(const Clip* c, const char* field);
  void shakeAt(size_t i);
  void startChannel(const Ref<AudioSource>& ch, const char* field);
  void stopChannel(const Ref<AudioSource>& ch, const char* field);
  void stopKeptLoops();
};

}  // namespace pb
