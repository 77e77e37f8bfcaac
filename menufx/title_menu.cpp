/*
 * Runs the entrance as a chain of tweens joined by operation names: the title's tween calls
 * `nameefect`, which starts the buttons, and the tween of "rateus" calls `btneffect`. Those
 * strings must match the operations listed in PB_CLASS. If the title object is missing, its tween
 * does not start, and neither does the rest of the chain.
 */
#include "menufx/title_menu.h"

#include "menufx/decorations.h"
#include "menufx/named_objects.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/tween/tween.h"
#include "shell/scene_names.h"

namespace pb {

PB_CLASS(s1) { return b.PB_OPS(StartMenuObjects, nameefect, btneffect, play, rateus); }
PB_CLASS(scenefinish) { return b.PB_OPS(endscene, nexteffect, next); }

namespace {

constexpr const char* kWho = "s1";

// Adds the decoration T to the named object unless it has one (each
// element carries one motion).
template <class T>
void decorate(Engine& e, const char* name) {
  if (Object* o = menufx::named(e, name, kWho))
    if (!o->getComponent<T>()) o->addComponent<T>();
}

}  // namespace

void s1::start() {
  device(engine()).setFullScreen(false);
  StartMenuObjects();
  // Music that kept playing across a scene load is left alone.
  if (Object* o = menufx::named(engine(), "bgsound", kWho))
    if (auto* music = o->getComponent<AudioSource>(); music && !music->isPlaying()) music->play();
}

void s1::update() { device(engine()).setOrientation(Orientation::LandscapeLeft); }

void s1::StartMenuObjects() {
  if (Object* title = menufx::named(engine(), "name", kWho))
    tweens(engine()).moveTo(*title, kTitleAt,
                            {.time = 1, .ease = Ease::easeOutBack, .onComplete = {"nameefect", Ref<Object>(&object())}});
}

void s1::nameefect() {
  Engine& e = engine();
  decorate<LeftArrowEffect>(e, "name");
  if (Object* p = menufx::named(e, "play", kWho))
    tweens(e).moveTo(*p, kPlayAt, {.time = 1, .ease = Ease::easeOutBounce});
  // This tween carries the completion because it ends last: its 0.1 second delay plus 1 second
  // makes 1.1, against 1 second for "play".
  if (Object* r = menufx::named(e, "rateus", kWho))
    tweens(e).moveTo(*r, kRateAt,
                     {.time = 1, .delay = 0.1f, .ease = Ease::easeOutBounce, .onComplete = {"btneffect", Ref<Object>(&object())}});
}

void s1::btneffect() {
  decorate<niddle>(engine(), "play");
  decorate<niddle>(engine(), "rateus");
}

void s1::play() { engine().loadScene(scenes::GunCatalogue); }

void s1::rateus() {}

// playExit calls `nexteffect` by name when the bounce ends, so it stays registered although it is
// empty; false leaves out the particle burst.
void scenefinish::endscene() { menufx::playExit(*this, "nexteffect", false); }
void scenefinish::nexteffect() {}
void scenefinish::next() {}

}  // namespace pb
