/*
 * Puts a MotionHint on a holder object, builds a tappable strip with a label beneath it, and gives
 * the hint references to both.
 */
#include "scenes/motion_hint_line.h"

#include "platform/engine/bind.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {
constexpr Vec2 kSize{760, 80};
}  // namespace

MotionHint& addMotionHint(Object& parent, Vec2 pos, std::function<bool()> shakeChosen) {
  Object& holder = kit::node(parent, "MotionHint", pos, kSize);
  auto& hint = holder.addComponent<MotionHint>();
  hint.shakeChosen = std::move(shakeChosen);
  Button& line = kit::button(holder, "MotionHintLine", "panel", {0, 0}, kSize, bind(hint, &MotionHint::Ask));
  line.object().getComponent<Image>()->color = {0.07f, 0.09f, 0.15f, 0.9f};
  Text& text = kit::label(line.object(), "Label", MotionHint::kAllow, {0, 0}, {kSize.x - 40, kSize.y}, 40);
  text.color = {1, 0.85f, 0.45f, 1};
  // The label covers most of the button, so it must let taps through to it.
  text.raycastTarget = false;
  hint.line = kit::ref(line);
  hint.text = Ref<Text>(&text);
  // Hides only the strip; the holder carrying the hint component is not switched off.
  line.object().setActive(false);
  return hint;
}

}  // namespace pb
