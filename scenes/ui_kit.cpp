#include "scenes/ui_kit.h"

#include "platform/engine/scene.h"

namespace pb::kit {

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
Object& stretch(Object& o) {
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  return o;
}
}  // namespace

Object& fill(Object& parent, std::string name) { return stretch(parent.createChild(std::move(name))); }

Object& canvas(Scene& scene, std::string name) {
  Object& o = stretch(scene.createObject(std::move(name)));
  // The screens place their controls from the centre in reference pixels:
  // Expand keeps the whole reference area on screen, portrait or landscape.
  auto& c = o.addComponent<Canvas>();
  c.referenceResolution = kReference;
  c.scaleMode = Canvas::ScaleMode::Expand;
  return o;
}

void placeInWorld(Object& canvas, float pixelsPerUnit, Vec2 centre) {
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
  Object& o = fill(parent, std::move(name));
  auto& img = o.addComponent<Image>();
  img.color = c;
  return img;
}

Image& background(Object& canvas, std::string_view spriteName) {
  Object& o = fill(canvas, "Background");
  auto& img = o.addComponent<Image>();
  img.sprite = sprite(canvas.engine(), spriteName);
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
  if (onClick) b.onClick.push_back(std::move(onClick));
  if (!caption.empty()) label(o, "Label", std::move(caption), {0, 0}, size, size.y * 0.32f);
  return b;
}

Button& cornerButton(Object& canvas, std::string name, std::string_view spriteName, Corner corner, int slot,
                     std::function<void()> onClick) {
  bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
  bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
  float inward = slot * (kCornerSize + 20);
  Vec2 pos{left ? -430 + inward : 430 - inward, top ? 860.0f : -860.0f};
  return button(canvas, std::move(name), spriteName, pos, {kCornerSize, kCornerSize}, std::move(onClick));
}

Button& backButton(Object& canvas, std::function<void()> onClick) {
  return cornerButton(canvas, "Back", "back", Corner::TopLeft, 0, std::move(onClick));
}

}  // namespace pb::kit
