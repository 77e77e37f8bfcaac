// The app in the browser: boots the first scene on the page's devices and
// hands the page its sounds to make, then (pb_list_sprites) its sprites to
// load. From here on the page drives the frames (platform/web/js/main.js
// calls pb_frame once per animation frame).
//
// The page calls pb_start once the module is instantiated. The module has
// no main: returning from one takes the runtime's exit path, which ends in
// an exception thrown through the page's start (1 ms in the benchmark's
// browser, 4 to 6 ms with its CPU slowed four times).
#include <emscripten/emscripten.h>

#include "content/sounds.h"
#include "content/sprites.h"
#include "platform/audio/clip.h"
#include "platform/render/sprite.h"
#include "platform/web/web_host.h"
#include "scenes/app.h"

extern "C" EMSCRIPTEN_KEEPALIVE void pb_start() {
  static bool started = false;
  if (started) return;
  started = true;
  // Lives as long as the page.
  static pb::WebHost host({pb::installApp, &pb::appClasses(), pb::kFirstScene});
  host.start();
  pb::Engine& engine = *host.engine();

  // Made by the page's sound loader, in table order (the menu's own sounds
  // come first).
  std::vector<pb::SoundJob> sounds;
  for (const pb::SoundRecipe& r : pb::soundRecipes())
    sounds.push_back({pb::clips(engine).find(r.name), [&r](int rate) { return pb::renderSound(r, rate); }});
  host.addSounds(std::move(sounds));
}

// Hands the page every sprite, so that it can draw their pictures ahead.
// Asked for after the first frame: the first screen's own sprites reach
// the page as they are drawn, and the rest need not hold back its start.
extern "C" EMSCRIPTEN_KEEPALIVE void pb_list_sprites() {
  pb::WebHost* host = pb::WebHost::current();
  if (!host || !host->engine()) return;
  pb::Engine& engine = *host->engine();
  for (const pb::SpriteInfo& s : pb::spriteTable())
    if (const pb::Sprite* sprite = pb::sprites(engine).find(s.name)) host->painter().preload(*sprite);
}
