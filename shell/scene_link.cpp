/*
 * Requests the scene in sceneName, then plays the click if a sound manager exists.
 */
#include "shell/scene_link.h"

#include "audio/sound_manager.h"

namespace pb {

PB_CLASS(SceneLink) { return b.PB_OPS(Load).PB_FIELDS(sceneName); }

void SceneLink::Load() {
  engine().loadScene(sceneName);
  if (SoundManager* s = SoundManager::instance(engine())) s->PlayUISound();
}

}  // namespace pb
