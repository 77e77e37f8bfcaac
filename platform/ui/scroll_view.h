// A list that scrolls up and down when what it holds is taller than its
// rectangle. Its `content` (a child laid out in the list's own coordinates,
// the first items at the top) moves with a finger dragged on the list, from
// its place as laid out (offset 0) down to the last item showing at the
// list's bottom. A press on a control in the list stays the control's until
// the finger has moved a little, then the list takes it over: the control
// gets pointer up and no click (event_system.h). Items not wholly inside
// the rectangle are hidden, so nothing shows over what lies around the
// list; `moreBelow`, if set, shows while items are hidden below.
//
// Sizes are reference pixels; items are measured with their descendants,
// unrotated and unscaled, when the list starts.
#pragma once
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<Object> content;
  Ref<Object> moreBelow;

  // How far the content is scrolled up, from 0 to range().
  float offset() const { return offset_; }
  float range() const { return range_; }
  // Scrolls to `offset`, held to the range.
  void ScrollTo(float offset);
  // Scrolls the least that shows the item that holds `o` (a link opening a
  // variant further down).
  void reveal(const Object& o);
  // The list's pointer: where the finger that holds it is (screen pixels).
  void drag(Vec2 screenPoint);
  void release() { dragging_ = false; }

 protected:
  void start() override;

 private:
  struct Span {
    float bottom, top;  // at offset 0, in the list's coordinates
  };
  void measure();
  void show();
  int itemOf(const Object& o) const;

  std::vector<Span> items_;
  bool measured_ = false;
  float range_ = 0, offset_ = 0;
  bool dragging_ = false;
  float lastY_ = 0;  // screen pixels
};

}  // namespace pb
