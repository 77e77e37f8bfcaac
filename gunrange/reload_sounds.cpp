/*
 * Follows gamemanager to its current gun's reload source and plays it, staying silent when a link
 * or the clip is missing.
 */
#include "gunrange/reload_sounds.h"

#include "gunrange/gamemanager.h"

namespace pb {

PB_CLASS(ReloadSounds) { return b.PB_OPS(PlayReloadAudio); }

void ReloadSounds::PlayReloadAudio() {
  gamemanager* gm = gamemanager::Instance.get();
  GunController1* gun = gm ? gm->getGun.get() : nullptr;
  AudioSource* src = gun ? gun->reloadAudioSource.get() : nullptr;
  if (src && src->clip) src->play();
}

}  // namespace pb
