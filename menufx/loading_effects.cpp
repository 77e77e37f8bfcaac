#include "menufx/loading_effects.h"

#include "menufx/decorations.h"
#include "menufx/named_objects.h"

namespace pb {

Published<LoadingEffect> LoadingEffect::instance;
Published<LoadingEffect2> LoadingEffect2::instance;

PB_CLASS(LoadingRow) { return b.PB_OPS(endscene, NextEffect).PB_FIELDS(Obj); }
PB_CLASS(LoadingEffect) { return b.PB_STATICS(instance); }
PB_CLASS(LoadingEffect2) { return b.PB_STATICS(instance); }
PB_CLASS(LoadingEffectRunner) { return b.PB_FIELDS(effect); }

// ---- the row and the exit ---------------------------------------------------

bool LoadingRow::setShown(size_t i, bool on) {
  Object* o = i < Obj.size() ? Obj[i].get() : nullptr;
  if (!o) {
    engine().logError(classInfo().name + ".Obj has no element " + std::to_string(i) + "; the stepping stops");
    return false;
  }
  o->setActive(on);
  return true;
}

void LoadingRow::endscene() { menufx::playExit(*this, "NextEffect", true); }

// After the exit tween: "next" nudges sideways where the tween left it
// (one nudge, however often the exit ran).
void LoadingRow::NextEffect() {
  if (Object* next = menufx::named(engine(), "next", classInfo().name.c_str()))
    if (!next->getComponent<rightarrow>()) next->addComponent<rightarrow>();
}

// ---- LoadingEffect ----------------------------------------------------------

void LoadingEffect::start() { instance.set(*this); }

// The routine may run on another component (the scene's runner): it checks
// that this controller still lives after every wait.
Routine LoadingEffect::Effect() {
  static constexpr double kAfter[] = {0.2, 0.4, 0.6};
  Ref<LoadingEffect> self(this);
  co_await wait(0.1);
  for (size_t i = 0; i < 3; ++i) {
    if (!self.alive() || !setShown(i, true)) co_return;
    co_await wait(kAfter[i]);
  }
  if (self.alive()) Reset();
}

void LoadingEffect::Reset() {
  for (size_t i = 0; i < 3; ++i)
    if (!setShown(i, false)) return;
  startRoutine("Effect", Effect());
}

// ---- LoadingEffect2 ---------------------------------------------------------

void LoadingEffect2::start() {
  instance.set(*this);
  startRoutine("Effect", Effect());
}

Routine LoadingEffect2::Effect() {
  Ref<LoadingEffect2> self(this);
  for (size_t i = 0; i < 7; ++i) {
    if (!self.alive() || !setShown(i, true)) co_return;
    co_await wait(0.6);
  }
}

// ---- the scene's runner -----------------------------------------------------

void LoadingEffectRunner::onEnable() {
  LoadingEffect* e = effect.get();
  if (!e) return;
  for (const Ref<Object>& o : e->Obj)
    if (Object* dot = o.get()) dot->setActive(false);
  startRoutine("Effect", e->Effect());
}

}  // namespace pb
