/*
 * Scrolls a list by moving its content object and switching its items on or off. Measuring stores
 * each item's vertical span as it lies at offset 0, so later steps only add the current offset to
 * compare it with the list's edges. Drags and reveals both end in ScrollTo, which holds the offset
 * to the measured range, moves the content and refreshes which items show.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/device/device.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(ScrollView) {
  return b.PB_OPS(ScrollTo)
      .PB_FIELDS(content, moreBelow)
      .field("offset", [](const Component& c) { return Value(static_cast<const ScrollView&>(c).offset()); })
      .field("range", [](const Component& c) { return Value(static_cast<const ScrollView&>(c).range()); });
}

namespace {

float halfHeight(const Object& o) {
  const UiRect* r = o.getComponent<UiRect>();
  return r ? r->size.y / 2 : 0;
}

// The vertical extent of `o` and its descendants, `y` being o's centre.
void extent(const Object& o, float y, float& bottom, float& top) {
  bottom = std::min(bottom, y - halfHeight(o));
  top = std::max(top, y + halfHeight(o));
  for (int i = 0; i < o.childCount(); ++i) {
    const Object& c = *o.child(i);
    extent(c, y + c.localPosition().y, bottom, top);
  }
}

}  // namespace

void ScrollView::start() {
  measure();
  // A list whose items all fit leaves presses with the controls inside it.
  if (auto* pe = object().getComponent<PointerEvents>()) pe->claimsDrags = range_ > 0;
  show();
}

void ScrollView::measure() {
  measured_ = true;
  items_.clear();
  const Object* c = content.get();
  if (!c) {
    engine().logError("ScrollView on " + object().name() + " has no content");
    return;
  }
  const float half = halfHeight(object());
  // reveal() may have scrolled before start() measures again, so the offset is taken back out.
  const float base = c->localPosition().y - offset_;  // where the content lies at offset 0
  float lowest = half;
  for (int i = 0; i < c->childCount(); ++i) {
    const Object& item = *c->child(i);
    // Inverted, so the first rectangle measured sets both ends.
    Span s{1e30f, -1e30f};
    extent(item, base + item.localPosition().y, s.bottom, s.top);
    items_.push_back(s);
    lowest = std::min(lowest, s.bottom);
  }
  // With half 200 and the lowest item bottom at -500, the range is 300; content that fits, or is
  // empty, gives 0.
  range_ = std::max(0.0f, -half - lowest);
}

void ScrollView::ScrollTo(float offset) {
  const float to = std::clamp(offset, 0.0f, range_);
  if (Object* c = content.get(); c && to != offset_) {
    Vec3 p = c->localPosition();
    // Moves by the difference, which keeps the content's laid-out place as the base.
    c->setLocalPosition({p.x, p.y + to - offset_, p.z});
  }
  offset_ = to;
  show();
}

int ScrollView::itemOf(const Object& o) const {
  const Object* c = content.get();
  for (const Object* p = &o; p && c; p = p->parent())
    if (p->parent() == c) return p->siblingIndex();
  return -1;
}

void ScrollView::reveal(const Object& o) {
  if (!measured_) measure();
  const int i = itemOf(o);
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  const float half = halfHeight(object());
  const Span& s = items_[i];
  // With half 200, a bottom at -350 scrolls to 150, putting it on the lower edge.
  if (s.bottom + offset_ < -half) ScrollTo(-half - s.bottom);
  else if (s.top + offset_ > half) ScrollTo(half - s.top);
}

void ScrollView::drag(Vec2 screenPoint) {
  // The first call after a release only records the position, so the content doesn't jump.
  if (dragging_) {
    // Screen pixels (y down) to reference pixels (y up).
    // A finger moving up the screen (y down) scrolls the content up.
    const float scale = uiFrame(object(), device(engine()).screenSize()).canvasScale;  // pixels per reference pixel
    if (scale > 0) ScrollTo(offset_ + (lastY_ - screenPoint.y) / scale);
  }
  dragging_ = true;
  lastY_ = screenPoint.y;
}

void ScrollView::show() {
  Object* c = content.get();
  if (!c) return;
  const float half = halfHeight(object());
  bool hiddenBelow = false;
  const int n = std::min(c->childCount(), static_cast<int>(items_.size()));
  for (int i = 0; i < n; ++i) {
    const Span& s = items_[i];
    // The half-pixel slack keeps an item lying on the edge visible despite float rounding.
    const bool inside = s.bottom + offset_ >= -half - 0.5f && s.top + offset_ <= half + 0.5f;
    hiddenBelow |= !inside && s.bottom + offset_ < -half;
    c->child(i)->setActive(inside);
  }
  if (Object* more = moreBelow.get()) more->setActive(hiddenBelow);
}

}  // namespace pb
