// The trimmer screen: the chosen trimmer still in the middle; while held its
// running picture (shaking, its blade sliding to and fro) and the shade
// replace it; the flash animation, the battery, the switch tray, the
// background switch and the controls.
#include "gadgets/gadget_effects.h"
#include "gadgets/trimmer.h"
#include "platform/engine/bind.h"
#include "platform/tween/tween_animation.h"
#include "scenes/app.h"
#include "scenes/gadget_kit.h"

namespace pb {

namespace {

constexpr int kTrimmers = 3;  // as the hub lists them: silver, black, gold
constexpr Vec2 kTrimmerAt{0, -50};
constexpr Vec2 kTrimmerSize{340, 1000};
// The blade sits on the head of every model, at the top of its picture.
constexpr Vec2 kBladeAt{0, 452}, kBladeSize{300, 96};
constexpr float kBladeTravel = 5;  // reference pixels either way

}  // namespace

void buildTrimmer(Scene& s) {
  Engine& e = s.engine();
  Object& ui = kit::canvas(s);
  auto& trimmer = ui.addComponent<Trimmer>();
  trimmer.refVibrate = true;  // a trimmer buzzes in the hand unless switched off
  gadget::addAdPacing(ui);

  Image& bg = kit::background(ui, "trimmer_bg_0");
  trimmer.backgroundImg = Ref<Image>(&bg);
  trimmer.backgroundSprite = gadget::numberedSprites(e, "trimmer_bg", gadget::kBackgrounds);
  trimmer.refinput =
      Ref<Object>(&gadget::pressArea(ui, "Trimmer", bind(trimmer, &Trimmer::OnPointerDown), bind(trimmer, &Trimmer::OnPointerUp)));
  trimmer.refShadeanim = Ref<Object>(
      &gadget::shade(ui, {kTrimmerAt.x, kTrimmerAt.y + kBladeAt.y - 40}, {900, 900}, {0.75f, 0.85f, 1, 1}));

  Image& still = kit::image(ui, "TrimmerOff", "trimmer_still_0", kTrimmerAt, kTrimmerSize);
  still.raycastTarget = false;
  trimmer.refTrimmerOff = kit::ref(still);
  Image& running = kit::image(ui, "TrimmerRunning", "trimmer_run_0", kTrimmerAt, kTrimmerSize);
  running.raycastTarget = false;
  running.object().addComponent<Jitter>().amount = {2.5f, 2};
  Image& blade = kit::image(running.object(), "TrimmerBlade", "trimmer_blade_0", {kBladeAt.x - kBladeTravel, kBladeAt.y},
                            kBladeSize);
  blade.raycastTarget = false;
  blade.object().addComponent<TweenAnimation>().steps = {{.kind = TweenKind::move,
                                                          .value = TweenValue::onlyX(kBladeAt.x + kBladeTravel),
                                                          .time = 0.022f,
                                                          .loop = Loop::pingPong,
                                                          .local = true}};
  running.object().setActive(false);
  trimmer.refTrimmeranim = kit::ref(running);
  trimmer.TrimSprite = gadget::numberedSprites(e, "trimmer_still", kTrimmers);
  trimmer.TrimSprite1 = gadget::numberedSprites(e, "trimmer_run", kTrimmers);
  trimmer.TrimSprite2 = gadget::numberedSprites(e, "trimmer_blade", kTrimmers);

  trimmer.refFlashAnim = Ref<Object>(&gadget::flashAnimation(ui, Color::white(), 0.3f, 0.5f));

  // The empty-battery panel dims the gadget; the controls stay usable over it.
  trimmer.finish = Ref<Object>(&gadget::emptyBatteryPanel(ui, bind(trimmer, &Trimmer::Charge)));

  // The switch tray and the controls; entries 2, 4 and 5 of UI are the
  // flash, sound and vibration switches.
  gadget::Switches switches = gadget::switchTray(ui, trimmer);
  gadget::Controls controls = gadget::controls(ui, trimmer, "icon_panel", "Switches");
  Button& backgroundButton = kit::cornerButton(ui, "BackgroundButton", "icon_background", kit::Corner::TopRight, 2,
                                               bind(trimmer, &Trimmer::BackgroundChange));
  kit::named(backgroundButton, "Change background");
  Object& hint = gadget::hint(ui, "Hold to trim", {320, -490});
  trimmer.UI = {kit::ref(controls.back),  kit::ref(controls.panel),   kit::ref(switches.flash),
                kit::ref(backgroundButton), kit::ref(switches.sound), kit::ref(switches.vibrate),
                Ref<Object>(&controls.battery.root), Ref<Object>(&hint)};
}

}  // namespace pb
