// The time bomb and sci-fi grenade screen.
#include "content/sprites.h"
#include "explosives/game_play.h"
#include "platform/engine/bind.h"
#include "platform/tween/tween_animation.h"
#include "scenes/app.h"
#include "scenes/catalog.h"
#include "scenes/effects.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

constexpr float kBombScale = 2.0f;  // the bomb art is drawn at 420 px

std::span<const catalog::Variant> variantsOf(const char* mode) {
  const catalog::Mode* m = catalog::modeNamed(mode);
  return m ? m->own : std::span<const catalog::Variant>();
}

// A gentle, endless pulse for the counting bomb and its time.
TweenAnimation& pulse(Object& o, float to) {
  auto& a = o.addComponent<TweenAnimation>();
  a.autoPlay = false;
  a.steps = {
      {.kind = TweenKind::scale, .value = {to, to}, .time = 0.5f, .ease = Ease::easeOutSine, .loop = Loop::pingPong}};
  return a;
}

}  // namespace

void buildTimeBomb(Scene& s) {
  Engine& e = s.engine();
  // The background is drawn in the world, under the blast's particles.
  addBackdrop(s, "bg_menu");
  Object& ui = kit::canvas(s);
  auto& gp = ui.addComponent<GamePlay>();

  // The time bomb: its picture with the model's own display label, the
  // countdown value, and the controls that set and start it.
  Object& panel = kit::fill(ui, "TimeBombPanel");
  gp.timeBombPanel = Ref<Object>(&panel);
  Image& header = kit::image(panel, "Header", "timer_header", {0, 640}, {800, 180});
  gp._Header = kit::ref(header);

  Object& bomb = kit::node(panel, "Bomb", {0, 150}, {420, 420});
  bomb.setLocalScale({kBombScale, kBombScale, 1});
  pulse(bomb, kBombScale * 1.04f);
  gp._Bomb = Ref<Object>(&bomb);
  Image& bombImg = kit::image(bomb, "BombImage", "bomb_dynamite", {0, 0}, {420, 420});
  bombImg.raycastTarget = false;
  gp.bombImg = Ref<Image>(&bombImg);
  for (const catalog::Variant& v : variantsOf(modes::TimeBomb)) {
    gp._bombSprite.push_back(kit::sprite(e, v.sprite));
    const SpriteInfo* info = findSprite(v.sprite);
    Vec2 c{0, 0}, size{150, 56};
    if (info && info->displayW > 0) {
      c = {info->displayX + info->displayW / 2 - info->width / 2,
           info->height / 2 - (info->displayY + info->displayH / 2)};
      size = {info->displayW, info->displayH};
    }
    Object& label = kit::node(bomb, std::string("Time_") + v.sprite, c, size);
    Text& t = label.addComponent<Text>();
    t.text = "00:3";
    t.fontSize = size.y * 0.8f;
    t.color = {1.0f, 0.16f, 0.1f, 1};
    t.bold = true;
    label.setActive(false);
    gp._timeText.push_back(Ref<Object>(&label));
  }

  Text& time = kit::label(panel, "TimeText", "3", {0, -310}, {400, 200}, 150);
  time.bold = true;
  pulse(time.object(), 1.12f);
  gp.timeText = Ref<Text>(&time);
  Button& less = kit::button(panel, "Decrement", "icon_minus", {-330, -310}, {180, 180}, bind(gp, &GamePlay::Decrement));
  Button& more = kit::button(panel, "Increment", "icon_plus", {330, -310}, {180, 180}, bind(gp, &GamePlay::Increment));
  Button& start = kit::button(panel, "PlayIcon", "icon_play", {0, -560}, {240, 240}, bind(gp, &GamePlay::DoExplode));
  kit::named(less, "Less time");
  kit::named(more, "More time");
  kit::named(start, "Start the countdown");
  gp._decr = kit::ref(less);
  gp._incr = kit::ref(more);
  gp._PlayIcon = kit::ref(start);
  panel.setActive(false);

  // The grenade: a tap pulls its pin.
  Button& grenade =
      kit::button(ui, "Grenade", "grenade_plasma", {0, 80}, {300, 360}, bind(gp, &GamePlay::OnClickScreen));
  grenade.object().setLocalScale({2, 2, 1});
  kit::named(grenade, "Pull the pin");
  gp._Grenade = kit::ref(grenade);
  for (const catalog::Variant& v : variantsOf(modes::SciFi))
    gp._GrenadeSprite.push_back(kit::sprite(e, v.sprite));
  grenade.object().setActive(false);
  Text& hint = kit::label(ui, "PinHint", "Tap to pull the pin", {0, -420}, {900, 90}, 56);
  hint.raycastTarget = false;
  hint.object().setActive(false);
  gp.pinHint = Ref<Object>(&hint.object());

  // The blasts: the bomb's fire and smoke, and one glow per sci-fi grenade.
  gp._Explosion = Ref<Object>(&addExplosion(ui, "Explosion", ExplosionLook::fire()));
  const ExplosionLook scifi[] = {ExplosionLook::plasma(), ExplosionLook::pulse(), ExplosionLook::voidLook()};
  for (int i = 0; i < 3; ++i)
    gp._ExplosionScifi.push_back(Ref<Object>(&addExplosion(ui, "ExplosionScifi" + std::to_string(i), scifi[i])));

  // The cracked screen over everything (the whole glass), then the controls
  // that stay on top: back (and share), settings, and reload once there is
  // something to put back.
  Object& crackObject = kit::cover(ui, "CrackScreen");
  Image& crack = crackObject.addComponent<Image>();
  crack.sprite = kit::sprite(e, "crack_screen");
  crack.raycastTarget = false;
  crackObject.setActive(false);
  gp.crackScreen = Ref<Image>(&crack);
  kit::backButton(ui, bind(gp, &GamePlay::BackClick));
  Button& settings = kit::cornerButton(ui, "SettingsButton", "icon_settings", kit::Corner::TopRight, 0, nullptr);
  kit::named(settings, "Settings");
  Button& reload = kit::cornerButton(ui, "Reload", "icon_reload", kit::Corner::TopRight, 1, bind(gp, &GamePlay::Reload));
  kit::named(reload, "Reload");
  gp.reloadButton = kit::ref(reload);
  // The panel last: open, it covers every control.
  settings.onClick.push_back(bind(addSettingsPanel(ui), &Setting::onSettings, true));
}

}  // namespace pb
