#include "menufx/blink_effect.h"

#include "platform/fx/sprite_renderer.h"

namespace pb {

PB_CLASS(BlinkEffect) { return b.PB_FIELDS(time); }

void BlinkEffect::start() { startRoutine("blinkEffect", blinkEffect()); }

namespace {
// Colours the object's sprite; false (with one error line) when it has none.
bool paint(Component& c, Color color) {
  auto* r = c.object().getComponent<SpriteRenderer>();
  if (!r) {
    c.engine().logError("BlinkEffect on " + c.object().path() + " has no sprite renderer to blink");
    return false;
  }
  r->color = color;
  return true;
}
}  // namespace

// Hidden, then shown, and round again: one routine that goes on, which is
// what starting a new one after each pair of phases amounts to, without a
// new routine's allocation every two seconds.
Routine BlinkEffect::blinkEffect() {
  for (;;) {
    if (!paint(*this, {1, 1, 1, 0})) co_return;
    time = engine().random().range(0.8f, 1.0f);
    co_await wait(time);
    if (!paint(*this, Color::white())) co_return;
    time = engine().random().range(0.8f, 1.0f);
    co_await wait(time);
  }
}

}  // namespace pb
