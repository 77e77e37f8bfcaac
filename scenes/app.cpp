#include "scenes/app.h"

#include "ads/ad_caller.h"
#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"
#include "ads/rewarded_video_ad_caller.h"
#include "ads/toast.h"
#include "audio/sound_manager.h"
#include "content/sounds.h"
#include "content/sprites.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"
#include "shell/scene_link.h"
#include "explosives/flash_fade.h"
#include "explosives/game_play.h"
#include "shell/selection_manager.h"
#include "shell/setting.h"
#include "shell/startup.h"

namespace pb {

void installApp(Engine& engine) {
  for (const SoundRecipe& r : soundRecipes()) clips(engine).add(r.name, r.seconds, r.loop);
  for (const SpriteInfo& s : spriteTable()) sprites(engine).add(s.name, {s.width, s.height});

  // Build order: the first scene, then the hub, then the mode scenes.
  engine.registerScene(kFirstScene, buildSplash);
  engine.registerScene("ModeSelection", buildModeSelection);
  engine.registerScene("Game", buildGame);
  engine.registerScene("GamePlay_Timerbomb", buildTimeBomb);
  for (const char* mode : {"LightSaberScene", "SciFiGun", "TeaserScene", "TrimmerScene", "Scene7"})
    engine.registerScene(mode, buildPlaceholder);
  engine.registerScene("AdTest", buildAdTest);
}

const ClassRegistry& appClasses() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    for (const ClassInfo* c :
         {&SoundManager::info(), &SelectionManager::info(), &Splash::info(), &splashScene::info(), &Loading::info(),
          &LoadingDots::info(), &_ScreenOrientation::info(), &SceneLink::info(), &AudioSource::info(),
          &Image::info(), &Text::info(), &Button::info(), &Toggle::info(), &UiRect::info(), &PointerEvents::info(),
          &AdsManager::info(), &AdCaller::info(), &AdTest::info(), &LargeBannerPanel::info(), &FallbackAds::info(),
          &AppOpenAdManager::info(), &RewardedVideoAdCaller::info(), &Toast::info(), &Setting::info(), &GamePlay::info(), &FlashFade::info()})
      r.add(*c);
    return r;
  }();
  return registry;
}

}  // namespace pb
