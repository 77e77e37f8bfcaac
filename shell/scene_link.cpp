#include "shell/scene_link.h"

#include "audio/sound_manager.h"

namespace pb {

const ClassInfo& SceneLink::info() {
  static const ClassInfo k =
      ClassBuilder<SceneLink>("SceneLink").op<&SceneLink::Load>("Load").field<&SceneLink::sceneName>("sceneName");
  return k;
}

void SceneLink::Load() {
  engine().loadScene(sceneName);
  if (SoundManager* s = SoundManager::instance(engine())) s->PlayUISound();
}

}  // namespace pb
