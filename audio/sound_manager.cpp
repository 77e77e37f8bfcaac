/*
 * Plays short sounds as one-shots on the manager's own audio source, while longer ones are
 * channels, separate sources that are started and stopped. The public play and stop methods are
 * thin wrappers that pick a clip or channel and hand it to oneShot, shakeAt, startChannel or
 * stopChannel. Those helpers log a missing clip or source under its field name and return, so an
 * incomplete configuration costs a sound, not the run. The instance is registered by awake or, if
 * a caller comes earlier, by instance().
 */
#include "audio/sound_manager.h"

#include "platform/device/device.h"

namespace pb {

Published<SoundManager> SoundManager::_instance;
const Clip* (*SoundManager::currentFireSound)() = nullptr;

PB_CLASS(SoundManager) {
  return b
      .PB_OPS(PlayUISound, PlaySelectSound, PlayCountSound, PlayExplosionSound, PlayPinPullOutSound, PlayCrackSound,
              PlayTimerCountDownSound, StopTimerCountDownSound, PlayFireSound, PlayShakeSound, PlayShake1Sound,
              PlayShake2Sound, PlayShake3Sound, PlayShake4Sound, PlaylaserSound, PlayAppearingSound, PlaylaserStopSound,
              PlayIdleSound, StopIdleSound, PlayTaserSound, StopTaserSound, PlayTrimerSound, StopAllAudio)
      .PB_FIELDS(timerCountDown, laserIdle, TeaserSound, TrimmerSound)
      .PB_STATICS(_instance, currentFireSound);
}

SoundManager* SoundManager::instance(Engine& engine) {
  // Lets a caller reach a placed manager whose awake has not registered it yet. Claiming the one
  // found spares later calls the search.
  if (!_instance.alive())
    if (SoundManager* placed = engine.findComponent<SoundManager>()) _instance.claim(*placed);
  return _instance.get();
}

void SoundManager::awake() {
  // A further manager, for example from a scene loaded again while the first one survives, removes
  // its whole object and not just this component.
  if (!_instance.claim(*this)) object().destroy();
}

void SoundManager::start() {
  object().dontDestroyOnLoad();
  device(engine()).setSleepTimeout(Device::kNeverSleep);
}

// The field argument serves the log message alone and has no part in choosing the clip.
void SoundManager::oneShot(const Clip* c, const char* field) {
  if (!c) {
    engine().logError(std::string("SoundManager.") + field + " has no clip");
    return;
  }
  if (auto* src = object().getComponent<AudioSource>()) src->playOneShot(c);
  else engine().logError("SoundManager has no audio source of its own");
}

// Indexes start at 0: PlayShakeSound uses entry 0 and PlayShake4Sound entry 4, hence the five
// entries needed. With three entries, PlayShake3Sound asks for index 3, which is logged and plays
// nothing.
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
  // Null has two causes that end in the same log line: no provider is set, or the provider has no
  // clip at the moment. The clip comes from the provider, not from the fire list.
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

// Each channel is stopped independently, so one that is not configured is logged and the others
// still stop.
void SoundManager::StopAllAudio() {
  stopChannel(TeaserSound, "TeaserSound");
  stopChannel(laserIdle, "laserIdle");
  stopChannel(timerCountDown, "timerCountDown");
  stopChannel(TrimmerSound, "TrimmerSound");
  stopKeptLoops();
}

// Looping sources kept across scene loads besides the channels (the title
// menu's background music) stop with them.
void SoundManager::stopKeptLoops() {
  // A lambda cannot refer to itself by name, so it is passed to itself as a parameter to walk the
  // object tree recursively.
  auto visit = [](auto& self, Object& o) -> void {
    // Skips the object together with everything below it.
    if (!o.alive()) return;
    for (int i = 0; i < o.componentCount(); ++i) {
      Component* c = o.component(i);
      // This class check has to precede the static_cast, which verifies nothing at run time.
      if (!c->alive() || !c->classInfo().isA(AudioSource::info())) continue;
      auto* s = static_cast<AudioSource*>(c);
      // Sources that do not loop are left to play out.
      if (s->role == AudioSource::Role::Source && s->loop && s->isPlaying()) s->stop();
    }
    for (int i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  // Just the persistent scene is walked, so loops that belong to ordinary scenes are not touched
  // here.
  Scene& kept = engine().persistentScene();
  for (int i = 0; i < kept.rootCount(); ++i) visit(visit, *kept.root(i));
}

}  // namespace pb
