// An audio source on a scene object: one clip that plays from its start and
// stops (`play`, `stop`, `isPlaying`), plus one-shots that overlap freely
// and cannot be stopped.
//
// Trace events depend on the source's role, which the scene sets:
//   Source        audio.play / audio.stop / audio.oneshot {object, clip}
//   SoundManager  sound.oneshot {clip}          (the shared one-shot source)
//   Channel       channel.start / channel.stop {channel}
#pragma once
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/engine/class_info.h"

namespace pb {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  enum class Role { Source, SoundManager, Channel };
  static const ClassInfo& info();

  // Configured.
  const Clip* clip = nullptr;
  bool loop = false;
  float volume = 1;
  float pitch = 1;  // the playback rate of what it plays next (1: as made)
  bool playOnAwake = false;
  Role role = Role::Source;
  std::string channel;  // the channel's name, for Role::Channel

  void play();
  void stop();
  void playOneShot(const Clip* c);
  bool isPlaying() const;
  // Applies `pitch` and `volume` to the clip playing now (a hum that
  // follows the hand); not traced.
  void retune();

  void describe(JsonWriter& w) const override;

 protected:
  void awake() override;
  void onDisable() override;

 private:
  AudioDevice* device() const;
  AudioDevice::Voice voice_ = 0;
};

}  // namespace pb
