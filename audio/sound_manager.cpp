#include "audio/sound_manager.h"

#include "platform/device/device.h"

namespace pb {

Ref<SoundManager> SoundManager::_instance;
const Clip* (*SoundManager::currentFireSound)() = nullptr;

const ClassInfo& SoundManager::info() {
  using S = SoundManager;
  static const ClassInfo k =
      ClassBuilder<S>("SoundManager")
          .op<&S::PlayUISound>("PlayUISound")
          .op<&S::PlaySelectSound>("PlaySelectSound")
          .op<&S::PlayCountSound>("PlayCountSound")
          .op<&S::PlayExplosionSound>("PlayExplosionSound")
          .op<&S::PlayPinPullOutSound>("PlayPinPullOutSound")
          .op<&S::PlayCrackSound>("PlayCrackSound")
          .op<&S::PlayTimerCountDownSound>("PlayTimerCountDownSound")
          .op<&S::StopTimerCountDownSound>("StopTimerCountDownSound")
          .op<&S::PlayFireSound>("PlayFireSound")
          .op<&S::PlayShakeSound>("PlayShakeSound")
          .op<&S::PlayShake1Sound>("PlayShake1Sound")
          .op<&S::PlayShake2Sound>("PlayShake2Sound")
          .op<&S::PlayShake3Sound>("PlayShake3Sound")
          .op<&S::PlayShake4Sound>("PlayShake4Sound")
          .op<&S::PlaylaserSound>("PlaylaserSound")
          .op<&S::PlayAppearingSound>("PlayAppearingSound")
          .op<&S::PlaylaserStopSound>("PlaylaserStopSound")
          .op<&S::PlayIdleSound>("PlayIdleSound")
          .op<&S::StopIdleSound>("StopIdleSound")
          .op<&S::PlayTaserSound>("PlayTaserSound")
          .op<&S::StopTaserSound>("StopTaserSound")
          .op<&S::PlayTrimerSound>("PlayTrimerSound")
          .op<&S::StopAllAudio>("StopAllAudio")
          .field<&S::timerCountDown>("timerCountDown")
          .field<&S::laserIdle>("laserIdle")
          .field<&S::TeaserSound>("TeaserSound")
          .field<&S::TrimmerSound>("TrimmerSound")
          .statics("_instance", [] { return toValue(_instance); })
          .reset([] {
            _instance.reset();
            currentFireSound = nullptr;
          });
  return k;
}

SoundManager* SoundManager::instance(Engine& engine) {
  if (!_instance.alive()) _instance = Ref<SoundManager>(engine.findComponent<SoundManager>());
  return _instance.get();
}

void SoundManager::awake() {
  if (!_instance.alive()) {
    _instance = Ref<SoundManager>(this);
    return;
  }
  if (!_instance.is(this)) object().destroy();
}

void SoundManager::start() {
  object().dontDestroyOnLoad();
  device(engine()).setSleepTimeout(Device::kNeverSleep);
}

void SoundManager::oneShot(const Clip* c, const char* field) {
  if (!c) {
    engine().logError(std::string("SoundManager.") + field + " has no clip");
    return;
  }
  if (auto* src = object().getComponent<AudioSource>()) src->playOneShot(c);
  else engine().logError("SoundManager has no audio source of its own");
}

void SoundManager::shakeAt(size_t i) {
  if (i >= shake.size()) {
    engine().logError("SoundManager.shake has no entry " + std::to_string(i));
    return;
  }
  oneShot(shake[i], "shake");
}

void SoundManager::startChannel(const Ref<AudioSource>& ch, const char* field) {
  if (AudioSource* s = ch.get()) s->play();
  else engine().logError(std::string("SoundManager.") + field + " is not configured");
}

void SoundManager::stopChannel(const Ref<AudioSource>& ch, const char* field) {
  if (AudioSource* s = ch.get()) s->stop();
  else engine().logError(std::string("SoundManager.") + field + " is not configured");
}

void SoundManager::PlayUISound() { oneShot(click, "click"); }
void SoundManager::PlaySelectSound() { oneShot(select, "select"); }
void SoundManager::PlayCountSound() { oneShot(count, "count"); }
void SoundManager::PlayExplosionSound() { oneShot(explosion, "explosion"); }
void SoundManager::PlayPinPullOutSound() { oneShot(pin, "pin"); }
void SoundManager::PlayCrackSound() { oneShot(crack, "crack"); }
void SoundManager::PlayTimerCountDownSound() { startChannel(timerCountDown, "timerCountDown"); }
void SoundManager::StopTimerCountDownSound() { stopChannel(timerCountDown, "timerCountDown"); }
void SoundManager::PlayFireSound() {
  const Clip* c = currentFireSound ? currentFireSound() : nullptr;
  if (!c) {
    engine().logError("PlayFireSound: no sci-fi gun is published");
    return;
  }
  oneShot(c, "fire");
}
void SoundManager::PlayShakeSound() { shakeAt(0); }
void SoundManager::PlayShake1Sound() { shakeAt(1); }
void SoundManager::PlayShake2Sound() { shakeAt(2); }
void SoundManager::PlayShake3Sound() { shakeAt(3); }
void SoundManager::PlayShake4Sound() { shakeAt(4); }
void SoundManager::PlaylaserSound() { oneShot(laser, "laser"); }
void SoundManager::PlayAppearingSound() { oneShot(appear, "appear"); }
void SoundManager::PlaylaserStopSound() { oneShot(laserStop, "laserStop"); }
void SoundManager::PlayIdleSound() { startChannel(laserIdle, "laserIdle"); }
void SoundManager::StopIdleSound() { stopChannel(laserIdle, "laserIdle"); }
void SoundManager::PlayTaserSound() { startChannel(TeaserSound, "TeaserSound"); }
void SoundManager::StopTaserSound() { stopChannel(TeaserSound, "TeaserSound"); }
void SoundManager::PlayTrimerSound() { oneShot(trimer, "trimer"); }

void SoundManager::StopAllAudio() {
  stopChannel(TeaserSound, "TeaserSound");
  stopChannel(laserIdle, "laserIdle");
  stopChannel(timerCountDown, "timerCountDown");
  stopChannel(TrimmerSound, "TrimmerSound");
}

}  // namespace pb
