/*
 * Flattens the UI into a list of rectangles in drawing order and turns pointer input into presses,
 * drags, releases and clicks on controls. Each tick rebuilds the list, cancels fingers that
 * vanished, then handles the touches and last the mouse. Scripted pointers enter from outside the
 * tick but pass through the same press and release, so selection and click rules are shared.
 * Handlers may hide or destroy objects at any step, so pressed controls are held by Ref and looked
 * up again after a handler has run.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/ui/screen_insets.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {

// The first live, enabled component of type T or of a type derived from it, so asking for a
// Selectable also finds a Button or a Toggle. Disabled components are passed over, and a press can
// then go to an ancestor.
template <class T>
T* enabledComponent(const Object& o) {
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (c->alive() && c->enabled() && c->classInfo().isA(T::info())) return static_cast<T*>(c);
  }
  return nullptr;
}

// The nearest ancestor of a control that takes drags over from it.
Object* dragClaimant(const Object& control) {
  // Starts at the parent, so a list that already holds the press does not claim it from itself.
  // Each handover therefore moves up the tree, which ends the recursion between drag and press.
  for (Object* o = control.parent(); o; o = o->parent())
    if (auto* pe = enabledComponent<PointerEvents>(*o); pe && pe->claimsDrags) return o;
  return nullptr;
}

// The object whose handlers get a press on `hit`: the nearest, from `hit`
// up, with an enabled Selectable or PointerEvents.
Object* controlOf(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (enabledComponent<Selectable>(*o) || enabledComponent<PointerEvents>(*o)) return o;
  return nullptr;
}

bool isRaycastTarget(const Object& o) {
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (!c->alive() || !c->enabled()) continue;
    const ClassInfo& k = c->classInfo();
    if (k.isA(Image::info()) && static_cast<Image*>(c)->raycastTarget) return true;
    if (k.isA(RawImage::info()) && static_cast<RawImage*>(c)->raycastTarget) return true;
    if (k.isA(Text::info()) && static_cast<Text*>(c)->raycastTarget) return true;
  }
  return false;
}

}  // namespace

EventSystem::EventSystem(Engine& e) : engine_(e) {
  input(e);  // the pointers come from Input: make sure it samples
  e.addSystem(Phase::Events, this);
  hits_.reserve(256);
  // The mouse and the script own fixed slots whose ids are set once; touchSlot searches only the
  // slots after them.
  pointers_[kMouseSlot].id = kMouse;
  pointers_[kScriptSlot].id = kScripted;
}

EventSystem::~EventSystem() { engine_.removeSystem(this); }

void EventSystem::buildHits() {
  screen_ = device(engine_).screenSize();
  // Points become pixels here: at 2 pixels per point, the smallest touch area is 96 pixels a side
  // and the drag slop 20.
  minTouch_ = kMinTouchPoints * device(engine_).pointSize();
  dragSlop_ = kDragSlopPoints * device(engine_).pointSize();
  const ScreenInsets& insets = screenInsets(engine_);
  safeTop_ = insets.topPixels(screen_);
  safeBottom_ = insets.bottomPixels(screen_);
  hits_.clear();
  // The persistent scene comes second, so its targets lie later in the list and win over the
  // active scene's in hitAt.
  for (Scene* s : {engine_.activeScene(), &engine_.persistentScene()})
    if (s)
      for (int i = 0; i < s->rootCount(); ++i) visitRoot(*s->root(i));
}

void EventSystem::visitRoot(Object& o) {
  if (!o.alive() || !o.activeSelf()) return;
  // The search stops at the first Canvas on each branch. When that one is disabled nothing below
  // it is visited, not even a nested enabled Canvas.
  if (const Canvas* c = o.getComponent<Canvas>()) {
    if (c->enabled()) collect(o, canvasFrame(c, screen_));
    return;
  }
  for (int i = 0; i < o.childCount(); ++i) visitRoot(*o.child(i));
}

ScreenRect EventSystem::touchArea(ScreenRect r) const {
  if (r.size.x >= minTouch_ && r.size.y >= minTouch_) return r;
  // Grows about the centre, inwards where a bound (the screen between the
  // strips) is near, as for a control in a corner; never past the bounds,
  // never smaller than what is drawn.
  auto grow = [](float centre, float size, float min, float lo, float hi, float& outCentre, float& outSize) {
    // Widens about the centre, then slides back inside the bounds. A control 20 wide centred at
    // 10, with a minimum of 96, first spans -38 to 58, then 0 to 96.
    float want = std::max(size, min);
    float a = centre - want / 2, b = centre + want / 2;
    if (a < lo) b += lo - a, a = lo;
    if (b > hi) a -= b - hi, b = hi;
    // Clips to the bounds first and lets the drawn edges win afterwards, so a control drawn into a
    // banner strip keeps all of its drawn area.
    a = std::min(std::max(a, lo), centre - size / 2);
    b = std::max(std::min(b, hi), centre + size / 2);
    outCentre = (a + b) / 2;
    outSize = b - a;
  };
  // Half turns leave the sides parallel to the same axes, so 180 degrees counts as unturned; 90
  // degrees takes the turned branch.
  float turn = std::fmod(std::fabs(r.rotation), 180.0f);
  if (turn > 0.01f && turn < 179.99f) {
    // A turned control grows in its own axes, unclipped.
    r.size = {std::max(r.size.x, minTouch_), std::max(r.size.y, minTouch_)};
    return r;
  }
  // The centre and size go in by value, so writing the results back into the same fields is
  // harmless. Only the vertical bounds leave out the banner strips.
  grow(r.center.x, r.size.x, minTouch_, 0, screen_.x, r.center.x, r.size.x);
  grow(r.center.y, r.size.y, minTouch_, safeTop_, screen_.y - safeBottom_, r.center.y, r.size.y);
  return r;
}

void EventSystem::collect(Object& o, const UiFrame& frame) {
  // A parent is added before its children and siblings in child order, which makes the list run
  // from bottom to top. Decoration that belongs to no control keeps its drawn size.
  if (isRaycastTarget(o)) {
    ScreenRect r = screenRect(frame);
    // An empty rectangle stays empty: nothing of it is drawn.
    if (r.size.x > 0 && r.size.y > 0 && controlOf(&o)) r = touchArea(r);
    hits_.push_back({&o, r});
  }
  for (int i = 0; i < o.childCount(); ++i) {
    Object& ch = *o.child(i);
    if (ch.alive() && ch.activeSelf()) collect(ch, childFrame(frame, ch));
  }
}

Object* EventSystem::hitAt(Vec2 p) const {
  // Handlers run between pointers may have hidden or destroyed a target.
  for (size_t i = hits_.size(); i-- > 0;)
    if (contains(hits_[i].rect, p) && hits_[i].object->activeInHierarchy()) return hits_[i].object;
  return nullptr;
}

Object* EventSystem::raycast(Vec2 screenPoint) {
  buildHits();
  return hitAt(screenPoint);
}

Object* EventSystem::controlAt(Vec2 screenPoint, bool fresh) {
  if (fresh) buildHits();
  return controlOf(hitAt(screenPoint));
}

// The callback must not call raycast, a fresh controlAt or anything else that rebuilds the list,
// because the loop is still walking it.
void EventSystem::forEachTarget(const std::function<void(Object&, Object*, const ScreenRect&)>& fn) {
  buildHits();
  for (const Hit& h : hits_) fn(*h.object, controlOf(h.object), h.rect);
}

// Finds the slot a finger already holds, or takes the first free one; null when all are taken. The
// search goes on past a free slot, because the finger may sit in a later one.
EventSystem::Pointer* EventSystem::touchSlot(int fingerId) {
  Pointer* free = nullptr;
  for (size_t i = kFirstTouchSlot; i < pointers_.size(); ++i) {
    Pointer& p = pointers_[i];
    if (p.used && p.id == fingerId) return &p;
    if (!p.used && !free) free = &p;
  }
  if (free) {
    *free = Pointer{};
    free->id = fingerId;
    free->used = true;
  }
  return free;
}

void EventSystem::tick(Engine& e) {
  buildHits();
  const int64_t frame = e.frame();
  Input& in = input(e);

  // Fingers gone without ending (the device lost them) are canceled.
  for (size_t i = kFirstTouchSlot; i < pointers_.size(); ++i) {
    Pointer& p = pointers_[i];
    if (!p.used) continue;
    bool reported = false;
    for (int t = 0; t < in.touchCount() && !reported; ++t) reported = in.touch(t).fingerId == p.id;
    if (reported) continue;
    // The control gets its up but no click, so a hold ends when the device loses the finger.
    if (p.pressed) release(p, nullptr, false);
    p.used = false;
    p.over = false;
  }

  // Touches, in the order the device reported them: a finger that begins
  // and ends within one frame taps.
  for (int t = 0; t < in.touchCount(); ++t) {
    Touch touch = in.touch(t);
    Pointer* p = touchSlot(touch.fingerId);
    // With no slot left, the finger is ignored for this frame.
    if (!p) continue;
    p->frame = frame;
    p->position = touch.position;
    Object* hit = hitAt(pointerToScreen(touch.position, screen_));
    p->over = hit != nullptr;
    switch (touch.phase) {
      case TouchPhase::Began:
        // A finger id that begins again while still pressed is canceled first, so each down is
        // matched by an up.
        if (p->pressed) release(*p, nullptr, false);
        press(*p, controlOf(hit));
        break;
      case TouchPhase::Ended:
        if (p->pressed) release(*p, controlOf(hit), true);
        break;
      case TouchPhase::Canceled:
        if (p->pressed) release(*p, nullptr, false);
        break;
      case TouchPhase::Moved:
        if (p->pressed) drag(*p);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }

  Pointer& mouse = pointers_[kMouseSlot];
  // Has to be worked out before the new position overwrites the old one.
  const bool moved = !(mouse.position == in.mousePosition());
  mouse.used = true;
  mouse.frame = frame;
  mouse.position = in.mousePosition();
  Object* hit = hitAt(pointerToScreen(mouse.position, screen_));
  mouse.over = hit != nullptr;
  // Changes are found by comparing the button with the stored press. A press on empty space also
  // sets `pressed`, so sliding onto a control with the button down does not press it.
  if (in.mouseHeld() && !mouse.pressed) press(mouse, controlOf(hit));
  else if (!in.mouseHeld() && mouse.pressed) release(mouse, controlOf(hit), true);
  else if (mouse.pressed && moved) drag(mouse);
}

void EventSystem::press(Pointer& p, Object* control) {
  // The pointer's state is complete before pointerDown runs, so a handler that asks for the
  // pressed control or the selection gets the new one.
  p.pressed = true;
  p.press = Ref<Object>(control);
  p.pressedAt = pointerToScreen(p.position, screen_);
  Selectable* s = control ? enabledComponent<Selectable>(*control) : nullptr;
  selected_ = Ref<Object>(s && s->canAct() ? control : nullptr);
  if (!control) return;
  if (auto* pe = enabledComponent<PointerEvents>(*control); pe && control->activeInHierarchy()) pe->pointerDown();
  // The handler may have let go of this pointer, so the first drag is sent only while the press
  // still stands.
  if (p.pressed) drag(p);
}

void EventSystem::drag(Pointer& p) {
  Object* c = p.press.get();
  if (!c || !c->activeInHierarchy()) return;
  const Vec2 at = pointerToScreen(p.position, screen_);
  // Measures the straight distance from the press, not the path travelled: with a slop of 20
  // pixels, a move of 12 across and 16 down is just enough.
  if (Object* list = dragClaimant(*c); list && std::hypot(at.x - p.pressedAt.x, at.y - p.pressedAt.y) >= dragSlop_) {
    // Releasing first gives the old control its up without a click. The press that follows
    // measures later drags from this point and normally clears the selection, as a list is seldom
    // a Selectable.
    release(p, nullptr, false);
    press(p, list);  // which passes this drag on
    return;
  }
  if (auto* pe = enabledComponent<PointerEvents>(*c)) pe->pointerDrag(at);
}

void EventSystem::release(Pointer& p, Object* controlUnder, bool mayClick) {
  // The press is copied out and cleared before pointerUp runs, so the handler finds the pointer
  // free and cannot cause a second up for the same press.
  Ref<Object> pressed = p.press;
  p.press.reset();
  p.pressed = false;
  Object* c = pressed.get();
  if (!c) return;
  if (auto* pe = enabledComponent<PointerEvents>(*c)) pe->pointerUp();
  // pointerUp may have destroyed the control, so it is fetched again before the click is
  // considered.
  c = pressed.get();
  if (mayClick && c && c == controlUnder && c->activeInHierarchy()) click(*c);
}

void EventSystem::click(Object& control) {
  Ref<Object> ref(&control);
  if (auto* pe = enabledComponent<PointerEvents>(control)) pe->pointerClick();
  // The click handler may have destroyed or hidden the control, and then neither Button nor Toggle
  // acts. An object with both runs only the Button.
  Object* c = ref.get();
  if (!c || !c->activeInHierarchy()) return;
  if (auto* b = enabledComponent<Button>(*c)) b->click();
  else if (auto* t = enabledComponent<Toggle>(*c)) t->click();
}

bool EventSystem::isPointerOverUI(int pointerId) const {
  // Touch slots keep their last state, so a finger counts only if this frame reported it. The
  // negative ids, mouse and script, skip that check.
  for (const Pointer& p : pointers_)
    if (p.used && p.id == pointerId) return p.over && (pointerId < 0 || p.frame == engine_.frame());
  return false;
}

Object* EventSystem::selected() const {
  Object* o = selected_.get();
  return o && o->activeInHierarchy() ? o : nullptr;
}

void EventSystem::setSelected(Object* o) { selected_ = Ref<Object>(o); }

Object* EventSystem::pressedControl(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.used && p.id == pointerId) return p.pressed ? p.press.get() : nullptr;
  return nullptr;
}

bool EventSystem::scriptedPointer(Object& control, Press what) {
  Pointer& p = pointers_[kScriptSlot];
  if (!control.alive()) return false;
  // A control hidden while the pointer holds it can still be let go.
  bool holdsIt = p.pressed && p.press.get() == &control;
  if (!control.activeInHierarchy() && !(what == Press::Up && holdsIt)) return false;
  // This can run outside the tick, and the conversions below need the current screen size.
  screen_ = device(engine_).screenSize();
  p.used = true;
  p.over = true;
  p.frame = engine_.frame();
  // Stored in Input's convention like a real pointer's position, because press converts it back to
  // screen pixels.
  p.position = screenToPointer(screenRect(control, screen_).center, screen_);
  Ref<Object> target(&control);
  if (what != Press::Up) {
    // A new Down or Click cancels whatever the script still held; the earlier control gets up and
    // no click.
    if (p.pressed) release(p, nullptr, false);
    press(p, &control);
    if (what == Press::Down) return true;
  }
  // Both Up and Click arrive here. If the pointer still holds this control, passing it as the one
  // underneath makes the release count as a click.
  Object* c = target.get();
  if (p.pressed && c && p.press.get() == c) {
    release(p, c, true);
    return true;
  }
  if (p.pressed) release(p, nullptr, false);
  if ((c = target.get()))
    if (auto* pe = enabledComponent<PointerEvents>(*c)) pe->pointerUp();
  return true;
}

}  // namespace pb
