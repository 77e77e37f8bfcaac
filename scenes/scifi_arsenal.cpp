#include "scenes/effects.h"
#include "scenes/scifi_arsenal.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/bind.h"
#include "platform/engine/scene.h"
#include "platform/fx/instantiate.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/rigid_body.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "scenes/catalog.h"
#include "scenes/ui_kit.h"
#include "scifi/ec_projectile_actor.h"
#include "scifi/recoil.h"
#include "scifi/shot_life.h"

namespace pb {

namespace {

using Record = ECprojectileActor::projectile;

// Art is drawn pointing right; the guns are turned to point up the screen.
constexpr float kGunTurn = 90;
constexpr Vec3 kGunAt{0, -0.1f, 0};
constexpr float kGunArtWidth = 640, kGunArtHeight = 280;
constexpr float kGunPixelsPerUnit = 190;  // 640 px: 3.4 world units
constexpr float kShotPixelsPerUnit = 180;
constexpr float kRapidFireDelay = 0.05f;
constexpr float kPelletFan[] = {-12, -6, 0, 6, 12};  // degrees either side of the barrel

struct ShotLook {
  const char* sprite;     // the projectile, pointing right
  const char* flare;      // the muzzle flare
  Color glow;             // its trail and sparks
  float trailSize;        // world units across
  float lifetime;         // seconds before it fades out where it is
};

// Each gun of the sub-menu, in its order.
struct GunDesign {
  const char* art;
  float muzzleX, muzzleY;  // the barrel's end, in art pixels from the top-left
  ShotLook look;
  Record record;
  bool torque;  // the main projectile spins
};

const GunDesign kGuns[] = {
    {"scifi_gun_blaster", 628, 92, {"proj_bolt", "flare_blaster", {0.35f, 0.9f, 1, 1}, 0.22f, 1.2f},
     {.name = "Bolt", .min = 560, .max = 620}, false},
    {"scifi_gun_plasma", 626, 104, {"proj_plasma", "flare_plasma", {0.45f, 1, 0.4f, 1}, 0.3f, 0.9f},
     {.name = "Plasma", .min = 300, .max = 420, .shotgunBehavior = true, .shotgunPellets = 5}, true},
    {"scifi_gun_pulse", 632, 96, {"proj_pulse", "flare_pulse", {1, 0.55f, 0.2f, 1}, 0.16f, 1.2f},
     {.name = "Pulse", .min = 680, .max = 740, .rapidFire = true, .rapidFireCooldown = 0.2f}, false},
    {"scifi_gun_ray", 624, 98, {"proj_ring", "flare_ray", {0.95f, 0.35f, 1, 1}, 0.26f, 1.4f},
     {.name = "Ray", .min = 270, .max = 310}, true},
};

ParticleSettings glowTrail(Engine& e, const ShotLook& look) {
  ParticleSettings p = particles(e, Particles::ShotTrail);
  p.startSize = look.trailSize, p.endSize = look.trailSize * 0.2f;
  p.startColor = look.glow;
  p.startColor.a = 0.8f;
  return p;
}

ParticleSettings sparks(Engine& e, const ShotLook& look, int count, float speed, float cone) {
  ParticleSettings p = particles(e, Particles::ShotSparks);
  p.capacity = count;
  p.burst = count;
  p.speedMin = speed * 0.4f, p.speedMax = speed;
  p.coneAngle = cone;
  p.startColor = look.glow;
  return p;
}

// A template of a fired object: its sprite (drawn pointing right) and its life.
ShotLife& shotTemplate(Engine& e, const std::string& name, const char* sprite, int sortingOrder) {
  Object& t = templates(e).create(name);
  auto& art = t.addComponent<SpriteRenderer>();
  art.sprite = kit::sprite(e, sprite);
  art.pixelsPerUnit = kShotPixelsPerUnit;
  art.sortingOrder = sortingOrder;
  return t.addComponent<ShotLife>();
}

// The projectile (and pellet): its glowing sprite on a rigid body that no
// gravity pulls, a trail, and sparks when it ends on the screen.
Object& projectileTemplate(Engine& e, const std::string& name, const ShotLook& look) {
  ShotLife& life = shotTemplate(e, "SciFi " + name, look.sprite, 5);
  Object& t = life.object();
  auto& body = t.addComponent<RigidBody>();
  body.gravityScale = 0;
  life.lifetime = look.lifetime;
  life.fadeTime = 0.25f;
  life.endScale = 1.8f;
  life.body = Ref<RigidBody>(&body);
  auto& trail = t.createChild("Trail").addComponent<ParticleSystem>();
  trail.configure(glowTrail(e, look));
  life.trail = Ref<ParticleSystem>(&trail);
  auto& impact = t.createChild("Impact").addComponent<ParticleSystem>();
  impact.configure(sparks(e, look, 12, 3.5f, 180));
  life.impact = Ref<ParticleSystem>(&impact);
  return t;
}

// The muzzle flare: a flash that swells and fades in a tenth of a second,
// with a spit of sparks along the barrel.
Object& flareTemplate(Engine& e, const std::string& name, const ShotLook& look) {
  ShotLife& life = shotTemplate(e, "SciFi " + name + " Flare", look.flare, 10);
  Object& t = life.object();
  life.lifetime = 0.03f;
  life.fadeTime = 0.1f;
  life.endScale = 1.4f;
  life.leaveScreen = false;
  ParticleSettings spit = sparks(e, look, 8, 6, 22);
  spit.playOnEnable = true;
  t.createChild("Sparks").addComponent<ParticleSystem>().configure(spit);
  return t;
}

// A point of the gun in its own space (x along the barrel), from art pixels.
Vec3 artPoint(float px, float py) {
  return {(px - kGunArtWidth / 2) / kGunPixelsPerUnit, (kGunArtHeight / 2 - py) / kGunPixelsPerUnit, 0};
}

Ref<Object> locator(Object& gun, const std::string& name, Vec3 at, float turn = 0) {
  Object& o = gun.createChild(name);
  o.setLocalPosition(at);
  o.setLocalEulerAngles({0, 0, turn});
  return Ref<Object>(&o);
}

// The body: its art, the shot animation ("gun" kicks it back) and the kick.
Object& gunBody(Object& gun, const GunDesign& design) {
  Object& body = gun.createChild("Body");
  auto& art = body.addComponent<SpriteRenderer>();
  art.sprite = kit::sprite(gun.engine(), design.art);
  art.pixelsPerUnit = kGunPixelsPerUnit;
  art.sortingOrder = 1;
  auto& anim = body.addComponent<Animator>();
  anim.addState("idle", {});
  anim.addState("gun", {0.12f, false, {{0, "Kick"}}});
  anim.addTransition("gun", "idle", {}, true);
  body.addComponent<Recoil>();
  return body;
}

// The screen-wide area whose presses and releases reach the launcher.
void fireArea(Object& gun, ECprojectileActor& launcher) {
  Object& area = gun.createChild("FireArea");
  auto& rect = area.addComponent<UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.size = {0, 0};
  auto& canvas = area.addComponent<Canvas>();
  canvas.referenceResolution = kit::kReference;
  canvas.scaleMode = Canvas::ScaleMode::Expand;
  area.addComponent<Image>().color = Color::clear();  // catches taps, draws nothing
  auto& events = area.addComponent<PointerEvents>();
  events.onDown.push_back(bind(launcher, &ECprojectileActor::OnPointerDown));
  events.onUp.push_back(bind(launcher, &ECprojectileActor::OnPointerUp));
  kit::named(events, "Fire").hold = true;
}

}  // namespace

std::vector<Ref<Object>> addSciFiGuns(Scene& s) {
  Engine& e = s.engine();
  const catalog::Mode* mode = catalog::modeNamed(modes::SciFiGun);
  std::span<const catalog::Variant> variants = mode ? mode->own : std::span<const catalog::Variant>();

  std::vector<Record> records;
  const int count = static_cast<int>(std::min(variants.size(), std::size(kGuns)));
  if (count < static_cast<int>(variants.size()))
    e.logError("the sci-fi gun screen has art for " + std::to_string(count) + " of the hub's sci-fi guns");
  for (int i = 0; i < count; ++i) {
    Record r = kGuns[i].record;
    r.bombPrefab = Ref<Object>(&projectileTemplate(e, r.name, kGuns[i].look));
    r.muzzleflare = Ref<Object>(&flareTemplate(e, r.name, kGuns[i].look));
    records.push_back(r);
  }

  std::vector<Ref<Object>> guns;
  for (int i = 0; i < count; ++i) {
    const GunDesign& design = kGuns[i];
    Object& gun = s.createObject(variants[i].name);
    gun.setLocalPosition(kGunAt);
    gun.setLocalEulerAngles({0, 0, kGunTurn});
    Object& body = gunBody(gun, design);

    auto& launcher = gun.addComponent<ECprojectileActor>();
    const Vec3 muzzle = artPoint(design.muzzleX, design.muzzleY);
    launcher.spawnLocator = locator(gun, "Muzzle", muzzle);
    launcher.spawnLocatorMuzzleFlare = locator(gun, "FlarePoint", muzzle + Vec3{0.08f, 0, 0});
    launcher.shellLocator = locator(gun, "ShellPort", artPoint(kGunArtWidth * 0.45f, kGunArtHeight * 0.3f));
    launcher.gun = Ref<Object>(&body);
    launcher.recoilAnimator = Ref<Animator>(body.getComponent<Animator>());
    if (design.record.shotgunBehavior)
      for (int p = 0; p < static_cast<int>(std::size(kPelletFan)); ++p)
        launcher.shotgunLocator.push_back(
            locator(gun, "Pellet" + std::to_string(p), muzzle - Vec3{p == 2 ? 0.18f : 0.04f, 0, 0}, kPelletFan[p]));
    launcher.bombList = records;
    launcher.FauxName = variants[i].name;
    launcher.rapidFireDelay = kRapidFireDelay;
    launcher.bombType = i;
    launcher.Torque = design.torque;
    launcher.Tor_min = 30000;
    launcher.Tor_max = 45000;
    fireArea(gun, launcher);

    gun.setActive(false);
    guns.emplace_back(&gun);
  }
  return guns;
}

}  // namespace pb
