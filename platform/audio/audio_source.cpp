/*
 * Plays clips through the engine's audio device and records trace events for what was asked.
 * play() keeps the device's voice in voice_, and stop(), retune() and isPlaying() act on that
 * voice, while one-shots are started and forgotten. The device may be absent: requests are still
 * traced, but nothing sounds.
 */
#include "platform/audio/audio_source.h"

namespace pb {

PB_CLASS(AudioSource) {
  return b.op<&Self::play>("Play")
      .op<&Self::stop>("Stop")
      .field("isPlaying", [](const Component& c) { return Value(static_cast<const AudioSource&>(c).isPlaying()); })
      .field("clip", [](const Component& c) {
        auto* cl = static_cast<const AudioSource&>(c).clip;
        return cl ? Value(cl->name) : Value();
      });
}

AudioDevice* AudioSource::device() const { return engine().services().audio; }

void AudioSource::awake() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  // The check avoids a stop event for a source that has no voice to stop.
  if (voice_) stop();
}

void AudioSource::play() {
  if (!clip) {
    engine().logError("audio source on " + object().path() + " has no clip to play");
    return;
  }
  auto* d = device();
  // A source tracks a single voice, so the old one must be stopped before its handle is
  // overwritten, or it could no longer be reached.
  if (d && voice_) d->stop(voice_);
  if (role == Role::Channel) engine().trace().event("channel.start").field("channel", channel);
  else engine().trace().event("audio.play").field("object", object().name()).field("clip", clip->name);
  voice_ = d ? d->play(*clip, loop, volume) : 0;
  if (voice_ && pitch != 1) d->tune(voice_, pitch, volume);
}

void AudioSource::retune() {
  if (auto* d = device(); d && voice_) d->tune(voice_, pitch, volume);
}

void AudioSource::stop() {
  auto* d = device();
  if (role == Role::Channel) engine().trace().event("channel.stop").field("channel", channel);
  else if (clip) engine().trace().event("audio.stop").field("object", object().name()).field("clip", clip->name);
  if (d && voice_) d->stop(voice_);
  voice_ = 0;
}

void AudioSource::playOneShot(const Clip* c) {
  if (!c) {
    engine().logError("one-shot without a clip on " + object().path());
    return;
  }
  if (role == Role::SoundManager) engine().trace().event("sound.oneshot").field("clip", c->name);
  else engine().trace().event("audio.oneshot").field("object", object().name()).field("clip", c->name);
  auto* d = device();
  if (!d) return;
  // The voice isn't stored, so a later stop() or retune() leaves it alone and one-shots can
  // overlap.
  AudioDevice::Voice v = d->play(*c, false, volume);
  if (v && pitch != 1) d->tune(v, pitch, volume);
}

bool AudioSource::isPlaying() const {
  auto* d = device();
  // voice_ stays set after a clip runs out, so only the device can tell whether it still sounds.
  return d && voice_ && d->playing(voice_);
}

void AudioSource::describe(JsonWriter& w) const {
  if (clip) w.key("clip").value(clip->name);
  w.key("playing").value(isPlaying());
  if (pitch != 1) w.key("pitch").value(pitch);
}

}  // namespace pb
