// The light saber screen: the chosen saber's hilt at the bottom and its
// blade above it (the model's two bar images, filled upwards: the blade
// extends as the bar rises), its glows and particles recoloured by the
// colour palette, the battery, the empty-battery panel, and the controls.
#include "gadgets/color_palette.h"
#include "gadgets/gadget_effects.h"
#include "gadgets/light_saber.h"
#include "gadgets/saber_hum.h"
#include "platform/engine/bind.h"
#include "platform/fx/particle_system.h"
#include "scenes/app.h"
#include "scenes/effects.h"
#include "scenes/gadget_kit.h"

namespace pb {

namespace {

// By saber, as the hub lists them: blue, red, green.
constexpr Color kSaberColors[] = {{0.18f, 0.55f, 1, 1}, {1, 0.12f, 0.1f, 1}, {0.2f, 1, 0.3f, 1}};
constexpr int kSabers = static_cast<int>(std::size(kSaberColors));

// The blade runs up from the hilt's emitter: both bar images lie along x
// and are turned upright, so their fill grows from the hilt to the tip.
constexpr Vec2 kHiltAt{0, -560}, kHiltSize{150, 600};
constexpr float kEmitterY = -268, kBladeLength = 860;

ColorTarget& target(Object& o, ColorPicker& picker) {
  auto& t = o.addComponent<ColorTarget>();
  t.picker = Ref<ColorPicker>(&picker);
  return t;
}

Image& glowFollowingBar(Object& parent, const char* name, Vec2 pos, Vec2 size, Image& bar, float alpha) {
  Image& img = kit::image(parent, name, "glow_radial", pos, size);
  img.raycastTarget = false;
  img.color.a = 0;
  auto& g = img.object().addComponent<BarGlow>();
  g.source = Ref<Image>(&bar);
  g.maxAlpha = alpha;
  return img;
}

// The palette panel: a swatch over a hue strip and a brightness strip, set
// far enough apart that each catches a whole fingertip on a small phone.
constexpr Vec2 kPaletteAt{-345, 40}, kPaletteSize{380, 1000};
constexpr float kStripX = 96, kStripWidth = 140;

ColorPicker& addPalette(Object& panel) {
  auto& picker = panel.addComponent<ColorPicker>();
  kit::image(panel, "PaletteFrame", "palette_panel", {0, 0}, kPaletteSize);  // catches near misses of the strips
  Image& swatch = kit::image(panel, "Swatch", "picker_swatch", {0, 410}, {130, 130});
  swatch.raycastTarget = false;
  picker.swatch = Ref<Image>(&swatch);
  struct Strip {
    const char* name;
    const char* spoken;
    float Hsv::*value;
    const char* sprite;
    float x;
    void (ColorPicker::*drag)(Vec2);
    Ref<Object> ColorPicker::*strip;
    Ref<Object> ColorPicker::*knob;
  } strips[] = {
      {"HueStrip", "Colour", &Hsv::h, "picker_hue", -kStripX, &ColorPicker::dragHue, &ColorPicker::hueStrip, &ColorPicker::hueKnob},
      {"BrightnessStrip", "Brightness", &Hsv::v, "picker_brightness", kStripX, &ColorPicker::dragBrightness, &ColorPicker::brightnessStrip,
       &ColorPicker::brightnessKnob},
  };
  for (const Strip& s : strips) {
    Image& img = kit::image(panel, s.name, s.sprite, {s.x, -90}, {kStripWidth, 760});
    img.object().addComponent<PointerEvents>().onDrag.push_back(bind(picker, s.drag));
    kit::named(img, s.spoken).value = [p = Ref<ColorPicker>(&picker), v = s.value] {
      const ColorPicker* cp = p.get();
      return cp ? cp->hsv().*v : 0.0f;
    };
    picker.*(s.strip) = kit::ref(img);
    Image& knob = kit::image(img.object(), std::string(s.name) + "Knob", "picker_knob", {0, 0}, {kStripWidth + 20, 54});
    knob.raycastTarget = false;
    picker.*(s.knob) = kit::ref(knob);
    if (s.drag == &ColorPicker::dragBrightness) picker.brightnessTint = Ref<Image>(&img);
  }
  return picker;
}

}  // namespace

void buildLightSaber(Scene& s) {
  Engine& e = s.engine();
  Object& ui = kit::canvas(s);
  // The palette gives every colour target the saber's colour before they start.
  auto& palette = ui.addComponent<ColorPalette>();
  palette.color.assign(std::begin(kSaberColors), std::end(kSaberColors));
  auto& saber = ui.addComponent<LightSaber>();
  ui.addComponent<SaberHum>();
  gadget::addAdPacing(ui);

  Image& bg = kit::background(ui, "saber_bg_0");
  saber.backgroundImg = Ref<Image>(&bg);
  saber.backgroundSprite = gadget::numberedSprites(e, "saber_bg", gadget::kBackgrounds);
  gadget::pressArea(ui, "Light saber", bind(saber, &LightSaber::OnPointerDown), bind(saber, &LightSaber::OnPointerUp));

  // The light the blade casts on the room, behind everything of the saber.
  Object& lights = kit::fill(ui, "SaberLights");
  // The blade: glow, core and particles, turned upright above the emitter.
  Object& blade = kit::node(ui, "Blade", {kHiltAt.x, kEmitterY + kBladeLength / 2}, {kBladeLength, 64});
  blade.setLocalEulerAngles({0, 0, 90});
  // Particles drift off the beam between its glow and its core.
  Image& glow = kit::image(blade, "BladeGlow", "saber_glow", {0, 0}, {kBladeLength, 300});
  Object& sparks = blade.createChild("BladeSparks");
  Image& core = kit::image(blade, "BladeCore", "saber_blade", {0, 0}, {kBladeLength, 64});
  for (Image* bar : {&glow, &core}) {
    bar->filled = true;
    bar->setFillAmount(0);
    bar->raycastTarget = false;
  }
  glow.color.a = 0.9f;
  saber.progressbar = kit::ref(core);
  saber.progressbar1 = kit::ref(glow);

  auto& ps = sparks.addComponent<ParticleSystem>();
  ParticleSettings p = particles(e, Particles::SaberSparks);
  p.shapeSize = {kBladeLength * 0.94f, 70};
  ps.configure(p);
  saber.particle = Ref<ParticleSystem>(&ps);

  Image& hilt = kit::image(ui, "Hilt", "saber_hilt_0", kHiltAt, kHiltSize);
  hilt.raycastTarget = false;
  saber.saber = Ref<Image>(&hilt);
  saber.saberSprite = gadget::numberedSprites(e, "saber_hilt", kSabers);
  Image& flare = glowFollowingBar(ui, "EmitterFlare", {kHiltAt.x, kEmitterY + 10}, {260, 200}, core, 0.95f);
  Image& room = glowFollowingBar(lights, "RoomLight", {0, 60}, {1500, 2200}, core, 0.38f);

  // The colour palette and the five targets it colours.
  Object& panel = kit::node(ui, "ColorPalette", kPaletteAt, kPaletteSize);
  ColorPicker& picker = addPalette(panel);
  saber.colorPalette = Ref<Object>(&panel);
  palette.picker = Ref<ColorPicker>(&picker);
  ColorTarget& coreTarget = target(core.object(), picker);
  coreTarget.whiten = 0.72f;
  palette.colorToPick = Ref<ColorTarget>(&coreTarget);
  target(glow.object(), picker);
  target(flare.object(), picker).whiten = 0.3f;
  target(room.object(), picker);
  ColorTarget& sparkTarget = target(sparks, picker);
  sparkTarget.whiten = 0.5f;
  sparkTarget.onRecolor.push_back([sys = Ref<ParticleSystem>(&ps)](Color c) {
    if (ParticleSystem* p = sys.get()) p->setStartColor({c.r, c.g, c.b, 1});
  });
  palette.colorToPick1 = kit::ref(glow);
  palette.colorToPick2 = kit::ref(flare);
  palette.colorToPick3 = kit::ref(room);
  palette.colorToPick4 = Ref<Object>(&sparks);

  // The empty-battery panel dims the gadget and its palette and takes their
  // taps; the controls stay usable over it.
  saber.finish = Ref<Object>(&gadget::emptyBatteryPanel(ui, bind(saber, &LightSaber::Charge)));

  // The battery, the controls and the hint.
  gadget::Controls controls = gadget::controls(ui, saber, "icon_palette", "Colours");
  Button& backgroundButton = kit::cornerButton(ui, "BackgroundButton", "icon_background", kit::Corner::TopRight, 2,
                                               bind(saber, &LightSaber::BackgroundChange));
  kit::named(backgroundButton, "Change background");
  Object& hint = gadget::hint(ui, "Hold to ignite", {280, -560});
  saber.UI = {kit::ref(controls.back), kit::ref(controls.panel), kit::ref(backgroundButton),
              Ref<Object>(&controls.battery.root), Ref<Object>(&hint)};
}

}  // namespace pb
