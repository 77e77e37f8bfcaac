// The UI event system: hit-testing of pointers, the selected object, and
// pointer down / up / click delivered to controls. One per engine
// (`eventSystem(engine)`; a Canvas creates it), run in the Events phase.
//
// Pointers: each touch by its finger id, the mouse (kMouse), and the
// scenario runner's pointer (kScripted); a backend reports a finger as a
// touch only, not also as the mouse. Every frame each pointer is
// hit-tested against the UI under the enabled canvases in reverse drawing
// order (layout.h): the first object active in hierarchy with a raycast
// target (Image, RawImage or Text with raycastTarget) whose rectangle holds
// the point is under the pointer, and nothing below it is reached.
//
// Touch areas: a raycast target that belongs to a control (itself or an
// ancestor has a Selectable or PointerEvents) catches pointers on at least
// kMinTouchPoints x kMinTouchPoints points around its centre (device.h:
// Screen::pointSize), however small it is drawn. The growth stops at the
// screen's edges and at the banner strips (screen_insets.h).
//
// Press: a touch that begins, or the left mouse button going down, presses
// the control of the object under it: the nearest object, from that one up,
// with an enabled Selectable (Button, Toggle) or PointerEvents. Its
// PointerEvents get down.
// Release: a touch that ends or is canceled (a finger missing from a frame
// counts as canceled), or the mouse button coming up. The pressed control's
// PointerEvents get up, wherever the pointer is then, even if the control
// was hidden meanwhile (a hold never sticks). If the pointer lifts on the
// control it pressed, and was not canceled, the control is clicked:
// PointerEvents get click, a Button runs its click handlers, a Toggle flips.
// Drag: the pressed control's PointerEvents get the pointer's position at
// the press and in every frame the pointer moves while it holds the control.
// Every finger has its own press; several act at once.
// Scrolling: once a pointer has moved kDragSlopPoints from where it pressed
// a control that lies inside an object whose PointerEvents claim drags (a
// scrolling list), the press moves to that object: the control gets up and
// no click, the list gets down and the drags from then on.
//
// Selection: pressing a Selectable that can act selects its object. Any
// other press (empty space, a panel or label, a press area, a control that
// cannot act) clears the selection. A selected object that is destroyed or
// hidden is no longer selected. So a touch that is "over the UI with an
// object selected" is one pressing a button or toggle; a tap on the open
// screen or on decoration is not.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/layout.h"

namespace pb {

class EventSystem : public Extension, public System {
 public:
  static constexpr int kMouse = -1;
  static constexpr int kScripted = -2;
  static constexpr float kMinTouchPoints = 48;
  static constexpr float kDragSlopPoints = 10;
  enum class Press { Down, Up, Click };

  explicit EventSystem(Engine& e);
  ~EventSystem() override;
  void tick(Engine& e) override;

  // Whether the pointer was over a raycast target when this frame's Events
  // phase ran. A touch counts only in the frames that report it.
  bool isPointerOverUI(int pointerId = kMouse) const;
  // The selected object, or nullptr.
  Object* selected() const;
  void setSelected(Object* o);
  // The control the pointer holds pressed, or nullptr.
  Object* pressedControl(int pointerId) const;
  // The topmost raycast target at a screen point (draw-list pixels), now.
  Object* raycast(Vec2 screenPoint);
  // The control a press at a screen point reaches (nullptr: none). With
  // `fresh` false the targets of the last call or frame are used (probing
  // many points).
  Object* controlAt(Vec2 screenPoint, bool fresh = true);
  // Every raycast target on screen now, bottom to top, with the control it
  // belongs to (nullptr: none) and the rectangle that catches pointers.
  void forEachTarget(const std::function<void(Object& target, Object* control, const ScreenRect& area)>& fn);

  // The scenario runner's pointer: a press, a release or a full tap on
  // `control` at its centre, handled as a real pointer's (selection, press,
  // up, click) except that it reaches `control` even when something covers
  // it, and needs no raycast target. An `Up` on a control the pointer did
  // not press gives that control pointer up only (and releases what the
  // pointer held, without a click). False if the control is destroyed, or
  // hidden (unless this releases it: a hold never sticks).
  bool scriptedPointer(Object& control, Press what);

 private:
  struct Pointer {
    int id = 0;
    bool used = false;
    bool pressed = false;
    bool over = false;
    int64_t frame = -1;  // the last frame that reported it
    Vec2 position;       // Input's convention: origin bottom-left
    Vec2 pressedAt;      // screen pixels
    Ref<Object> press;
  };
  struct Hit {
    Object* object;
    ScreenRect rect;
  };
  static constexpr int kMouseSlot = 0, kScriptSlot = 1, kFirstTouchSlot = 2;

  void buildHits();
  void visitRoot(Object& o);
  void collect(Object& o, const UiFrame& frame);
  ScreenRect touchArea(ScreenRect r) const;
  Object* hitAt(Vec2 screenPoint) const;
  Pointer* touchSlot(int fingerId);
  void press(Pointer& p, Object* control);
  void release(Pointer& p, Object* controlUnder, bool mayClick);
  void drag(Pointer& p);
  void click(Object& control);

  Engine& engine_;
  Vec2 screen_;
  float minTouch_ = 0;         // pixels
  float dragSlop_ = 0;         // pixels
  float safeTop_ = 0, safeBottom_ = 0;  // the banner strips, pixels
  std::array<Pointer, kFirstTouchSlot + InputFrame::kMaxTouches> pointers_{};
  std::vector<Hit> hits_;  // raycast targets in drawing order; keeps its capacity
  Ref<Object> selected_;
};

inline EventSystem& eventSystem(Engine& e) { return e.ext<EventSystem>(); }

}  // namespace pb
