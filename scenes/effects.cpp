#include "scenes/effects.h"

#include "explosives/flash_fade.h"
#include "platform/engine/scene.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/screen_cover.h"
#include "platform/fx/sprite_renderer.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

ParticleSettings burst(Engine& e, const char* sprite, int count, Color color) {
  ParticleSettings p;
  p.capacity = count;
  p.burst = count;
  p.duration = 0;  // the burst only
  p.playOnEnable = true;
  p.coneAngle = 180;
  p.startColor = color;
  p.endAlpha = 0;
  p.sprite = kit::sprite(e, sprite);
  return p;
}

void particles(Object& parent, const char* name, const ParticleSettings& s) {
  parent.createChild(name).addComponent<ParticleSystem>().configure(s);
}

}  // namespace

Object& addExplosion(Object& parent, const std::string& name, const ExplosionLook& look) {
  Engine& e = parent.engine();
  Object& blast = kit::fill(parent, name);

  ParticleSettings fire = burst(e, "fx_fire", 48, look.outer);
  fire.lifetimeMin = 0.45f, fire.lifetimeMax = 1.0f;
  fire.speedMin = 1.5f, fire.speedMax = 5.5f;
  fire.startSize = 1.1f, fire.endSize = 2.6f;
  fire.gravity = {0, 1.2f, 0};  // hot gas rises
  fire.rotationSpeedMin = -90, fire.rotationSpeedMax = 90;
  fire.sortingOrder = 2;
  ParticleSettings core = burst(e, "fx_fire", 16, look.core);
  core.lifetimeMin = 0.2f, core.lifetimeMax = 0.45f;
  core.speedMin = 0.2f, core.speedMax = 1.5f;
  core.startSize = 2.2f, core.endSize = 3.4f;
  core.sortingOrder = 3;
  ParticleSettings smoke = burst(e, "fx_smoke", 24, look.smoke);
  smoke.lifetimeMin = 1.2f, smoke.lifetimeMax = 2.2f;
  smoke.speedMin = 0.4f, smoke.speedMax = 1.6f;
  smoke.startSize = 1.2f, smoke.endSize = 4.0f;
  smoke.gravity = {0, 0.6f, 0};
  smoke.rotationSpeedMin = -30, smoke.rotationSpeedMax = 30;
  smoke.sortingOrder = 1;
  ParticleSettings sparks = burst(e, "fx_spark", 70, look.core);
  sparks.lifetimeMin = 0.35f, sparks.lifetimeMax = 0.9f;
  sparks.speedMin = 5, sparks.speedMax = 12;
  sparks.startSize = 0.22f, sparks.endSize = 0.06f;
  sparks.gravity = {0, -7, 0};
  sparks.sortingOrder = 4;
  ParticleSettings debris = burst(e, "fx_debris", 18, Color{0.35f, 0.3f, 0.28f, 1});
  debris.lifetimeMin = 0.8f, debris.lifetimeMax = 1.4f;
  debris.speedMin = 3, debris.speedMax = 7.5f;
  debris.startSize = 0.35f, debris.endSize = 0.3f;
  debris.endAlpha = 0.6f;
  debris.gravity = {0, -12, 0};
  debris.rotationSpeedMin = -540, debris.rotationSpeedMax = 540;
  debris.sortingOrder = 4;
  for (auto [n, s] :
       {std::pair{"Smoke", smoke}, {"Fire", fire}, {"Core", core}, {"Sparks", sparks}, {"Debris", debris}})
    particles(blast, n, s);

  Image& flash = kit::colorFill(blast, "Flash", Color::white());
  flash.raycastTarget = false;
  flash.object().addComponent<FlashFade>().seconds = 0.3f;
  blast.setActive(false);
  return blast;
}

Object& addBackdrop(Scene& s, std::string_view sprite) {
  Object& o = s.createObject("Backdrop");
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(s.engine(), sprite);
  r.sortingOrder = -100;
  o.addComponent<ScreenCover>();
  return o;
}

}  // namespace pb
