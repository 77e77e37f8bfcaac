// The sci-fi gun screen: the background picture behind the world, the
// chosen gun (scifi_arsenal.cpp) firing its projectiles over it, and the
// controls: the shell counter, the three fire-mode buttons with their
// indicators, the background and hide buttons, the way back, and the
// empty-magazine panel with its reload button.
#include <string>

#include "ads/ad_caller.h"
#include "platform/engine/bind.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ratio_fitter.h"
#include "platform/ui/rich_text.h"
#include "scenes/app.h"
#include "scenes/motion_hint_line.h"
#include "scenes/scifi_arsenal.h"
#include "scenes/ui_kit.h"
#include "scifi/sci_fi_gun.h"

namespace pb {

namespace {

constexpr Color kCyan{0.55f, 0.93f, 1, 1};
constexpr float kBackgroundAspect = 540.0f / 960;  // the pictures' width to height

// The backdrop: a canvas painted under the world, so the projectiles fly
// over the picture, which covers the screen at its own proportions.
Image& backdrop(Scene& s) {
  Object& back = kit::canvas(s, "Backdrop");
  back.getComponent<Canvas>()->behindWorld = true;
  Image& picture = kit::background(back, "bg_scifi_0");
  auto& cover = picture.object().addComponent<AspectRatioFitter>();
  cover.mode = AspectRatioFitter::Mode::EnvelopeParent;
  cover.aspectRatio = kBackgroundAspect;
  return picture;
}

// The shell counter: an energy cell, the count and its caption, to the
// side of the projectiles' way up.
Object& shellCounter(Object& ui, SciFiGun& g) {
  Object& counter = kit::node(ui, "ShellCounter", {-265, 660}, {440, 180});
  kit::image(counter, "CounterPanel", "panel", {0, 0}, {440, 180}).raycastTarget = false;
  kit::image(counter, "ShellIcon", "shell_cell", {-140, 0}, {84, 126}).raycastTarget = false;
  Object& count = kit::node(counter, "ShellCount", {60, 16}, {260, 110});
  auto& text = count.addComponent<RichText>();
  text.fontSize = 96;
  text.bold = true;
  text.color = kCyan;
  text.raycastTarget = false;
  g.text = Ref<RichText>(&text);
  Text& caption = kit::label(counter, "ShellCaption", "SHELLS", {60, -56}, {260, 46}, 34);
  caption.color = {0.75f, 0.85f, 1, 0.85f};
  caption.raycastTarget = false;
  return counter;
}

// The three fire modes: a button each with its indicator ring over it.
Object& modeButtons(Object& ui, SciFiGun& g) {
  Object& row = kit::node(ui, "FireModes", {0, -600}, {960, 300});
  struct Mode {
    const char* name;
    const char* icon;
    const char* caption;
    const char* spoken;
    int mode;
    Ref<Image> SciFiGun::*indicator;
  };
  const Mode modes[] = {{"SingleMode", "icon_mode_single", "SINGLE", "Single fire", 1, &SciFiGun::singleImg},
                        {"AutoMode", "icon_mode_auto", "AUTO", "Automatic fire", 2, &SciFiGun::autoImg},
                        {"ShakeMode", "icon_mode_shake", "SHAKE", "Shake to fire", 3, &SciFiGun::shakeImg}};
  float x = -310;
  for (const Mode& m : modes) {
    Button& b = kit::button(row, m.name, m.icon, {x, 20}, {190, 190}, bind(g, &SciFiGun::ToogleFunc, m.mode));
    Image& lit = kit::image(b.object(), "Indicator", "mode_lit", {0, 0}, {230, 230});
    lit.raycastTarget = false;
    lit.color = m.mode == 1 ? Color::white() : Color::clear();  // the scene opens in single fire
    kit::named(b, m.spoken).checked = [l = Ref<Image>(&lit)] {
      const Image* i = l.get();
      return i && i->color.a > 0;
    };
    g.*m.indicator = Ref<Image>(&lit);
    Text& caption = kit::label(row, std::string(m.name) + "Caption", m.caption, {x, -118}, {240, 56}, 40);
    caption.bold = true;
    caption.raycastTarget = false;
    x += 310;
  }
  // Under the captions, clear of the gun and the bottom banner; it hides
  // with the buttons.
  addMotionHint(row, {0, -225}, [gun = Ref<SciFiGun>(&g)] {
    const SciFiGun* s = gun.get();
    return s && s->Shake;
  });
  return row;
}

// The empty-magazine panel in the middle of the screen: the gun can still
// be fired around it.
Object& finishPanel(Object& ui, SciFiGun& g) {
  Object& panel = kit::node(ui, "Finish", {0, 40}, {780, 420});
  kit::image(panel, "FinishPanel", "panel", {0, 0}, {780, 420});
  Text& title = kit::label(panel, "FinishTitle", "OUT OF SHELLS", {0, 100}, {700, 90}, 66);
  title.bold = true;
  title.color = {1, 0.45f, 0.35f, 1};
  panel.addComponent<Announce>().text = "Out of shells";
  kit::button(panel, "Reload", "button", {0, -70}, {440, 140}, bind(g, &SciFiGun::Reload), "RELOAD");
  panel.setActive(false);
  return panel;
}

}  // namespace

void buildSciFiGun(Scene& s) {
  Engine& e = s.engine();
  Image& background = backdrop(s);
  std::vector<Ref<Object>> guns = addSciFiGuns(s);

  Object& ui = kit::canvas(s);
  auto& g = ui.addComponent<SciFiGun>();
  auto& pacing = ui.addComponent<AdCaller>();
  pacing.timerIsRunning = true;  // no paced ad in the first 15 seconds on the screen
  pacing.timeRemaining = AdCaller::kInterval;

  g.backgroundImg = Ref<Image>(&background);
  for (int i = 0; i < SciFiGun::kBackgrounds; ++i)
    g.backgroundSprite.push_back(kit::sprite(e, "bg_scifi_" + std::to_string(i)));
  g.GunObj = guns;
  g.selectedGun = guns;
  for (const char* thumb : {"scifi_blaster", "scifi_plasma", "scifi_pulse", "scifi_ray"})
    g.gunSprite.push_back(kit::sprite(e, thumb));
  g.gamePlay = Ref<Object>(&ui);

  Object& counter = shellCounter(ui, g);
  Object& modes = modeButtons(ui, g);
  g.finish = Ref<Object>(&finishPanel(ui, g));
  Button& back = kit::backButton(ui, bind(g, &SciFiGun::OnBackGamePlay));
  Button& change = kit::cornerButton(ui, "BackgroundButton", "icon_background", kit::Corner::TopRight, 0,
                                     bind(g, &SciFiGun::BackgroundChange));
  kit::named(change, "Change background");
  kit::named(kit::cornerButton(ui, "HideButton", "icon_hide", kit::Corner::TopRight, 1, bind(g, &SciFiGun::hideUI)),
             "Hide controls");
  g.UI = {Ref<Object>(&counter), Ref<Object>(&modes), kit::ref(back), kit::ref(change)};
}

}  // namespace pb
