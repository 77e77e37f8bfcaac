/*
 * Assembles the objects the screens are made of: a builder creates an object, gives it a rectangle
 * and adds the components that make it a picture, a text, a button or a list. Larger builders rest
 * on smaller ones, so a corner button goes through button, image and node before it is anchored to
 * its corner. Corner slots are recorded nowhere; free ones are found by reading the canvas's
 * children, so the order in which a screen adds its corner buttons decides where they land.
 */
#include "scenes/ui_kit.h"

#include "platform/engine/bind.h"
#include "platform/engine/scene.h"
#include "platform/ui/navigation.h"
#include "platform/ui/scroll_view.h"
#include "scenes/routes.h"
#include "shell/scene_names.h"

namespace pb::kit {

// An unknown name is logged and gives null. The image builders store that null as it is, so the
// screen is still built and the log tells which picture is absent.
const Sprite* sprite(Engine& e, std::string_view name) {
  const Sprite* s = sprites(e).find(name);
  if (!s) e.logError("no sprite named \"" + std::string(name) + "\"");
  return s;
}

const Clip* clip(Engine& e, std::string_view name) {
  const Clip* c = clips(e).find(name);
  if (!c) e.logError("no clip named \"" + std::string(name) + "\"");
  return c;
}

Object& node(Object& parent, std::string name, Vec2 pos, Vec2 size) {
  Object& o = parent.createChild(std::move(name));
  o.setLocalPosition({pos.x, pos.y, 0});
  o.addComponent<UiRect>().size = size;
  return o;
}

namespace {
// Stretches the object's rectangle over its parent's.
Object& stretch(Object& o, bool bleed = false) {
  // With the anchors on opposite corners the rectangle follows its parent, and the zero size adds
  // nothing to that span. The bleed flag is the one difference between fill and cover.
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  r.bleed = bleed;
  return o;
}

// What a screen reader hears as a screen opens (the mode list says its
// lists as they show: mode_selection.cpp); nullptr: nothing.
const char* spokenTitle(std::string_view scene) {
  static constexpr std::pair<const char*, const char*> kTitles[] = {
      {scenes::Game, "Shooting range"},   {scenes::GunCatalogue, "Gun catalogue"},
      {scenes::Title, "Gun range"},       {scenes::TimeBomb, "Time bomb"},
      {scenes::LightSaber, "Light saber"}, {scenes::SciFiGun, "Sci-fi gun"},
      {scenes::Taser, "Taser"},           {scenes::Trimmer, "Trimmer"},
      {scenes::AdTest, "Ad test panel"},
  };
  // The scene name is a string_view, so this compares the text and not the pointers.
  for (const auto& [name, title] : kTitles)
    if (scene == name) return title;
  return nullptr;
}

Vec2 anchorOf(Corner c) {
  switch (c) {
    case Corner::TopLeft: return {0, 1};
    case Corner::TopRight: return {1, 1};
    case Corner::BottomLeft: return {0, 0};
    case Corner::BottomRight: return {1, 0};
  }
  return {0, 1};
}

// Whether a child of `canvas` already sits at that corner anchor and offset.
bool taken(const Object& canvas, Vec2 anchor, Vec2 pos) {
  // Looks at direct children only. Exact float comparison works because cornerButton computes a
  // slot's offset with the same expression each time; a button moved afterwards no longer holds
  // its slot.
  for (int i = 0; i < canvas.childCount(); ++i) {
    const Object* o = canvas.child(i);
    const UiRect* r = o->getComponent<UiRect>();
    Vec3 p = o->localPosition();
    if (r && r->anchorMin == anchor && r->anchorMax == anchor && p.x == pos.x && p.y == pos.y) return true;
  }
  return false;
}
}  // namespace

Object& fill(Object& parent, std::string name) { return stretch(parent.createChild(std::move(name))); }

Object& cover(Object& parent, std::string name) { return stretch(parent.createChild(std::move(name)), true); }

// Returns the content, not the list: items belong under the content so that they move with it. The
// pointer events sit on the list itself and pass drags and releases to the ScrollView.
Object& scrollList(Object& parent, std::string name, Vec2 pos, Vec2 size) {
  Object& list = node(parent, std::move(name), pos, size);
  auto& pointer = list.addComponent<PointerEvents>();
  auto& scroll = list.addComponent<ScrollView>();
  pointer.onDrag.push_back(bind(scroll, &ScrollView::drag));
  pointer.onUp.push_back(bind(scroll, &ScrollView::release));
  Object& content = list.createChild("Content");  // fills the list, moved as it scrolls
  scroll.content = Ref<Object>(&content);
  return content;
}

// A width of zero or less means the full width of the canvas; otherwise the strip is centred. The
// position is that of the strip's middle, hence the half height: at the top, an inset of 20 and a
// height of 100 give y = -70.
Object& edge(Object& canvas, std::string name, Edge e, float inset, Vec2 size) {
  Object& o = canvas.createChild(std::move(name));
  auto& r = o.addComponent<UiRect>();
  float y = e == Edge::Top ? 1.0f : 0.0f;
  bool across = size.x <= 0;
  r.anchorMin = {across ? 0.0f : 0.5f, y};
  r.anchorMax = {across ? 1.0f : 0.5f, y};
  r.size = {across ? 0.0f : size.x, size.y};
  o.setLocalPosition({0, e == Edge::Top ? -(inset + size.y / 2) : inset + size.y / 2, 0});
  return o;
}

Object& canvas(Scene& scene, std::string name) {
  Object& o = stretch(scene.createObject(std::move(name)));
  // The screens place their controls from the centre in reference pixels:
  // Expand keeps the whole reference area on screen, portrait or landscape.
  auto& c = o.addComponent<Canvas>();
  c.referenceResolution = kReference;
  c.scaleMode = Canvas::ScaleMode::Expand;
  c.safeArea = true;
  // A scene can have two canvases, as the title screen does with its "Stage", so only the one
  // named "Canvas" speaks the title.
  if (const char* title = o.name() == "Canvas" ? spokenTitle(scene.name()) : nullptr)
    o.addComponent<Announce>().text = title;
  return o;
}

void placeInWorld(Object& canvas, float pixelsPerUnit, Vec2 centre) {
  // At 300 pixels per unit the scale is 1/300, so a stage 1200 pixels wide spans 4 world units.
  // Zero or a negative value falls back to a scale of 1, which avoids dividing by zero.
  const float k = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
  canvas.setLocalScale({k, k, 1});
  canvas.setLocalPosition({centre.x, centre.y, 0});
}

Image& image(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size) {
  Object& o = node(parent, std::move(name), pos, size);
  auto& img = o.addComponent<Image>();
  img.sprite = sprite(parent.engine(), spriteName);
  return img;
}

Image& colorFill(Object& parent, std::string name, Color c) {
  Object& o = cover(parent, std::move(name));
  auto& img = o.addComponent<Image>();
  img.color = c;
  return img;
}

Image& background(Object& canvas, std::string_view spriteName) {
  Object& o = cover(canvas, "Background");
  auto& img = o.addComponent<Image>();
  img.sprite = sprite(canvas.engine(), spriteName);
  // The backdrop spans the whole canvas, so it is kept from being a target for touches. colorFill
  // leaves that setting at its default.
  img.raycastTarget = false;
  return img;
}

Text& label(Object& parent, std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize) {
  Object& o = node(parent, std::move(name), pos, size);
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  return t;
}

Button& button(Object& parent, std::string name, std::string_view spriteName, Vec2 pos, Vec2 size,
               std::function<void()> onClick, std::string caption) {
  Image& img = image(parent, std::move(name), spriteName, pos, size);
  Object& o = img.object();
  auto& b = o.addComponent<Button>();
  // An empty function is left out because calling one would throw. The time bomb's settings button
  // passes nullptr and adds its handler later.
  if (onClick) b.onClick.push_back(std::move(onClick));
  // The caption scales with the button: a height of 150 gives a font size of 48. The child exists
  // only when there is a caption, and the title screen finds it by the name "Label".
  if (!caption.empty()) label(o, "Label", std::move(caption), {0, 0}, size, size.y * 0.32f);
  return b;
}

Accessible& named(Component& control, std::string name) {
  Object& o = control.object();
  // Reuses the component if there is one, so naming a control twice replaces the name instead of
  // adding a second Accessible.
  Accessible* a = o.getComponent<Accessible>();
  if (!a) a = &o.addComponent<Accessible>();
  a->name = std::move(name);
  return *a;
}

Button& cornerButton(Object& canvas, std::string name, std::string_view spriteName, Corner corner, int slot,
                     std::function<void()> onClick) {
  Vec2 anchor = anchorOf(corner);
  // The signs point from the corner into the screen: for TopRight, anchor {1, 1}, both are -1, so
  // higher slots run to the left.
  float sx = anchor.x == 0 ? 1.0f : -1.0f, sy = anchor.y == 0 ? 1.0f : -1.0f;
  auto at = [&](int k) {
    float along = kCornerMargin + kCornerSize / 2 + k * (kCornerSize + kCornerGap);
    return Vec2{sx * along, sy * (kCornerMargin + kCornerSize / 2)};
  };
  // The slot is a wish: if 1 is taken and 2 is free, the button lands in 2. The search ends
  // because a canvas has finitely many children.
  if (slot < 0) slot = 0;
  while (taken(canvas, anchor, at(slot))) ++slot;
  Button& b = button(canvas, std::move(name), spriteName, at(slot), {kCornerSize, kCornerSize}, std::move(onClick));
  auto& r = *b.object().getComponent<UiRect>();
  // The anchors are set last, once the button exists; they make its position count from the
  // corner, and taken() recognises it by them.
  r.anchorMin = r.anchorMax = anchor;
  return b;
}

Button& backButton(Object& canvas, std::function<void()> onClick) {
  Button& b = cornerButton(canvas, "Back", "back", Corner::TopLeft, 0, std::move(onClick));
  b.object().addComponent<BackKey>();
  named(b, "Back");
  // Sharing comes after the back button has claimed slot 0, and only in mode scenes. An object
  // without a scene gets no share button.
  if (Scene* s = canvas.scene(); s && routes::isModeScene(s->name())) shareButton(canvas);
  return b;
}

Button& shareButton(Object& canvas) {
  Button& b = cornerButton(canvas, "Share", "icon_share", Corner::TopLeft, 1,
                           [&e = canvas.engine()] { routes::shareCurrent(e); });
  named(b, "Share");
  return b;
}

}  // namespace pb::kit
