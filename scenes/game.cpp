// The gun range's shooting screen: the chosen gun over the range (or the
// rear camera's picture), the bullet row, the fire-mode toggles, the reload
// panel, the screen flash, and the corner controls (back, settings, camera,
// hide the controls).
#include <memory>

#include "ads/ad_caller.h"
#include "audio/sound_manager.h"
#include "gunrange/camera_switch.h"
#include "gunrange/gamemanager.h"
#include "gunrange/reload_sounds.h"
#include "gunrange/touch_inputs.h"
#include "platform/engine/bind.h"
#include "platform/engine/scene.h"
#include "platform/fx/instantiate.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/grid_layout.h"
#include "scenes/app.h"
#include "scenes/effects.h"
#include "scenes/gun_builder.h"
#include "scenes/motion_hint_line.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"
#include "shell/pref_keys.h"
#include "shell/selection_manager.h"
#include "shell/startup.h"

namespace pb {

namespace {

struct FireMode {
  const char* icon;
  const char* caption;
};
// The position is the mode's number: row i gives toggle i, which becomes entry i of the game
// manager's CheckValues.
constexpr FireMode kFireModes[] = {
    {"fire_single", "Single"}, {"fire_burst", "Burst"}, {"fire_auto", "Auto"}, {"fire_shake", "Shake"}};

// Looks up the sound manager at each press, not when the screen is built, and stays silent if
// there is none. The engine is held by reference and must outlive the handler.
std::function<void()> uiClick(Engine& e) {
  return [&e] {
    if (SoundManager* s = SoundManager::instance(e)) s->PlayUISound();
  };
}

// The gun the selection names, as the screen will show it (the first gun
// when it names none): its bullet picture and its name for the screen.
const guns::Gun& chosenGun() {
  // The fallback is dereferenced without a test, so the gun table must always have an entry for
  // category 0, number 0.
  const guns::Gun* g = guns::find(SelectionManager::guntypeNum, SelectionManager::selectedNum);
  return g ? *g : *guns::find(0, 0);
}

const char* ammoSprite(guns::Ammo a) {
  // Bullet leaves the switch and shares the last return, which also serves any value not listed.
  switch (a) {
    case guns::Ammo::Shell:
      return "ammo_shell";
    case guns::Ammo::Rocket:
      return "ammo_rocket";
    case guns::Ammo::Bullet:
      break;
  }
  return "ammo_bullet";
}

// A container whose tween moves it off the screen by `away` (buttonIn).
Object& slidingGroup(Object& ui, const char* name, Vec2 away) {
  // The group fills its parent, so its children keep their screen positions, and one tween moves
  // them all. It does not play by itself. With `away` at -760, the fire modes at y -600 end at
  // -1360.
  Object& o = kit::fill(ui, name);
  auto& t = o.addComponent<TweenAnimation>();
  t.autoPlay = false;
  t.steps = {{.kind = TweenKind::move, .value = {away.x, away.y}, .time = 0.35f, .ease = Ease::easeInOutSine, .local = true}};
  return o;
}

// Gives the game manager a row to fill and a picture to fill it with; no bullet is placed here. 21
// bullets fit the width exactly: 21 * 40 + 20 * 8 = 1000.
void addBulletRow(Object& ui, gamemanager& gm) {
  Engine& e = ui.engine();
  Object& row = kit::node(ui, "BulletRow", {0, -340}, {1000, 190});
  auto& grid = row.addComponent<GridLayout>();
  grid.cellSize = {40, 120};
  grid.spacing = {8, 14};
  gm.BulletImgParent = Ref<Object>(&row);
  // Made among the templates and not under the screen, so it is not itself part of the row. Its
  // picture follows the gun selected at this moment, so the selection must be set before the scene
  // is built.
  Object& bullet = templates(e).create("BulletImage");
  bullet.addComponent<UiRect>().size = {40, 120};
  auto& img = bullet.addComponent<Image>();
  img.sprite = kit::sprite(e, ammoSprite(chosenGun().ammo));
  img.raycastTarget = false;
  gm.BulletImgPrefab = Ref<Object>(&bullet);
}

void addFireModes(Object& ui, gamemanager& gm) {
  Engine& e = ui.engine();
  Object& modes = slidingGroup(ui, "FireModes", {0, -760});
  auto& group = modes.addComponent<ToggleGroup>();
  for (int i = 0; i < 4; ++i) {
    Image& back = kit::image(modes, "FireMode" + std::to_string(i), "panel", {-390 + 260.0f * i, -600}, {240, 200});
    back.color = {0.07f, 0.09f, 0.15f, 0.88f};
    Object& o = back.object();
    Image& on = kit::image(o, "On", "tile_lit", {0, 0}, {240, 200});
    on.raycastTarget = false;
    kit::image(o, "Icon", kFireModes[i].icon, {0, 22}, {120, 120}).raycastTarget = false;
    kit::label(o, "Label", kFireModes[i].caption, {0, -70}, {230, 60}, 42).raycastTarget = false;
    auto& toggle = o.addComponent<Toggle>();
    toggle.graphic = kit::ref(on);
    toggle.setGroup(&group);
    toggle.onValueChanged.push_back([g = Ref<gamemanager>(&gm)](bool) {
      if (gamemanager* m = g.get()) m->checkToggleValue();
    });
    o.addComponent<PointerEvents>().onClick.push_back(uiClick(e));
    gm.CheckValues.push_back(Ref<Toggle>(&toggle));
  }
  // Under the toggles, clear of the bullet row and the bottom banner; it
  // slides away with them.
  addMotionHint(modes, {0, -800}, [&e] { return prefs(e).getInt(keys::FireModeValue) == 3; });
}

void addReloadPanel(Object& ui, gamemanager& gm) {
  Object& panel = kit::fill(ui, "ReloadingPanel");
  panel.addComponent<Image>().color = {0, 0, 0, 0.55f};
  auto& sounds = panel.addComponent<ReloadSounds>();
  Object& card = kit::image(panel, "Card", "panel", {0, 0}, {780, 600}).object();
  kit::label(card, "Title", "Out of ammo", {0, 190}, {700, 110}, 68).bold = true;
  panel.addComponent<Announce>().text = "Out of ammo";
  Button& reload = kit::button(card, "ReloadButton", "icon_reload", {0, -20}, {250, 250}, bind(gm, &gamemanager::reloadFunc));
  kit::named(reload, "Reload");
  reload.onClick.push_back(bind(sounds, &ReloadSounds::PlayReloadAudio));
  kit::label(card, "Hint", "Tap to reload", {0, -210}, {700, 80}, 44);
  gm.Reloading_Panel = Ref<Object>(&panel);
  panel.setActive(false);
}

void addCornerControls(Object& ui, gamemanager& gm, RawImage& cameraPicture, AspectRatioFitter& fit, Object& backdrop) {
  Engine& e = ui.engine();
  Object& top = slidingGroup(ui, "TopControls", {0, 420});
  Button& back = kit::backButton(top, uiClick(e));
  back.onClick.push_back(bind(gm, &gamemanager::backButton));
  Button& settings = kit::cornerButton(top, "SettingsButton", "icon_settings", kit::Corner::TopRight, 0, uiClick(e));
  kit::named(settings, "Settings");
  settings.onClick.push_back(bind(gm, &gamemanager::onSetting));
  Button& cam = kit::cornerButton(top, "CameraButton", "icon_camera", kit::Corner::TopRight, 1, uiClick(e));
  kit::named(cam, "Camera");
  auto& sw = cam.object().addComponent<CameraSwitch>();
  sw.backGround = Ref<RawImage>(&cameraPicture);
  sw.fit = Ref<AspectRatioFitter>(&fit);
  sw.backdrop = Ref<Object>(&backdrop);
  sw.icon = Ref<Image>(cam.object().getComponent<Image>());
  cam.onClick.push_back(bind(sw, &CameraSwitch::Toggle));

  // Hides every control but itself for a clean prank, and brings them back.
  // It lies below the back control, clear of the target picture under the
  // middle of the top row.
  Button& eye = kit::cornerButton(ui, "ControlsButton", "icon_eye", kit::Corner::TopLeft, 0, uiClick(e));
  Vec3 at = eye.object().localPosition();
  eye.object().setLocalPosition({at.x, at.y - kit::kCornerSize - kit::kCornerGap, at.z});
  kit::named(eye, "Hide controls");
  eye.onClick.push_back([g = Ref<gamemanager>(&gm), hidden = std::make_shared<bool>(false)] {
    *hidden = !*hidden;
    if (gamemanager* m = g.get()) m->buttonIn(*hidden);
  });
}

}  // namespace

void buildGame(Scene& s) {
  Object& backdrop = addBackdrop(s, "bg_range");
  // The guns, left of centre so that the muzzle fire has room on a phone.
  Object& weapons = s.createObject("WeaponsParent");
  weapons.setLocalPosition({-0.45f, 0.55f, 0});
  weapons.setLocalScale({1.6f, 1.6f, 1});
  addGunCategories(weapons);

  Object& ui = kit::canvas(s);
  ui.addComponent<_ScreenOrientation>().isPortrait = true;  // also after the landscape title
  auto& gm = ui.addComponent<gamemanager>();
  gm.WeaponsParent = Ref<Object>(&weapons);
  ui.addComponent<TouchInputs>();
  auto& pacing = ui.addComponent<AdCaller>();
  pacing.timeRemaining = AdCaller::kInterval;
  pacing.timerIsRunning = true;

  // The camera's picture goes here when the camera control asks for it.
  Object& cameraHolder = kit::fill(ui, "CameraBackground");
  auto& raw = cameraHolder.addComponent<RawImage>();
  raw.raycastTarget = false;
  auto& fit = cameraHolder.addComponent<AspectRatioFitter>();
  fit.mode = AspectRatioFitter::Mode::EnvelopeParent;
  fit.aspectRatio = kit::kReference.x / kit::kReference.y;

  // A press that reaches no control fires (TouchInputs); this area under
  // every control is the one a screen reader or a keyboard presses to fire.
  Image& fireArea = kit::colorFill(ui, "FireArea", Color::clear());
  kit::named(fireArea.object().addComponent<PointerEvents>(), "Fire").hold = true;

  Image& flash = kit::colorFill(ui, "ScreenFlash", {1, 1, 1, 0.7f});
  flash.raycastTarget = false;
  flash.object().setActive(false);
  gm.screenFlash = kit::ref(flash);

  Object& hud = slidingGroup(ui, "Hud", {0, 700});
  Image& plate = kit::image(hud, "GunNamePlate", "panel", {0, 470}, {620, 110});
  plate.color = {0.07f, 0.09f, 0.15f, 0.8f};
  plate.raycastTarget = false;
  Text& name = kit::label(plate.object(), "GunName", chosenGun().name, {0, 0}, {600, 100}, 60);
  name.bold = true;
  name.raycastTarget = false;
  addBulletRow(ui, gm);
  addFireModes(ui, gm);
  addCornerControls(ui, gm, raw, fit, backdrop);
  addReloadPanel(ui, gm);

  Setting& setting = addSettingsPanel(ui);
  if (Object* panel = setting.settingPanel.get())
    if (Object* card = panel->findChild("Card"))
      if (Object* close = card->findChild("Close"))
        if (Button* b = close->getComponent<Button>()) b->onClick.push_back(bind(gm, &gamemanager::oFFSetting));
}

}  // namespace pb
