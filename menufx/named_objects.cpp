/*
 * Looks up scene objects by name and starts effects on them. A missing object or component is
 * logged under the caller's class name and skips only its own step, so the rest of playExit still
 * runs.
 */
#include "menufx/named_objects.h"

#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/tween.h"

namespace pb::menufx {

Object* named(Engine& e, const char* name, const char* who) {
  Object* o = e.find(name);
  if (!o) e.logError(std::string(who) + ": no object named \"" + name + "\"; the step is skipped");
  return o;
}

namespace {
template <class T>
T* componentOn(Engine& e, const char* name, const char* who, const char* what) {
  Object* o = named(e, name, who);
  if (!o) return nullptr;
  T* c = o->getComponent<T>();
  if (!c) e.logError(std::string(who) + ": \"" + name + "\" has no " + what);
  return c;
}
}  // namespace

void playSound(Engine& e, const char* name, const char* who) {
  if (auto* s = componentOn<AudioSource>(e, name, who, "audio source")) s->play();
}

void playExit(Component& caller, const char* completion, bool burst) {
  Engine& e = caller.engine();
  const char* who = caller.classInfo().name.c_str();
  // The completion is addressed to the caller's object, not to "next", so the operation must exist
  // there; without "next" no tween starts and no completion follows.
  if (Object* next = named(e, "next", who))
    tweens(e).moveTo(*next, {8.91f, -1.14f},
                     {.time = 1, .ease = Ease::easeOutBounce, .onComplete = {completion, Ref<Object>(&caller.object())}});
  if (burst)
    if (auto* p = componentOn<ParticleSystem>(e, "subpar", who, "particle system")) p->play();
  playSound(e, "task5", who);
  playSound(e, "task4", who);
}

}  // namespace pb::menufx
