// UI widgets: the layout rectangle, images, raw images, text labels, buttons,
// toggles (alone or in a group) and press areas. Handlers are plain
// callbacks wired by the scene builders; the EventSystem (event_system.h)
// delivers taps to them, the scenario runner's click/down/up go the same way.
//
// Raycast targets: an Image, RawImage or Text (RichText too) whose
// `raycastTarget` is on catches pointers on its rectangle and hides what is
// under it. The control that receives a press is the nearest object, from
// the one hit up to the canvas, with an enabled Selectable or PointerEvents.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/render/sprite.h"

namespace pb {

// The rectangle of a UI object inside its parent's rectangle: anchors and
// pivot in 0..1 of the parent, a size in reference pixels; the object's
// local position (x, y) is the offset of the pivot from the anchor point.
// With anchors apart (stretching), `size` is added to the span between
// them: anchors 0..1 with size 0 fill the parent. `bleed`: stretching
// anchors reach over the screen's banner strips too, where the parent
// leaves them free (a safe-area canvas, layout.h): backgrounds, dimmers,
// flashes. layout.h computes it.
class UiRect : public ComponentOf<UiRect> {
 public:
  static const ClassInfo& info();
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  bool bleed = false;
};

class Image : public ComponentOf<Image> {
 public:
  static const ClassInfo& info();
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool raycastTarget = true;
  bool preserveAspect = false;
  bool filled = false;  // draws only fillAmount of the sprite (left to right)

  float fillAmount() const { return fill_; }
  // Clamped to 0..1; reading back gives the clamped value.
  void setFillAmount(float f) { fill_ = f >= 0 ? (f > 1 ? 1 : f) : 0; }
  // Sizes the object's rectangle to the sprite's native size.
  void setNativeSize();
  void describe(JsonWriter& w) const override;

 private:
  float fill_ = 1;
};

// The part of a texture a RawImage shows, in 0..1 of the texture.
struct UvRect {
  float x = 0, y = 0, w = 1, h = 1;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

// A texture by name (the camera feed, a render target) drawn on the
// object's rectangle; the object's scale and rotation apply as to any UI.
class RawImage : public ComponentOf<RawImage> {
 public:
  static const ClassInfo& info();
  std::string texture;
  UvRect uvRect;
  Color color = Color::white();
  bool raycastTarget = true;
  void describe(JsonWriter& w) const override;
};

class Text : public ComponentOf<Text> {
 public:
  enum class Align { Left, Center, Right };
  static const ClassInfo& info();
  std::string text;
  float fontSize = 36;
  Color color = Color::white();
  Align align = Align::Center;
  bool bold = false;
  bool raycastTarget = true;
  void describe(JsonWriter& w) const override;
};

// A clickable control: `interactable` off makes it ignore presses (it still
// catches them: what is under it gets nothing).
class Selectable : public ComponentOf<Selectable> {
 public:
  static const ClassInfo& info();
  bool interactable = true;
  bool canAct() const { return interactable && isActiveAndEnabled(); }
  void describe(JsonWriter& w) const override;
};

class Button : public ComponentOf<Button, Selectable> {
 public:
  static const ClassInfo& info();
  std::vector<std::function<void()>> onClick;
  // A full tap: runs every click handler, if the button can act.
  void click();
};

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  static const ClassInfo& info();
  std::vector<std::function<void(bool)>> onValueChanged;
  // The graphic shown while the toggle is on (its checkmark or knob).
  Ref<Object> graphic;

  bool isOn() const { return isOn_; }
  // Changes the state and, if it changed, runs the change handlers. In a
  // group, turning on turns the others off (their handlers run first);
  // turning off the group's only toggle that is on is refused unless the
  // group allows switching off.
  void setIsOn(bool on);
  // The same without running any handler (restoring a stored state).
  void setIsOnWithoutNotify(bool on);
  // A tap flips the toggle (within the group's rules).
  void click();
  // Joins a group (nullptr: leaves it); joining while on turns the group's
  // others off, without events.
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }
  void describe(JsonWriter& w) const override;

 protected:
  void awake() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void syncGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// Makes its toggles exclusive: at most one is on. With allowSwitchOff off
// (the default) exactly one is on once any is, and at start the first
// toggle is turned on if none is.
class ToggleGroup : public ComponentOf<ToggleGroup> {
 public:
  static const ClassInfo& info();
  bool allowSwitchOff = false;

  // The first toggle of the group that is on, or nullptr.
  Toggle* activeToggle() const;
  int toggleCount() const;

 protected:
  void start() override;

 private:
  friend class Toggle;
  void add(Toggle& t);
  void remove(Toggle& t);
  bool otherOn(const Toggle& t) const;
  void turnOthersOff(const Toggle& t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

// Reports pointer down, up and click on its object (press areas, fire
// areas): down when a finger goes down on it, up when that finger lifts
// (wherever it is then), click when it lifts on it. Drag reports where the
// pointer that holds it is, in screen pixels (origin top-left, y down): at
// the press, then whenever it moves until it lifts (sliders, pickers).
class PointerEvents : public ComponentOf<PointerEvents> {
 public:
  static const ClassInfo& info();
  std::vector<std::function<void()>> onDown, onUp, onClick;
  std::vector<std::function<void(Vec2)>> onDrag;
  // A press on a control inside this object moves to this object once the
  // pointer has dragged it a little (a scrolling list).
  bool claimsDrags = false;
  void pointerDown();
  void pointerUp();
  void pointerClick();
  void pointerDrag(Vec2 screenPoint);
};

}  // namespace pb
