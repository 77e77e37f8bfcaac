// The gun catalogue ("Scene7"): category buttons, gun buttons, the showcase
// of the gun on view with its magazine and burst gauges, play or
// watch-video, the settings panel, and the way back to the hub.
#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/toast.h"
#include "audio/sound_manager.h"
#include "gunrange/m_controller.h"
#include "platform/device/device.h"
#include "platform/engine/bind.h"
#include "platform/engine/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/tween/tween_animation.h"
#include "scenes/app.h"
#include "scenes/catalog.h"
#include "scenes/effects.h"
#include "scenes/gun_builder.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"
#include "shell/scene_link.h"
#include "shell/selection_manager.h"
#include "shell/startup.h"

namespace pb {

namespace {

constexpr Color kDim{0.07f, 0.09f, 0.15f, 0.9f};
constexpr int kGunButtons = 4;  // the largest category holds four guns

// Grows the object to its size from `from` of it, each time it restarts.
TweenAnimation& popIn(Object& o, float from) {
  // The start size is a fraction of the scale the object has now, so set the scale before calling
  // this; a later change would not reach the step. The x scale serves both axes, which assumes
  // uniform scaling. With autoPlay off the animation waits to be restarted.
  auto& t = o.addComponent<TweenAnimation>();
  t.autoPlay = false;
  const float k = from * o.localScale().x;
  t.steps = {{.kind = TweenKind::scale, .value = {k, k}, .from = true, .time = 0.3f, .ease = Ease::easeOutBack}};
  return t;
}

void addCategoryButtons(Object& panel, M_Controller& mc) {
  Object& row = kit::fill(panel, "Categories");
  mc.weaponTypeParent = Ref<Object>(&row);
  // The position in the table is the category's identity here: it picks the grid cell and is the
  // argument openGunTypes receives on a tap.
  auto all = guns::categories();
  for (int i = 0; i < int(all.size()); ++i) {
    // Rows far enough apart that each button catches a fingertip on a small phone.
    Vec2 at{-390 + 260.0f * (i % 4), 555 - 190.0f * (i / 4)};
    // Four to a row: index 5 is column 1 of row 1, at (-130, 365). Rows are 190 apart and buttons
    // 150 high, which leaves a gap of 40.
    Button& b = kit::button(row, "Category" + std::to_string(i), "panel", at, {250, 150},
                            bind(mc, &M_Controller::openGunTypes, i));
    b.object().getComponent<Image>()->color = kDim;
    Image& lit = kit::image(b.object(), "Highlight", "tile_lit", {0, 0}, {250, 150});
    // The highlight and the label cover the button, so both leave raycasts off and the tap lands
    // on the button itself. The highlight starts hidden.
    lit.raycastTarget = false;
    lit.object().setActive(false);
    kit::label(b.object(), "Label", all[i].title, {0, 0}, {236, 80}, 42).raycastTarget = false;
  }
}

void addGunButtons(Object& panel, M_Controller& mc) {
  Object& row = kit::node(panel, "GunButtons", {0, -250}, {1040, 240});
  popIn(row, 0.92f);
  mc.GunTypeParent = Ref<Object>(&row);
  for (int i = 0; i < kGunButtons; ++i) {
    // Centres run from -390 to 390 in steps of 260, the same columns as the category buttons
    // above. The bound index is the gun's position within its category, not within the whole
    // table.
    Button& b = kit::button(row, "Gun" + std::to_string(i), "panel", {-390 + 260.0f * i, 0}, {248, 236},
                            bind(mc, &M_Controller::openGun, i));
    Object& o = b.object();
    o.getComponent<Image>()->color = kDim;
    Image& lit = kit::image(o, "Highlight", "tile_lit", {0, 0}, {248, 236});
    lit.raycastTarget = false;
    kit::image(o, "Picture", "Pistol", {0, 20}, {200, 200}).raycastTarget = false;
    Text& name = kit::label(o, "Name", "", {0, -84}, {236, 56}, 34);
    name.bold = true;
    name.raycastTarget = false;
    kit::image(o, "Lock", "icon_lock", {84, 80}, {72, 72}).raycastTarget = false;
  }
}

// A label, a gauge and its number on one line.
void addGauge(Object& panel, const char* name, const char* caption, float y, Ref<Text>& number, Ref<Image>& fill) {
  kit::label(panel, std::string(name) + "Caption", caption, {-330, y}, {300, 70}, 44).align = Text::Align::Left;
  Image& back = kit::colorFill(panel, std::string(name) + "Back", {0.1f, 0.12f, 0.18f, 0.9f});
  // Both anchors sit on the parent's centre, so the gauge keeps its own 500 x 40 size instead of
  // stretching with the panel.
  back.object().getComponent<UiRect>()->anchorMin = back.object().getComponent<UiRect>()->anchorMax = {0.5f, 0.5f};
  back.object().getComponent<UiRect>()->size = {500, 40};
  back.object().setLocalPosition({90, y, 0});
  Image& bar = kit::image(back.object(), "Fill", "gauge_fill", {0, 0}, {500, 40});
  // Drawn as a filled image, the bar can show a share of its width without being resized. The
  // references written below are the caller's own fields, which is how the controller reaches the
  // bar and its number.
  bar.filled = true;
  fill = Ref<Image>(&bar);
  Text& n = kit::label(panel, std::string(name) + "Number", "0", {420, y}, {150, 70}, 48);
  n.bold = true;
  number = Ref<Text>(&n);
}

// Checks the network first, then the ads manager, and leaves without side effects other than the
// toast if either is absent. The toast appears on phones; on other platforms a tap while offline
// does nothing visible.
void watchVideo(M_Controller& mc) {
  Engine& e = mc.engine();
  Device& d = device(e);
  if (!d.networkReachable()) {
    if (d.platform() == PlatformKind::Phone) Toast::show(e, "Sorry,No Internet Connection");
    return;
  }
  AdsManager* ads = AdsManager::instance.get();
  if (!ads) return;
  // Raised after both early returns, so a tap that cannot lead to an ad leaves the flag untouched,
  // and before the ad is requested.
  AppOpenAdManager::isInterstialAdPresent = true;
  // The gun on view is unlocked exactly when the reward was earned.
  ads->ShowRewardedAd([m = Ref<M_Controller>(&mc)](bool earned) {
    // The result arrives after this function has returned, when the catalogue may already be
    // closed. The reference is therefore looked up again, and an ad that ends without the reward
    // changes nothing.
    if (M_Controller* c = m.get(); c && earned) c->UnlockGun();
  });
}

// Hands the choice to the shooting screen through static state, which outlives this scene. The
// category is translated to its hub menu by catalog::gunMenu, while the gun number is passed on as
// it is. Everything is recorded before the load is requested.
void playGun(M_Controller& mc) {
  SelectionManager::recordGunType(M_Controller::GunCatagory, catalog::gunMenu(M_Controller::GunCatagory));
  SelectionManager::selectedNum = M_Controller::GunNumber;
  M_Controller::played = true;
  mc.engine().loadScene(scenes::Game);
  if (SoundManager* s = SoundManager::instance(mc.engine())) s->PlaySelectSound();
}

void addPlayControls(Object& panel, M_Controller& mc) {
  Button& play = kit::button(panel, "PlayButton", "button", {0, -660}, {560, 170}, bind(mc, &M_Controller::playButton),
                             "Play");
  // A second handler on the same click, next to the controller's playButton. It holds a reference
  // that is checked when the tap comes instead of a bare pointer.
  play.onClick.push_back([m = Ref<M_Controller>(&mc)] {
    if (M_Controller* c = m.get()) playGun(*c);
  });
  mc.PlayButton = kit::ref(play);
  Button& watch = kit::button(panel, "WatchVideoBtn", "button", {0, -660}, {760, 170},
                              bind(mc, &M_Controller::callWatchVideo));
  watch.onClick.push_back([m = Ref<M_Controller>(&mc)] {
    if (M_Controller* c = m.get()) watchVideo(*c);
  });
  kit::image(watch.object(), "Icon", "icon_video", {-290, 0}, {120, 120}).raycastTarget = false;
  kit::label(watch.object(), "Label", "Watch a video to unlock", {60, 0}, {560, 100}, 46).raycastTarget = false;
  mc.WatchVideoBtn = kit::ref(watch);
  // The two buttons share the spot at (0, -660), so they must not be active together. Play is the
  // one visible at the start.
  watch.object().setActive(false);
}

// Slow embers rising behind the showcase.
Object& addEmbers(Scene& s) {
  Object& o = s.createObject("Particles");
  o.setLocalPosition({0, -5.5f, 0});
  o.addComponent<ParticleSystem>().configure(particles(s.engine(), Particles::Embers));
  return o;
}

}  // namespace

void buildGunCatalogue(Scene& s) {
  addBackdrop(s, "bg_menu");
  Object& particles = addEmbers(s);
  // The showcase: every gun, its picture shown while it is on view.
  Object& showcase = s.createObject("GunsParent");
  showcase.setLocalPosition({0, 0.65f, 0});  // under the category rows, above the gun buttons
  showcase.setLocalScale({1.3f, 1.3f, 1});
  // Must follow setLocalScale, because popIn reads the current scale: 0.85 of 1.3 makes the pop
  // start at 1.105.
  popIn(showcase, 0.85f);
  addGunCategories(showcase);

  Object& ui = kit::canvas(s);
  ui.addComponent<_ScreenOrientation>().isPortrait = true;  // also after the landscape title
  // Created before the panel's contents, since the helpers below bind their clicks to this
  // controller and store the objects they build in its fields.
  auto& mc = ui.addComponent<M_Controller>();
  mc.GunsParent = Ref<Object>(&showcase);
  mc.Particles = Ref<Object>(&particles);
  auto& click = ui.addComponent<AudioSource>();
  click.clip = kit::clip(s.engine(), "click");
  mc.BtnSound = Ref<AudioSource>(&click);

  Object& panel = kit::fill(ui, "MainMenuPanel");
  mc.mainMenuPanel = Ref<Object>(&panel);
  kit::label(panel, "Title", "All guns", {0, 690}, {700, 110}, 70).bold = true;
  addCategoryButtons(panel, mc);
  addGunButtons(panel, mc);
  addGauge(panel, "Ammo", "Magazine", -440, mc.Ammo, mc.ammoFilling);
  addGauge(panel, "Burst", "Burst", -530, mc.Burst, mc.BurstFilling);
  addPlayControls(panel, mc);

  auto& link = ui.addComponent<SceneLink>();
  // The back button runs Load on this link, so the target scene is set here, before any tap can
  // reach it.
  link.sceneName = scenes::ModeSelection;
  kit::backButton(panel, bind(link, &SceneLink::Load));
  kit::named(kit::cornerButton(panel, "SettingsButton", "icon_settings", kit::Corner::TopRight, 0,
                               bind(mc, &M_Controller::onsettingPannel)),
             "Settings");
  // Added to the canvas after the main panel, so the settings are drawn over it.
  addSettingsPanel(ui);
}

}  // namespace pb
