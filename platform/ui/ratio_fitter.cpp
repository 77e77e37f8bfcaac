/*
 * Keeps a UiRect at a fixed width-to-height ratio, recomputed on enabling and in every update from
 * the parent's current frame. The fit and envelope modes also replace the anchors and zero the
 * local x and y, so values set there by hand do not last.
 */
#include "platform/ui/ratio_fitter.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace pb {

PB_CLASS(AspectRatioFitter) { return b.PB_FIELDS(aspectRatio, mode); }

void AspectRatioFitter::onEnable() { apply(device(engine()).screenSize()); }

void AspectRatioFitter::update() { apply(device(engine()).screenSize()); }

void AspectRatioFitter::apply(Vec2 screen) {
  UiRect* r = object().getComponent<UiRect>();
  float ratio = aspectRatio;
  Object* up = object().parent();
  if (!r || !up || mode == Mode::None || !(ratio > 0) || !std::isfinite(ratio)) return;
  Vec2 parent = uiFrame(*up, screen).size;
  Vec2 span{parent.x * (r->anchorMax.x - r->anchorMin.x), parent.y * (r->anchorMax.y - r->anchorMin.y)};
  switch (mode) {
    case Mode::None:
      return;
    case Mode::WidthControlsHeight:
      // The real width is the anchor span plus size.x: span 0, size.x 200 and ratio 2 give a
      // height of 100.
      r->size.y = (span.x + r->size.x) / ratio - span.y;
      return;
    case Mode::HeightControlsWidth:
      r->size.x = (span.y + r->size.y) * ratio - span.x;
      return;
    case Mode::FitInParent:
    case Mode::EnvelopeParent:
      break;
  }
  bool parentWider = parent.x > parent.y * ratio;
  // Fit: the height fills a wider parent; envelope: the width does.
  bool heightFills = (mode == Mode::FitInParent) == parentWider;
  // For a 300 x 200 parent and ratio 1, fit wants 200 x 200 and stores (-100, 0); envelope wants
  // 300 x 300 and stores (0, 100).
  Vec2 want = heightFills ? Vec2{parent.y * ratio, parent.y} : Vec2{parent.x, parent.x / ratio};
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->size = {want.x - parent.x, want.y - parent.y};
  Vec3 p = object().localPosition();
  object().setLocalPosition({0, 0, p.z});
}

}  // namespace pb
