/*
 * Computes where UI objects lie on the screen. canvasFrame() makes the frame of a layout root, and
 * childFrame() derives each child's frame from its parent's, all in canvas units with y up.
 * screenRect() then scales a frame to pixels and flips y, and contains() tests points against the
 * result. Tree walks pass frames down, while uiFrame() climbs to the root for a single object.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen_insets.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec2 add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 scaled(Vec2 a, float s) { return {a.x * s, a.y * s}; }
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
// A point of the frame's local space in canvas space.
Vec2 toCanvas(const UiFrame& f, Vec2 p) { return add(f.origin, add(scaled(f.axisX, p.x), scaled(f.axisY, p.y))); }

const Object* layoutRoot(const Object& o) {
  const Object* root = &o;
  const Object* outermostCanvas = nullptr;
  for (const Object* a = &o; a; a = a->parent()) {
    root = a;
    // Overwritten on the way up, so the last canvas found, the outermost, stays.
    if (a->getComponent<Canvas>()) outermostCanvas = a;
  }
  return outermostCanvas ? outermostCanvas : root;
}

UiFrame frameUnder(const Object& o, const Object* root, Vec2 screen) {
  // Recursion climbs to the root first and composes the frames on the way back. A root without a
  // Canvas passes nullptr and gets the default settings.
  if (&o == root || !o.parent()) return canvasFrame(o.getComponent<Canvas>(), screen);
  return childFrame(frameUnder(*o.parent(), root, screen), o);
}
}  // namespace

UiFrame canvasFrame(const Canvas* canvas, Vec2 screen) {
  static const Canvas kDefault;
  float top = 0, bottom = 0;
  if (canvas && canvas->safeArea) {
    const ScreenInsets& insets = screenInsets(canvas->engine());
    top = insets.topPixels(screen);
    bottom = insets.bottomPixels(screen);
  }
  Vec2 safe{screen.x, std::max(0.0f, screen.y - top - bottom)};
  float k = (canvas ? canvas : &kDefault)->scaleFactor(safe);
  UiFrame f;
  f.canvasScale = k;
  f.screenHeight = screen.y;
  f.size = scaled(safe, 1 / k);
  // The origin is the middle of the area between the strips, measured from the screen's bottom.
  // With a height of 2000, strips of 100 and 60 and k = 2, size.y is 920 and origin.y is (60 +
  // 920) / 2 = 490.
  f.origin = {f.size.x * 0.5f, (bottom + safe.y * 0.5f) / k};
  f.insetTop = top / k;
  f.insetBottom = bottom / k;
  return f;
}

UiFrame childFrame(const UiFrame& parent, const Object& child) {
  Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, delta{0, 0};
  bool bleed = false;
  if (const UiRect* r = child.getComponent<UiRect>()) {
    aMin = r->anchorMin;
    aMax = r->anchorMax;
    pivot = r->pivot;
    delta = r->size;
    bleed = r->bleed;
  }
  // The parent's rectangle in its own space, whose origin is its pivot.
  Vec2 pMin = mul(scaled(parent.size, -1), parent.pivot);
  Vec2 lo = add(pMin, mul(parent.size, aMin));
  Vec2 hi = add(pMin, mul(parent.size, aMax));
  Vec3 lp = child.localPosition();
  // A child spanning the parent's full height keeps the strips beyond it;
  // a bleeding one covers them.
  bool fullHeight = aMin.y <= 0 && aMax.y >= 1 && delta.y == 0 && lp.y == 0;
  if (bleed && fullHeight) {
    lo.y -= parent.insetBottom;
    hi.y += parent.insetTop;
  }
  // The child's pivot picks the point between the anchor lines from which its local position is
  // measured.
  Vec2 local = add(lerp(lo, hi, pivot), {lp.x, lp.y});

  UiFrame f = parent;
  if (bleed || !fullHeight) f.insetTop = f.insetBottom = 0;
  f.size = add(sub(hi, lo), delta);
  f.pivot = pivot;
  f.origin = toCanvas(parent, local);
  float rot = child.localEulerAngles().z;
  Vec3 s = child.localScale();
  float c = std::cos(rot * kDegToRad), sn = std::sin(rot * kDegToRad);
  // Rotation and scale are folded into the axes, so that toCanvas() places descendants correctly.
  f.axisX = add(scaled(parent.axisX, c * s.x), scaled(parent.axisY, sn * s.x));
  f.axisY = add(scaled(parent.axisX, -sn * s.y), scaled(parent.axisY, c * s.y));
  f.rotation = parent.rotation + rot;
  // Kept apart from the axes because screenRect() needs the unrotated size and the sign of each
  // scale.
  f.scale = mul(parent.scale, {s.x, s.y});
  return f;
}

UiFrame uiFrame(const Object& o, Vec2 screen) { return frameUnder(o, layoutRoot(o), screen); }

ScreenRect screenRect(const UiFrame& f) {
  // The frame's origin is its pivot, so the centre is offset from it: pivot (0, 0) and size 100 x
  // 50 give (50, 25).
  Vec2 centre = toCanvas(f, mul(sub({0.5f, 0.5f}, f.pivot), f.size));
  ScreenRect r;
  r.center = {centre.x * f.canvasScale, f.screenHeight - centre.y * f.canvasScale};
  r.size = {std::fabs(f.size.x * f.scale.x) * f.canvasScale, std::fabs(f.size.y * f.scale.y) * f.canvasScale};
  // A negative size, from anchors or delta, means an empty rectangle, whereas a negative scale
  // mirrors the object and sets a flip flag.
  if (f.size.x < 0) r.size.x = 0;
  if (f.size.y < 0) r.size.y = 0;
  r.rotation = f.rotation;
  r.flipX = f.scale.x < 0;
  r.flipY = f.scale.y < 0;
  return r;
}

ScreenRect screenRect(const Object& o, Vec2 screen) { return screenRect(uiFrame(o, screen)); }

bool contains(const ScreenRect& r, Vec2 p) {
  if (!(r.size.x > 0 && r.size.y > 0)) return false;
  // Into the rectangle's own axes, y up: undo the rotation about its centre.
  float dx = p.x - r.center.x, dy = r.center.y - p.y;
  float c = std::cos(r.rotation * kDegToRad), s = std::sin(r.rotation * kDegToRad);
  // With a rotation of 90 degrees, a point 10 pixels above the centre gives lx = 10 and ly = 0: it
  // lies along the rectangle's own x axis.
  float lx = dx * c + dy * s, ly = -dx * s + dy * c;
  return std::fabs(lx) <= r.size.x * 0.5f && std::fabs(ly) <= r.size.y * 0.5f;
}

}  // namespace pb
