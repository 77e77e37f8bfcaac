// The audio output of a backend: voices that play a clip once or looped.
#pragma once
#include "platform/audio/clip.h"

namespace pb {

class AudioDevice {
 public:
  using Voice = int;  // 0: none
  virtual ~AudioDevice() = default;
  virtual Voice play(const Clip& clip, bool loop, float volume) = 0;
  virtual void stop(Voice voice) = 0;
  virtual bool playing(Voice voice) const = 0;
  // Changes a voice's playback rate (1: as made; the pitch follows) and
  // volume, gliding so that it never clicks. Where the output cannot, the
  // voice plays on unchanged.
  virtual void tune(Voice voice, float rate, float volume) {}
};

}  // namespace pb
