/*
 * Gives the widgets their reflected fields and operations, their JSON descriptions and the running
 * of their handlers. Handler lists are walked by index with an alive() test before each call, so a
 * handler that destroys its widget ends the round. Toggle and ToggleGroup work on shared state:
 * Toggle::set asks the group whether it may turn off, stores the new state, lets the group turn
 * the others off and then runs its own handlers. The group holds weak references in joining order
 * and passes over toggles that are gone.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/json.h"

namespace pb {

namespace {
void writeColor(JsonWriter& w, const Color& c) {
  w.key("color").beginArray().value(c.r).value(c.g).value(c.b).value(c.a).endArray();
}
}  // namespace

PB_CLASS(UiRect) { return b.PB_FIELDS(size, anchorMin, anchorMax, pivot, bleed); }

PB_CLASS(Image) {
  return b.PB_FIELDS(color)
      .field("fillAmount", [](const Component& c) { return Value(static_cast<const Image&>(c).fillAmount()); })
      .op<&Self::setNativeSize>("SetNativeSize");
}

void Image::setNativeSize() {
  if (!sprite) return;
  if (auto* r = object().getComponent<UiRect>()) r->size = sprite->size;
}

void Image::describe(JsonWriter& w) const {
  w.key("sprite");
  if (sprite) w.value(sprite->name);
  else w.null();
  writeColor(w, color);
  w.key("fill").value(fill_);
  if (!enabled()) w.key("enabled").value(false);  // switched off: not drawn
}

PB_CLASS(RawImage) {
  return b.PB_FIELDS(texture, color).field("uvRect", [](const Component& c) {
    const UvRect& u = static_cast<const RawImage&>(c).uvRect;
    return Value(Value::Array{u.x, u.y, u.w, u.h});
  });
}

void RawImage::describe(JsonWriter& w) const {
  w.key("texture").value(texture);
  w.key("uv").beginArray().value(uvRect.x).value(uvRect.y).value(uvRect.w).value(uvRect.h).endArray();
  writeColor(w, color);
}

PB_CLASS(Text) { return b.PB_FIELDS(text); }

void Text::describe(JsonWriter& w) const { w.key("text").value(text); }

PB_CLASS(Selectable) { return b.PB_FIELDS(interactable); }

void Selectable::describe(JsonWriter& w) const { w.key("interactable").value(interactable); }

PB_CLASS(Button) { return b.op<&Self::click>("Click"); }

void Button::click() {
  if (!canAct()) return;
  // Handlers may destroy this button (a scene load does not: it waits for
  // the end of the frame); stop as soon as it is gone.
  for (size_t i = 0; i < onClick.size() && alive(); ++i) onClick[i]();
}

PB_CLASS(Toggle) {
  return b.field("isOn", [](const Component& c) { return Value(static_cast<const Toggle&>(c).isOn()); })
      .field("group",
             [](const Component& c) { return toValue(Ref<ToggleGroup>(static_cast<const Toggle&>(c).group())); })
      .op<&Self::click>("Click");
}

void Toggle::awake() {
  // A copy made from a template joins its original's group.
  if (ToggleGroup* g = group_.get()) g->add(*this);
  syncGraphic();
}

void Toggle::set(bool on, bool notify) {
  // Setting the state it already has runs no handler, so a handler may set the same value again
  // without starting a loop.
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  // A refusal comes before anything is changed: tapping the only toggle that is on leaves its
  // state and graphic alone, and no handler runs.
  if (!on && g && !g->allowSwitchOff && !g->otherOn(*this)) return;
  // Stored before the others are turned off, so their handlers already see this toggle on. With A
  // on and B tapped, A's handlers get false first, then B's get true.
  isOn_ = on;
  syncGraphic();
  if (on && g) g->turnOthersOff(*this, notify);
  if (!notify) return;
  // Passes the current state, not `on`: if a handler flips the toggle back, the handlers after it
  // get the newer value.
  for (size_t i = 0; i < onValueChanged.size() && alive(); ++i) onValueChanged[i](isOn_);
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::click() {
  if (canAct()) set(!isOn_, true);
}

void Toggle::setGroup(ToggleGroup* g) {
  // The old group is left first, even if it is the same one; the toggle then moves to the end of
  // that group's order.
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = Ref<ToggleGroup>(g);
  if (!g) return;
  g->add(*this);
  if (isOn_) g->turnOthersOff(*this, false);
}

void Toggle::syncGraphic() {
  if (Object* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::describe(JsonWriter& w) const {
  Selectable::describe(w);
  w.key("isOn").value(isOn_);
}

PB_CLASS(ToggleGroup) {
  return b.PB_FIELDS(allowSwitchOff).field("activeToggle", [](const Component& c) {
    return toValue(Ref<Toggle>(static_cast<const ToggleGroup&>(c).activeToggle()));
  });
}

void ToggleGroup::add(Toggle& t) {
  // Dead references are dropped here, so the list does not grow with toggles long gone. The search
  // after it keeps a toggle from being listed twice, as when awake() adds one that setGroup()
  // already added.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.alive(); });
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() == &t) return;
  toggles_.emplace_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.alive() || r.get() == &t; });
}

// When several are on, the one that joined first is returned.
Toggle* ToggleGroup::activeToggle() const {
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) return t;
  return nullptr;
}

int ToggleGroup::toggleCount() const {
  return static_cast<int>(
      std::count_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r.alive(); }));
}

bool ToggleGroup::otherOn(const Toggle& t) const {
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* o = r.get(); o && o != &t && o->isOn()) return true;
  return false;
}

void ToggleGroup::turnOthersOff(const Toggle& t, bool notify) {
  // Indexed: a handler may add toggles to the group.
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* o = toggles_[i].get();
    if (!o || o == &t || !o->isOn()) continue;
    // Written directly, not through set(), so the group's refusal rule is not consulted. The
    // graphic follows before any handler runs.
    o->isOn_ = false;
    o->syncGraphic();
    if (!notify) continue;
    for (size_t k = 0; k < o->onValueChanged.size() && o->alive(); ++k) o->onValueChanged[k](false);
  }
}

void ToggleGroup::start() {
  // add() turns nothing off, so several toggles may be on by now. The first to join stays on and
  // the rest are turned off, with their handlers run.
  if (Toggle* on = activeToggle()) {
    turnOthersOff(*on, true);
    return;
  }
  if (allowSwitchOff) return;
  Toggle* first = nullptr;
  for (const Ref<Toggle>& r : toggles_)
    if ((first = r.get())) break;
  // `first` is the earliest toggle still alive, or null in a group without one. setIsOn() runs its
  // handlers, so listeners learn of the initial choice.
  if (first) first->setIsOn(true);
}

PB_CLASS(PointerEvents) { return b; }

void PointerEvents::pointerDown() {
  for (size_t i = 0; i < onDown.size() && alive(); ++i) onDown[i]();
}
void PointerEvents::pointerUp() {
  for (size_t i = 0; i < onUp.size() && alive(); ++i) onUp[i]();
}
void PointerEvents::pointerClick() {
  for (size_t i = 0; i < onClick.size() && alive(); ++i) onClick[i]();
}
void PointerEvents::pointerDrag(Vec2 screenPoint) {
  for (size_t i = 0; i < onDrag.size() && alive(); ++i) onDrag[i](screenPoint);
}

}  // namespace pb
