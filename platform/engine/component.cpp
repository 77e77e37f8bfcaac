/*
 * Turns enable, disable and destroy requests into paired lifecycle calls: enableCalled_ records
 * that onEnable was called and onDisable is still owed. Flags change before their callback runs,
 * so a nested request sees the new state. Timed work is handed to the engine with this component
 * as its owner.
 */
#include "platform/engine/component.h"

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"

namespace pb {

const ClassInfo& Component::info() {
  static const ClassInfo k = ClassBuilder<Component>("Component");
  return k;
}

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until the scene is live only the flag is kept; Engine::activate reads it when it wakes the
  // object.
  if (!object_ || !alive() || !object_->scene() || !object_->scene()->live()) return;
  if (!object_->activeInHierarchy()) return;
  if (on) {
    if (!awoken_) {
      awoken_ = true;
      awake();
    }
    // awake may have destroyed, disabled or already enabled this component, so its state is read
    // again.
    if (alive() && enabled_ && !enableCalled_) enableNow();
  } else if (enableCalled_) {
    enableCalled_ = false;
    onDisable();
  }
}

void Component::destroy() {
  if (!alive() || !object_) return;
  if (enableCalled_) {
    enableCalled_ = false;
    onDisable();
    if (!alive()) return;  // its object went with it
  }
  engine().stopAllRoutines(*this, true);
  if (awoken_) onDestroy();
  if (!alive()) return;
  markDead();
  engine().noteDestroyed();
}

void Component::enableNow() {
  enableCalled_ = true;
  enabledFrame_ = engine().frame();
  onEnable();
}

bool Component::isActiveAndEnabled() const {
  return alive() && enabled_ && object_ && object_->activeInHierarchy();
}

void Component::startRoutine(std::string name, Routine routine) {
  engine().startRoutine(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) { engine().stopRoutines(*this, name); }

void Component::stopAllRoutines() { engine().stopAllRoutines(*this, false); }

namespace {
Routine delayedCall(double seconds, std::function<void()> fn) {
  co_await wait(seconds);
  fn();
}
}  // namespace

void Component::invoke(double seconds, std::function<void()> fn) {
  // The final true sets survivesDisable, which lets the call outlast a deactivation.
  engine().startRoutine(*this, {}, delayedCall(seconds, std::move(fn)), true);
}

}  // namespace pb
