// The taser screen: the chosen taser upright in the middle, its electric
// arcs between the prongs and its sparks (one effect per taser), the shade
// and the flash animation while it runs, the charge meter (the model's bar
// images), the battery, the switch tray and the controls.
#include "gadgets/gadget_effects.h"
#include "gadgets/teaser.h"
#include "platform/engine/bind.h"
#include "platform/fx/particle_system.h"
#include "scenes/app.h"
#include "scenes/effects.h"
#include "scenes/gadget_kit.h"

namespace pb {

namespace {

// By taser, as the hub lists them: the gap between the prong tips, which
// all the pictures put at the same height.
constexpr float kProngGaps[] = {150, 150, 96};
constexpr int kTasers = static_cast<int>(std::size(kProngGaps));
constexpr Vec2 kTaserAt{0, -60};
constexpr float kProngTipsY = 416;
constexpr Color kArcBlue{0.45f, 0.75f, 1, 1};

// Arcs flickering between the prongs (a tight layer and a wild outer one),
// their glow, and sparks thrown off them.
Object& sparkEffect(Object& parent, int taser, float gap) {
  Engine& e = parent.engine();
  const Vec2 span{gap + 60, 150};
  Object& fx = kit::node(parent, "Sparks_" + std::to_string(taser), {kTaserAt.x, kProngTipsY}, span);
  Image& hot = kit::image(fx, "ArcGlow", "glow_radial", {0, 10}, {gap + 420, 460});
  hot.color = {0.55f, 0.8f, 1, 1};
  hot.raycastTarget = false;
  struct Layer {
    const char* name;
    Vec2 size;
    float interval;
  } layers[] = {{"ArcsOuter", {span.x * 1.15f, span.y * 2.2f}, 0.06f}, {"Arcs", span, 0.035f}};
  for (const Layer& l : layers) {
    Object& arcs = kit::fill(fx, l.name);
    arcs.addComponent<ArcFlicker>().interval = l.interval;
    for (int i = 0; i < 4; ++i)
      kit::image(arcs, std::string(l.name) + std::to_string(i), "spark_arc_" + std::to_string(i), {0, 0}, l.size)
          .raycastTarget = false;
  }
  auto& ps = fx.createChild("SparkParticles").addComponent<ParticleSystem>();
  ParticleSettings p = particles(e, Particles::TaserSparks);
  p.shapeSize = {gap, 20};
  ps.configure(p);
  fx.setActive(false);
  return fx;
}

}  // namespace

void buildTaser(Scene& s) {
  Engine& e = s.engine();
  Object& ui = kit::canvas(s);
  auto& taser = ui.addComponent<Teaser>();
  taser.refVibrate = true;  // a taser buzzes in the hand unless switched off
  gadget::addAdPacing(ui);

  kit::background(ui, "bg_taser");
  taser.refinput = Ref<Object>(&gadget::pressArea(ui, "Taser", bind(taser, &Teaser::OnPointerDown), bind(taser, &Teaser::OnPointerUp)));
  taser.refShadeanim = Ref<Object>(&gadget::shade(ui, {0, kProngTipsY - 40}, {1100, 1100}, kArcBlue));

  Image& picture = kit::image(ui, "Taser", "taser_0", kTaserAt, {360, 1000});
  picture.raycastTarget = false;
  taser.saber = Ref<Image>(&picture);
  taser.saberSprite = gadget::numberedSprites(e, "taser", kTasers);
  for (int i = 0; i < kTasers; ++i) taser.ParticleList.push_back(Ref<Object>(&sparkEffect(ui, i, kProngGaps[i])));

  // The charge meter: a frame with the bar's two images, filled upwards.
  Image& meter = kit::image(ui, "ChargeMeter", "charge_meter", {430, -40}, {110, 700});
  meter.raycastTarget = false;
  Object& bars = kit::node(meter.object(), "ChargeBars", {0, -8}, {600, 56});
  bars.setLocalEulerAngles({0, 0, 90});
  Image& glow = kit::image(bars, "ChargeGlow", "charge_glow", {0, 0}, {600, 110});
  Image& fill = kit::image(bars, "ChargeFill", "charge_fill", {0, 0}, {600, 56});
  for (Image* bar : {&fill, &glow}) {
    bar->filled = true;
    bar->setFillAmount(0);
    bar->raycastTarget = false;
  }
  taser.progressbar = kit::ref(fill);
  taser.progressbar1 = kit::ref(glow);

  taser.refFlashanim = Ref<Object>(&gadget::flashAnimation(ui, {0.78f, 0.9f, 1, 1}, 0.45f, 0.36f));

  // The empty-battery panel dims the gadget; the controls stay usable over it.
  taser.finish = Ref<Object>(&gadget::emptyBatteryPanel(ui, bind(taser, &Teaser::Charge)));

  // The switch tray and the controls; entries 2, 4 and 5 of UI are the
  // flash, sound and vibration switches.
  gadget::Switches switches = gadget::switchTray(ui, taser);
  gadget::Controls controls = gadget::controls(ui, taser, "icon_panel", "Switches");
  Object& hint = gadget::hint(ui, "Hold to zap", {320, -490});
  taser.UI = {kit::ref(controls.back),      kit::ref(controls.panel),   kit::ref(switches.flash),
              Ref<Object>(&meter.object()), kit::ref(switches.sound),   kit::ref(switches.vibrate),
              Ref<Object>(&controls.battery.root), Ref<Object>(&hint)};
}

}  // namespace pb
