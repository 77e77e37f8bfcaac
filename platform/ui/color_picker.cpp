/*
 * Holds the picked colour both as hue, saturation and brightness and as RGB, because grey and
 * black lose their hue in RGB. A drag becomes a fraction along its strip, then a new Hsv; change
 * stores both forms, refreshes the knobs and pictures, and calls the listeners if the RGB colour
 * differs. A ColorTarget joins those listeners in awake and recolours its graphic on each call.
 */
#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/engine/bind.h"

namespace pb {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
float clamp01(float x) { return x > 0 ? (x < 1 ? x : 1) : 0; }  // NaN gives 0
}  // namespace

Hsv toHsv(Color c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  float d = hi - lo;
  Hsv out{0, hi > 0 ? d / hi : 0, hi};
  if (d <= 0) return out;
  float h;
  if (hi == c.r) h = (c.g - c.b) / d;
  else if (hi == c.g) h = 2 + (c.b - c.r) / d;
  else h = 4 + (c.r - c.g) / d;
  h /= 6;
  // Reds leaning to magenta come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

Color fromHsv(Hsv c, float alpha) {
  float h = clamp01(c.h) * 6, s = clamp01(c.s), v = clamp01(c.v);
  // The remainder brings a hue of exactly 1 back to sector 0, so both ends of the strip are red.
  int sector = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  // p is the lowest channel, q falls across the sector and t rises: hue 1/12 at full s and v has f
  // 0.5 and gives (1, 0.5, 0).
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

float fractionAlong(const ScreenRect& r, Vec2 p, bool vertical) {
  float extent = vertical ? r.size.y : r.size.x;
  if (!(extent > 0)) return 0;
  // Into the rectangle's own axes, y up.
  float dx = p.x - r.center.x, dy = r.center.y - p.y;
  float c = std::cos(r.rotation * kDegToRad), s = std::sin(r.rotation * kDegToRad);
  // Projects the offset from the centre onto the strip's turned axis; 50 pixels along from the
  // centre of a 200 pixel strip gives 0.75.
  float along = vertical ? -dx * s + dy * c : dx * c + dy * s;
  return clamp01(along / extent + 0.5f);
}

// ---- ColorPicker ---------------------------------------------------------------

PB_CLASS(ColorPicker) {
  return b.PB_OPS(SetHue, SetBrightness)
      .PB_FIELDS(hueStrip, brightnessStrip, hueKnob, brightnessKnob, brightnessTint, swatch)
      .field("color", [](const Component& c) { return Value(static_cast<const ColorPicker&>(c).color()); })
      .field("hue", [](const Component& c) { return Value(static_cast<const ColorPicker&>(c).hsv().h); })
      .field("brightness", [](const Component& c) { return Value(static_cast<const ColorPicker&>(c).hsv().v); });
}

void ColorPicker::awake() { showState(); }

void ColorPicker::setColor(Color c) {
  Hsv next = toHsv(c);
  // A grey has no hue and black no saturation: keep the ones it had.
  if (next.s <= 0 || next.v <= 0) next.h = hsv_.h;
  if (next.v <= 0) next.s = hsv_.s;
  change(next, c);
}

void ColorPicker::change(Hsv hsv, Color c) {
  // Compared before color_ is overwritten. Moving the hue of a grey leaves the RGB colour the
  // same, yet the new hue must still be stored and its knob moved.
  const bool same = c == color_;
  hsv_ = hsv;
  color_ = c;
  showState();
  if (same) return;
  // Going by index and reading the size each time lets a listener add another one; alive() ends
  // the loop if a listener destroys the picker.
  for (size_t i = 0; i < onColorChanged.size() && alive(); ++i) onColorChanged[i](color_);
}

void ColorPicker::SetHue(float h) {
  Hsv next{clamp01(h), hsv_.s, hsv_.v};
  change(next, fromHsv(next, color_.a));
}

void ColorPicker::SetBrightness(float v) {
  Hsv next{hsv_.h, hsv_.s, clamp01(v)};
  change(next, fromHsv(next, color_.a));
}

float ColorPicker::along(const Ref<Object>& strip, Vec2 screenPoint) const {
  Object* o = strip.get();
  if (!o) return 0;
  const UiRect* r = o->getComponent<UiRect>();
  // The same test as in showState, so the finger and the knob agree on the strip's direction.
  bool vertical = r && r->size.y > r->size.x;
  return fractionAlong(screenRect(*o, device(engine()).screenSize()), screenPoint, vertical);
}

void ColorPicker::dragHue(Vec2 screenPoint) { SetHue(along(hueStrip, screenPoint)); }

void ColorPicker::dragBrightness(Vec2 screenPoint) { SetBrightness(along(brightnessStrip, screenPoint)); }

void ColorPicker::showState() {
  auto place = [](const Ref<Object>& knob, const Ref<Object>& strip, float f) {
    Object* k = knob.get();
    Object* s = strip.get();
    const UiRect* r = s ? s->getComponent<UiRect>() : nullptr;
    if (!k || !r) return;
    bool vertical = r->size.y > r->size.x;
    Vec3 p = k->localPosition();
    // The knob's position is taken from the middle of the strip: 0.75 on a length of 200 puts it
    // at +50.
    if (vertical) p.y = (f - 0.5f) * r->size.y;
    else p.x = (f - 0.5f) * r->size.x;
    k->setLocalPosition(p);
  };
  place(hueKnob, hueStrip, hsv_.h);
  place(brightnessKnob, brightnessStrip, hsv_.v);
  // Brightness is held at 1 here, as the strip's own picture supplies the darkening.
  if (Image* tint = brightnessTint.get()) tint->color = fromHsv({hsv_.h, hsv_.s, 1}, tint->color.a);
  if (Image* sw = swatch.get()) sw->color = color_;
}

// ---- ColorTarget ---------------------------------------------------------------

PB_CLASS(ColorTarget) {
  return b.PB_FIELDS(picker, initialColor, pushInitialColor, keepAlpha, whiten)
      .field("color", [](const Component& c) { return Value(static_cast<const ColorTarget&>(c).color()); });
}

void ColorTarget::awake() {
  // Joined in awake so that the colour its own start pushes is already heard.
  if (ColorPicker* p = picker.get()) p->onColorChanged.push_back(bind(*this, &ColorTarget::apply));
}

void ColorTarget::start() {
  if (ColorPicker* p = picker.get(); p && pushInitialColor) p->setColor(initialColor);
  // Applied directly as well, because there may be no picker, and setColor tells nobody when the
  // picker already has this colour.
  apply(initialColor);
}

void ColorTarget::apply(Color c) {
  applied_ = c;
  float w = clamp01(whiten);
  // Each channel moves the same share of its way to 1: with whiten 0.5, 0.2 becomes 0.6.
  Color shown{c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, c.a};
  auto recolor = [&](Color& graphic) { graphic = {shown.r, shown.g, shown.b, keepAlpha ? graphic.a : shown.a}; };
  if (Image* img = object().getComponent<Image>()) recolor(img->color);
  else if (RawImage* raw = object().getComponent<RawImage>()) recolor(raw->color);
  else if (Text* t = object().getComponent<Text>()) recolor(t->color);
  // Listeners get the picked alpha even when keepAlpha holds the graphic's own.
  for (size_t i = 0; i < onRecolor.size() && alive(); ++i) onRecolor[i](shown);
}

}  // namespace pb
