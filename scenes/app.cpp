/*
 * Fills an engine with what the app needs before a scene can be built: the renderer, the clips,
 * the sprites, the scene builders and the routes. Clips and sprites come from tables and the mode
 * scenes from the catalog, so a new mode with its own scene needs a catalog row and a builder but
 * no change here.
 */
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
#include "explosives/flash_fade.h"
#include "explosives/game_play.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/fx/object_pool.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/rigid_body.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ratio_fitter.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/widgets.h"
#include "scenes/catalog.h"
#include "scenes/routes.h"
#include "shell/scene_link.h"
#include "shell/selection_manager.h"
#include "shell/setting.h"
#include "shell/startup.h"

namespace pb {

void installApp(Engine& engine) {
  renderer(engine);  // the draw list from the first frame on
  for (const SoundRecipe& r : soundRecipes()) clips(engine).add(r.name, r.seconds, r.loop);
  // A table row may have a null file; it is turned into "" because a string cannot be built from a
  // null pointer.
  for (const SpriteInfo& s : spriteTable()) sprites(engine).add(s.name, {s.width, s.height}, s.file ? s.file : "", s.soft, s.effect);

  // Build order: the first scene, then the hub, then the mode scenes.
  engine.registerScene(kFirstScene, buildSplash);
  engine.registerScene(scenes::ModeSelection, buildModeSelection);
  // Rows may share a scene, and the first one registers it: three rows use Game and two use
  // TimeBomb, so nine rows add six scenes.
  for (const catalog::Mode& m : catalog::modes())
    if (!engine.hasScene(m.scene)) engine.registerScene(m.scene, m.build);
  engine.registerScene(scenes::GunCatalogue, buildGunCatalogue);
  engine.registerScene(scenes::Title, buildTitle);
  engine.registerScene(scenes::AdTest, buildAdTest);
  routes::install(engine);
}

const ClassRegistry& appClasses() { return ClassRegistry::app(); }

}  // namespace pb
