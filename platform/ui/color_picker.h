// A colour picker control: a hue strip and a brightness strip that a finger
// drags along, a swatch of the current colour, and listeners told of every
// change; and colour targets, each recolouring one UI graphic with the
// picked colour.
//
// The scene builds the parts and hands them over: each strip is an object
// with a rectangle, a picture and PointerEvents whose drag is bound to
// dragHue / dragBrightness; a knob (a child of its strip) marks the choice.
// A strip taller than wide runs from bottom (0) to top (1), otherwise from
// left to right. The brightness strip's picture (white to black) is tinted
// with the pure hue, so it shows the colours it offers.
//
// Colours are hue, saturation and brightness underneath: dragging the hue
// keeps saturation and brightness, and a grey or black colour keeps the hue
// it had, so dragging brightness back up brings the same colour back.
#pragma once
#include <functional>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/ui/layout.h"
#include "platform/ui/widgets.h"

namespace pb {

struct Hsv {
  float h = 0, s = 0, v = 0;  // each 0..1; h once round the colour wheel
};
Hsv toHsv(Color c);
Color fromHsv(Hsv hsv, float alpha = 1);

// Where a screen point falls along a rectangle on the screen, 0..1
// (clamped): bottom to top when vertical, else left to right; rotations
// are taken into account.
float fractionAlong(const ScreenRect& r, Vec2 screenPoint, bool vertical);

class ColorPicker : public ComponentOf<ColorPicker> {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<Object> hueStrip, brightnessStrip;
  Ref<Object> hueKnob, brightnessKnob;
  Ref<Image> brightnessTint;  // the brightness strip's picture
  Ref<Image> swatch;          // shows the current colour
  // Told the new colour whenever it changes.
  std::vector<std::function<void(Color)>> onColorChanged;

  Color color() const { return color_; }
  Hsv hsv() const { return hsv_; }
  // Sets the current colour; listeners hear of it if it changed.
  void setColor(Color c);
  void SetHue(float h);
  void SetBrightness(float v);
  // A finger at a screen point on, or beyond, the strip.
  void dragHue(Vec2 screenPoint);
  void dragBrightness(Vec2 screenPoint);

 protected:
  void awake() override;

 private:
  void change(Hsv hsv, Color c);
  void showState();
  float along(const Ref<Object>& strip, Vec2 screenPoint) const;

  Hsv hsv_{0, 1, 1};
  Color color_{1, 0, 0, 1};
};

// Recolours the UI graphic on its object (an Image, RawImage or Text) with
// every colour its picker picks, and hands the colour to `onRecolor` for
// graphics that are not UI widgets (a particle system). Its initial colour
// is shown when it starts and, with pushInitialColor, given to the picker
// then.
class ColorTarget : public ComponentOf<ColorTarget> {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<ColorPicker> picker;
  Color initialColor = Color::white();
  bool pushInitialColor = false;
  bool keepAlpha = true;  // the graphic keeps its own opacity
  float whiten = 0;       // 0..1 of the way to white: a hot core, a highlight
  std::vector<std::function<void(Color)>> onRecolor;

  void SetInitialColor(Color c) { initialColor = c; }
  // Recolours the graphic with `c` (whitened as configured).
  void apply(Color c);
  // The colour last applied, before whitening.
  Color color() const { return applied_; }

 protected:
  void awake() override;
  void start() override;

 private:
  Color applied_ = Color::white();
};

}  // namespace pb
