// The colour picker control: colour conversions, dragging along its strips
// with real touches, listeners, and the colour targets it recolours.
#include <cmath>
#include <vector>

#include "platform/engine/bind.h"
#include "platform/ui/color_picker.h"
#include "tests/ui/ui_fixture.h"

namespace pb::test {
namespace {

// Compares channel by channel with a tolerance, as the conversions go through thirds and sixths
// that floats can't hold exactly.
void expectColor(Color got, Color want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

// Hue is a fraction of a full turn, so green is 1/3 and not 120. For 0.5, 0.25, 0 the green
// channel is half-way up to red, half of a sixth: 1/12. Grey and black have no hue and give 0,
// with saturation 0 and no division by zero.
TEST(Hsv, ConvertsBothWays) {
  struct Case {
    Color rgb;
    Hsv hsv;
  } cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},           {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},  {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
      {{1, 1, 0, 1}, {1.0f / 6, 1, 1}},    {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},  {{0.5f, 0.25f, 0, 1}, {1.0f / 12, 1, 0.5f}},
      {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}}, {{0, 0, 0, 1}, {0, 0, 0}},        {{1, 0.5f, 0.5f, 1}, {0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    Hsv h = toHsv(c.rgb);
    EXPECT_NEAR(h.h, c.hsv.h, 1e-5f);
    EXPECT_NEAR(h.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(h.v, c.hsv.v, 1e-5f);
    expectColor(fromHsv(c.hsv), c.rgb, "back from hsv");
  }
  expectColor(fromHsv({1, 1, 1}, 0.5f), {1, 0, 0, 0.5f}, "a full turn is red again");
  // A brightness of 0 is black whatever the other two are, so this mainly shows that NaN counts as
  // 0 and doesn't leak into the channels.
  expectColor(fromHsv({2, -1, NAN}), {0, 0, 0, 1}, "out of range is clamped");
}

// The fraction runs from 0 at the bottom or left end to 1 at the other, along the rectangle's own
// axis. The upright one spans y 700 to 300, so y 400 gives 300 / 400 = 0.75; x 130 lies beside it
// and makes no difference.
TEST(FractionAlong, FollowsTheRectangleAndItsTurn) {
  ScreenRect upright{{100, 500}, {40, 400}, 0};
  EXPECT_FLOAT_EQ(fractionAlong(upright, {100, 700}, true), 0);  // screen y grows downwards
  EXPECT_FLOAT_EQ(fractionAlong(upright, {100, 300}, true), 1);
  EXPECT_FLOAT_EQ(fractionAlong(upright, {130, 400}, true), 0.75f);
  EXPECT_FLOAT_EQ(fractionAlong(upright, {100, 2000}, true), 0);  // beyond the end: clamped
  ScreenRect lying{{100, 500}, {400, 40}, 90};                    // turned upright on screen
  // The turn by 90 makes the rectangle's long axis point up the screen: 100 above the centre is
  // 0.5 + 100 / 400.
  EXPECT_NEAR(fractionAlong(lying, {100, 400}, false), 0.75f, 1e-5f);
  // A rectangle without size gives 0 instead of dividing by its length.
  EXPECT_FLOAT_EQ(fractionAlong({{0, 0}, {0, 0}, 0}, {5, 5}, false), 0);  // no extent
}

// A picker with an upright hue strip and a lying brightness strip, a swatch
// and three targets.
class Picker : public UiFixture {
 protected:
  ColorPicker* picker = nullptr;
  std::vector<Color> heard;

  void SetUp() override {
    load([this](Object& canvas) {
      picker = &canvas.addComponent<ColorPicker>();
      // Builds a strip whose drag events go straight to one of the picker's drag methods, so the
      // tests drive the picker through real touches.
      auto strip = [&](const char* name, Vec2 pos, Vec2 size, void (ColorPicker::*drag)(Vec2)) {
        Object& s = panel(canvas, name, pos, size);
        s.addComponent<PointerEvents>().onDrag.push_back(bind(*picker, drag));
        return &s;
      };
      Object* hue = strip("Hue", {-300, 0}, {120, 1000}, &ColorPicker::dragHue);
      Object* bright = strip("Bright", {0, -700}, {800, 120}, &ColorPicker::dragBrightness);
      picker->hueStrip = Ref<Object>(hue);
      picker->brightnessStrip = Ref<Object>(bright);
      picker->brightnessTint = Ref<Image>(bright->getComponent<Image>());
      // The knobs are children of their strips, so their local positions are measured from the
      // strip's centre.
      picker->hueKnob = Ref<Object>(&node(*hue, "HueKnob", {0, 0}, {140, 40}));
      picker->brightnessKnob = Ref<Object>(&node(*bright, "BrightKnob", {0, 0}, {40, 140}));
      picker->swatch = Ref<Image>(panel(canvas, "Swatch", {300, 600}, {150, 150}).getComponent<Image>());
      picker->onColorChanged.push_back([this](Color c) { heard.push_back(c); });

      Image& glow = *panel(canvas, "Glow", {300, 0}, {100, 100}).getComponent<Image>();
      // An opacity other than 1, so that a recolour which overwrote it would be noticed.
      glow.color.a = 0.4f;
      auto& t = glow.object().addComponent<ColorTarget>();
      t.picker = Ref<ColorPicker>(picker);
      auto& core = panel(canvas, "Core", {300, 200}, {100, 100}).addComponent<ColorTarget>();
      core.picker = Ref<ColorPicker>(picker);
      core.whiten = 0.5f;
      // Made without an Image: this target passes its colour on through onRecolor alone.
      auto& sparks = node(canvas, "Sparks", {300, 400}, {100, 100}).addComponent<ColorTarget>();
      sparks.picker = Ref<ColorPicker>(picker);
      sparks.onRecolor.push_back([this](Color c) { sparkColor = c; });
    });
    // Drops whatever was reported while the scene was loading, so the tests count just their own
    // changes.
    heard.clear();
  }
  Color sparkColor{};
  // The named object must have an Image; Sparks has none, so its colour is read from sparkColor.
  Color colorOf(const char* name) { return obj(name).getComponent<Image>()->color; }
  float knob(const char* name, bool y) {
    Vec3 p = obj(name).localPosition();
    return y ? p.y : p.x;
  }
};

TEST_F(Picker, DraggingTheStripsPicksHueAndBrightness) {
  Vec2 hue = centre("Hue");
  // Two thirds up the hue strip: blue.
  touch(0, TouchPhase::Began, {hue.x, hue.y - 500.0f / 3});
  // The press alone already picks a colour, before any movement. The touch is 500 / 3 above the
  // centre of a strip 1000 high, which is the fraction 2/3.
  step();
  expectColor(picker->color(), {0, 0, 1, 1}, "blue");
  EXPECT_NEAR(knob("HueKnob", true), 1000.0f / 6, 0.01f);
  // Dragged on to the top and beyond it: red again, at the end of the strip.
  touch(0, TouchPhase::Moved, {hue.x + 200, hue.y - 900});
  // The finger is now beside the strip and 400 past its end. The strip still holds it, and the
  // fraction is clamped to 1, where the hue has come round to red.
  step();
  expectColor(picker->color(), {1, 0, 0, 1}, "red at the top");
  EXPECT_NEAR(knob("HueKnob", true), 500, 0.01f);
  touch(0, TouchPhase::Ended, {hue.x, hue.y});
  step();

  // A quarter along the brightness strip, held still, then lifted.
  Vec2 b = centre("Bright");
  // The strip is 800 wide, so 200 left of its centre is 200 from the left end: a brightness of
  // 0.25.
  touch(1, TouchPhase::Began, {b.x - 200, b.y});
  step();
  touch(1, TouchPhase::Stationary, {b.x - 200, b.y});
  step();
  touch(1, TouchPhase::Ended, {b.x - 200, b.y});
  step();
  expectColor(picker->color(), {0.25f, 0, 0, 1}, "a dark red");
  EXPECT_NEAR(knob("BrightKnob", false), -200, 0.01f);
  expectColor(obj("Bright").getComponent<Image>()->color, {1, 0, 0, 1}, "the strip shows the pure hue");
  expectColor(colorOf("Swatch"), {0.25f, 0, 0, 1}, "the swatch shows the colour");
  // The first finger was lifted at the middle of the hue strip, and that adds no entry either: a
  // lift does not pick.
  EXPECT_EQ(heard.size(), 3u);  // blue, red, dark red: resting adds nothing
}

TEST_F(Picker, EveryTargetTakesThePickedColourKeepingItsOwnOpacity) {
  picker->SetHue(1.0f / 3);
  expectColor(colorOf("Glow"), {0, 1, 0, 0.4f}, "glow");
  // Whitening by 0.5 moves each channel half-way to 1, so pure green becomes 0.5, 1, 0.5.
  expectColor(colorOf("Core"), {0.5f, 1, 0.5f, 1}, "whitened core");
  expectColor(sparkColor, {0, 1, 0, 1}, "particles");
  // The target reports the colour as picked, before whitening.
  EXPECT_EQ(obj("Core").getComponent<ColorTarget>()->color(), (Color{0, 1, 0, 1}));

  // Black keeps the hue: brightness back up is the same green.
  picker->SetBrightness(0);
  // Black converts to hue 0 and saturation 0. Taking those over would lose the green, so the
  // picker has to keep its old hue here.
  picker->setColor({0, 0, 0, 1});
  picker->SetBrightness(1);
  expectColor(picker->color(), {0, 1, 0, 1}, "green again");

  // A target destroyed is simply not recoloured any more.
  obj("Glow").destroy();
  picker->SetHue(0);
  expectColor(colorOf("Core"), {1, 0.5f, 0.5f, 1}, "core still follows");
}

TEST_F(Picker, ATargetCanGiveThePickerItsInitialColourWhenItStarts) {
  // Added to a scene that is already running, so the fields below are set before the component
  // starts in the next step.
  auto& t = panel(obj("Canvas"), "Late", {-300, 600}, {100, 100}).addComponent<ColorTarget>();
  t.picker = Ref<ColorPicker>(picker);
  t.initialColor = {1, 1, 0, 1};
  t.pushInitialColor = true;
  step();  // it starts
  expectColor(picker->color(), {1, 1, 0, 1}, "the picker took it");
  // The pushed colour takes the same route as a picked one, so Glow keeps its opacity of 0.4 here
  // too.
  expectColor(colorOf("Glow"), {1, 1, 0, 0.4f}, "and the other targets with it");
  expectColor(colorOf("Late"), {1, 1, 0, 1}, "its own graphic");
}

}  // namespace
}  // namespace pb::test
