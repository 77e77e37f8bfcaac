// Which voices of an audio device are still sounding: a one-shot for its
// clip's length, a loop until it is stopped. Shared by the backends so that
// isPlaying means the same everywhere.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/audio/audio_device.h"

namespace pb {

class VoiceTable {
 public:
  using Voice = AudioDevice::Voice;

  // A new voice of `clip` started at `now` (seconds).
  Voice start(const Clip& clip, bool loop, double now) {
    std::erase_if(voices_, [&](const V& v) { return !v.loop && now >= v.start + v.length; });
    voices_.push_back({next_, now, clip.length, loop});
    return next_++;
  }
  void stop(Voice id) {
    std::erase_if(voices_, [&](const V& v) { return v.id == id; });
  }
  bool playing(Voice id, double now) const {
    for (const V& v : voices_)
      if (v.id == id) return v.loop || now < v.start + v.length;
    return false;
  }
  int started() const { return next_ - 1; }

 private:
  struct V {
    Voice id;
    double start;
    float length;
    bool loop;
  };
  std::vector<V> voices_;
  Voice next_ = 1;
};

}  // namespace pb
