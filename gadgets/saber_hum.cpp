/*
 * Bends the pitch and volume of the idle hum with the phone's motion. target() turns the motion
 * into a goal from 0 to 1, update() eases swing_ towards it while the hum plays, and apply() maps
 * swing_ onto the source that start() took from the SoundManager. rest() puts that source back
 * when the hum stops or the component is disabled.
 */
#include "gadgets/saber_hum.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"

namespace pb {

PB_CLASS(SaberHum) {
  return b.field("swing", [](const Component& c) { return Value(static_cast<const SaberHum&>(c).swing()); });
}

void SaberHum::start() {
  if (SoundManager* s = SoundManager::instance(engine())) hum_ = s->laserIdle;
  if (AudioSource* h = hum_.get()) baseVolume_ = h->volume;
}

float SaberHum::target(float dt) {
  const Input& in = input(engine());
  if (in.hasRotation()) return std::min(in.rotationRate().magnitude() / kFullTurn, 1.0f);
  Vec3 a = in.acceleration();
  float jerk = haveAccel_ && dt > 0 ? (a - lastAccel_).magnitude() / dt : 0;
  lastAccel_ = a;
  haveAccel_ = true;
  return std::min(jerk / kFullJerk, 1.0f);
}

void SaberHum::update() {
  AudioSource* h = hum_.get();
  const float dt = engine().deltaTime();
  // Taken even while the hum is silent, so lastAccel_ stays current; otherwise the first audible
  // frame would divide a long change by one short dt.
  const float goal = target(dt);
  if (!h || !h->isPlaying()) {
    rest();
    return;
  }
  const float tau = goal > swing_ ? kRise : kFall;
  // Eases by elapsed time, so the speed does not depend on the frame rate: when dt equals tau,
  // about 63% of the gap closes.
  swing_ += (goal - swing_) * (1 - std::exp(-dt / tau));
  if (swing_ < 0.002f) swing_ = 0;
  apply(*h);
}

void SaberHum::apply(AudioSource& hum) {
  const float rate = 1 + (kMostRate - 1) * swing_;
  const float gain = 1 + (kMostGain - 1) * swing_;
  if (rate == hum.pitch && gain * baseVolume_ == hum.volume) return;
  hum.pitch = rate;
  hum.volume = gain * baseVolume_;
  hum.retune();
  // The return to rest is traced once, however small the last change, so the trace ends at 1.
  const bool rest = swing_ == 0 && (tracedRate_ != 1 || tracedGain_ != 1);
  if (!rest && std::abs(rate - tracedRate_) <= kTraceStep && std::abs(gain - tracedGain_) <= kTraceStep) return;
  tracedRate_ = rate;
  tracedGain_ = gain;
  engine().trace().event("saber.hum").field("rate", rate).field("gain", gain);
}

// Silent: the hum stopped (its channel.stop is traced) or the screen ends.
void SaberHum::rest() {
  if (AudioSource* h = hum_.get()) {
    h->pitch = 1;
    h->volume = baseVolume_;
  }
  swing_ = 0;
  tracedRate_ = tracedGain_ = 1;
}

void SaberHum::onDisable() { rest(); }

}  // namespace pb
