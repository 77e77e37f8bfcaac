#include "menufx/loading_effects.h"

#include "menufx/decorations.h"
#include "menufx/named_objects.h"

namespace pb {

Published<LoadingEffect> LoadingEffect::instance;
Published<LoadingEffect2> LoadingEffect2::instance;

PB_CLASS(LoadingEffect) { return b.PB_OPS(endscene, NextEffect).PB_FIELDS(Obj).PB_STATICS(instance); }
PB_CLASS(LoadingEffect2) { return b.PB_OPS(endscene, NextEffect).PB_FIELDS(Obj).PB_STATICS(instance); }
PB_CLASS(LoadingEffectRunner) { return b.PB_FIELDS(effect); }

namespace {

// Shows or hides row[i]; false, with one error line, when the row has no
// live element i (the stepping ends there).
bool setShown(Component& c, const std::vector<Ref<Object>>& row, size_t i, bool on) {
  Object* o = i < row.size() ? row[i].get() : nullptr;
  if (!o) {
    c.engine().logError(c.classInfo().name + ".Obj has no element " + std::to_string(i) + "; the stepping stops");
    return false;
  }
  o->setActive(on);
  return true;
}

// After the exit tween: "next" nudges sideways where the tween left it
// (one nudge, however often the exit ran).
void nudgeNext(Component& c) {
  if (Object* next = menufx::named(c.engine(), "next", c.classInfo().name.c_str()))
    if (!next->getComponent<rightarrow>()) next->addComponent<rightarrow>();
}

}  // namespace

// ---- LoadingEffect ----------------------------------------------------------

void LoadingEffect::start() { instance.set(*this); }

// The routine may run on another component (the scene's runner): it checks
// that this controller still lives after every wait.
Routine LoadingEffect::Effect() {
  static constexpr double kAfter[] = {0.2, 0.4, 0.6};
  Ref<LoadingEffect> self(this);
  co_await wait(0.1);
  for (size_t i = 0; i < 3; ++i) {
    if (!self.alive() || !setShown(*this, Obj, i, true)) co_return;
    co_await wait(kAfter[i]);
  }
  if (self.alive()) Reset();
}

void LoadingEffect::Reset() {
  for (size_t i = 0; i < 3; ++i)
    if (!setShown(*this, Obj, i, false)) return;
  startRoutine("Effect", Effect());
}

void LoadingEffect::endscene() { menufx::playExit(*this, "NextEffect", true); }
void LoadingEffect::NextEffect() { nudgeNext(*this); }

// ---- LoadingEffect2 ---------------------------------------------------------

void LoadingEffect2::start() {
  instance.set(*this);
  startRoutine("Effect", Effect());
}

Routine LoadingEffect2::Effect() {
  Ref<LoadingEffect2> self(this);
  for (size_t i = 0; i < 7; ++i) {
    if (!self.alive() || !setShown(*this, Obj, i, true)) co_return;
    co_await wait(0.6);
  }
}

void LoadingEffect2::endscene() { menufx::playExit(*this, "NextEffect", true); }
void LoadingEffect2::NextEffect() { nudgeNext(*this); }

// ---- the scene's runner -----------------------------------------------------

void LoadingEffectRunner::onEnable() {
  LoadingEffect* e = effect.get();
  if (!e) return;
  for (const Ref<Object>& o : e->Obj)
    if (Object* dot = o.get()) dot->setActive(false);
  startRoutine("Effect", e->Effect());
}

}  // namespace pb
