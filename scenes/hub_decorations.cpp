/*
 * Places the hub's moving pictures and gives them their motion by attaching effect components. The
 * pictures come from one helper that turns raycasts off, so they do not take taps meant for the
 * controls around them. Callers decide the layering by when they add a piece.
 */
#include "scenes/hub_decorations.h"

#include "menufx/decorations.h"
#include "platform/engine/bind.h"
#include "scenes/ui_kit.h"
#include "shell/scene_link.h"
#include "shell/scene_names.h"

namespace pb {

namespace {
Image& decoration(Object& parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
  Image& img = kit::image(parent, name, sprite, at, size);
  img.raycastTarget = false;
  return img;
}
}  // namespace

void addGunRangeBanner(Object& modes) {
  Button& banner = kit::button(modes, "GunRange", "button", {0, 672}, {760, 140}, nullptr);
  Object& b = banner.object();
  // The link lives on the banner's own object, so the button is created without a handler and Load
  // is attached once the link exists.
  auto& link = b.addComponent<SceneLink>();
  link.sceneName = scenes::Title;
  banner.onClick.push_back(bind(link, &SceneLink::Load));
  // Scaling the banner's object carries its children along, so the target, caption, arrow and
  // badge pulse with it.
  b.addComponent<ScaleBtnEffect>();
  decoration(b, "Target", "target_board", {-300, 0}, {104, 104});
  Text& caption = kit::label(b, "Label", "GUN RANGE", {-5, 0}, {460, 100}, 60);
  caption.bold = true;
  caption.color = {0.18f, 0.07f, 0, 1};
  Object& arrow = decoration(b, "Arrow", "arrow", {305, 0}, {64, 64}).object();
  arrow.addComponent<rightarrow>();
  arrow.addComponent<ArrowEffect>();
  Object& badge = decoration(b, "New", "badge_new", {330, 62}, {120, 64}).object();
  badge.addComponent<ButtonEffect>();
  kit::label(badge, "Label", "NEW", {0, 2}, {110, 56}, 32).bold = true;
}

void addSubMenuRays(Object& menu) { decoration(menu, "Rays", "sunburst", {0, 640}, {240, 240}).object().addComponent<Rotation>(); }

namespace {
Object& downArrow(Object& parent, const char* name, Vec2 at) {
  Object& arrow = decoration(parent, name, "arrow", at, {72, 72}).object();
  // The sprite points right, so a quarter turn clockwise, -90 degrees, aims it down.
  arrow.setLocalEulerAngles({0, 0, -90});  // pointing down
  arrow.addComponent<DownArrowEffect>();
  return arrow;
}
}  // namespace

void addSubMenuArrow(Object& menu) { downArrow(menu, "Arrow", {0, 552}); }

Object& addMoreBelowArrow(Object& parent, Vec2 at) { return downArrow(parent, "MoreBelow", at); }

}  // namespace pb
