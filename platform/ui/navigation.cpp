/*
 * Picks the shown control that "back" should press and taps it with the scripted pointer, so it
 * works even when something covers the control.
 */
#include "platform/ui/navigation.h"

#include "platform/ui/event_system.h"
#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(BackKey) { return b.PB_FIELDS(level); }

bool pressBack(Engine& e) {
  Object* best = nullptr;
  int bestLevel = 0;
  e.forEachObject([&](Object& o) {
    if (!o.activeInHierarchy()) return true;
    const BackKey* key = o.getComponent<BackKey>();
    const Selectable* control = o.getComponent<Selectable>();
    if (!key || !key->enabled() || !control || !control->canAct()) return true;
    // `>=` lets a later object replace an earlier one of the same level.
    if (!best || key->level >= bestLevel) {
      best = &o;
      bestLevel = key->level;
    }
    return true;
  });
  if (!best) return false;
  eventSystem(e).scriptedPointer(*best, EventSystem::Press::Click);
  return true;
}

}  // namespace pb
