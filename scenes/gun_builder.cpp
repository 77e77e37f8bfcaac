#include "scenes/gun_builder.h"

#include <algorithm>
#include <string>

#include "gunrange/gun_controller.h"
#include "gunrange/gun_controller1.h"
#include "platform/fx/sprite_renderer.h"
#include "scenes/effects.h"
#include "scenes/gun_shot_fx.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {

constexpr float kPixelsPerUnit = 100;  // the pictures are 200 px: 2 units
constexpr int kPictureOrder = 10;      // sorting: smoke, picture, muzzle fire

// Moves the origin from the picture's top-left corner to its centre and flips y to point up. The
// Pistol's (177, 79) becomes (0.77, 0.21).
Vec3 muzzleOf(const guns::Gun& g) { return {(g.muzzle.x - 100) / kPixelsPerUnit, (100 - g.muzzle.y) / kPixelsPerUnit, 0}; }

// The shot: flash, sound, muzzle fire and the shot's effects at once; the
// muzzle fire off again after at most three frames and the flash a moment
// later, autoCall at the end of the cycle; the gun kicks back and up and
// settles.
AnimClip firingClip(const guns::Gun& g) {
  const float off = std::min(0.06f, g.cycle * 0.5f);
  const float fireOff = std::min(0.04f, off);
  const float kickAt = std::min(0.035f, g.cycle * 0.3f);
  const float settled = std::min(g.cycle * 0.9f, kickAt + 0.25f);
  AnimClip clip(g.cycle, false,
                {{0, "onFlashLight"},
                 {0, "shotEffects"},  // before fireEvent: it acts only while a round is left
                 {0, "fireEvent"},
                 {0, "onParticleEvent"},
                 {fireOff, "offParticleEvent"},
                 {off, "offFlashLight"},
                 {g.cycle, "autoCall"}});
  clip.poses = {{0, {0, 0}, 0}, {kickAt, {-0.08f * g.kick, 0.02f * g.kick}, 5 * g.kick}, {settled, {0, 0}, 0}};
  return clip;
}

// The return from the shot to idle has no condition, so a gun comes to rest without any parameter
// being set.
void addAnimator(Object& gun, const guns::Gun& g) {
  auto& a = gun.addComponent<Animator>();
  a.addParameter(GunController1::kFire);
  a.addState(GunController1::kIdle, {});
  a.addState("Shot", firingClip(g));
  a.addTransition(GunController1::kIdle, "Shot", {{GunController1::kFire, true}});
  a.addTransition("Shot", "Shot", {{GunController1::kFire, true}}, true);  // burst and automatic
  a.addTransition("Shot", GunController1::kIdle, {}, true);
}

// The muzzle flash, its picture and size by the gun's class, its back end
// at the muzzle.
Object& addMuzzleFire(Object& gun, int category, const guns::Gun& g) {
  Object& fire = gun.createChild("MuzzleFire");
  Vec3 m = muzzleOf(g);
  if (g.fire != guns::Fire::None) {
    MuzzleLook look = muzzleLook(gunClass(category, g), g);
    auto& r = fire.addComponent<SpriteRenderer>();
    r.sprite = kit::sprite(gun.engine(), look.sprite);
    r.sortingOrder = kPictureOrder + 1;
    float length = (r.sprite ? r.sprite->size.x / kPixelsPerUnit : 1.6f) * look.scale;
    fire.setLocalScale({look.scale, look.scale, 1});
    fire.setLocalPosition({m.x + length / 2 - 0.04f, m.y, 0});
  }
  fire.setActive(false);
  return fire;
}

// A look of the table shot after shot: a burst of `count` with room for a
// few shots' worth alive at once, just under the gun's picture.
ParticleSettings perShot(Engine& e, Particles look, int count) {
  ParticleSettings p = particles(e, look);
  p.capacity = count * 3;
  p.burst = count;
  p.sortingOrder = kPictureOrder - 1;
  return p;
}

// Smoke drifting up from the muzzle, a denser puff for the heavy guns, and
// sparks for all that burn powder.
Object& addSmoke(Object& gun, const guns::Gun& g) {
  Engine& e = gun.engine();
  Object& smoke = gun.createChild("Smoke");
  smoke.setLocalPosition(muzzleOf(g));
  const float heavy = std::clamp(g.kick, 0.3f, 1.8f);
  ParticleSettings drift = perShot(e, Particles::GunDrift, 4 + int(4 * heavy));
  drift.endSize = 0.6f + 0.4f * heavy;
  ParticleSettings blast = perShot(e, Particles::GunBlast, 3 + int(3 * heavy));
  blast.speedMax = 2.0f * heavy;
  blast.endSize = 0.5f * heavy + 0.3f;
  ParticleSettings sparks = particles(e, Particles::GunSparks);
  sparks.sortingOrder = kPictureOrder + 2;
  std::pair<const char*, const ParticleSettings*> systems[] = {{"Drift", &drift}, {"Blast", &blast}, {"Sparks", &sparks}};
  for (auto [name, settings] : systems) {
    if (g.fire == guns::Fire::None && settings == &sparks) continue;  // a bow burns no powder
    smoke.createChild(name).addComponent<ParticleSystem>().configure(*settings);
  }
  return smoke;
}

Object& addGun(Object& category, int categoryIndex, const guns::Gun& g, int index, const ShotTemplates& shots) {
  Engine& e = category.engine();
  Object& gun = category.createChild(g.name);
  auto& shot = gun.addComponent<AudioSource>();
  shot.clip = kit::clip(e, g.shot);
  addAnimator(gun, g);

  Object& picture = gun.createChild("Picture");
  auto& r = picture.addComponent<SpriteRenderer>();
  r.sprite = kit::sprite(e, g.name);
  r.sortingOrder = kPictureOrder;
  picture.setActive(false);
  Object& fire = addMuzzleFire(gun, categoryIndex, g);
  gun.createChild("ReloadAudio").addComponent<AudioSource>();
  Object& smoke = addSmoke(gun, g);

  auto& c = gun.addComponent<GunController1>();
  c.GunSound = kit::clip(e, g.shot);
  c.FinishBulletsSound = kit::clip(e, "empty");
  c.reloading = kit::clip(e, "reload");
  c.GunIndex = index;
  c.MagzineSize = g.magazine;
  c.bulletPerBurst = g.burst;
  c.ImageScaleButton = {1.05f, 1.05f, 1};
  c.ImagePositionaty = 18;
  c.smokePartice = Ref<Object>(&smoke);
  c.fireParticleImage = Ref<Object>(&fire);
  c.EnableWatchVideo = g.locked;
  gun.addComponent<GunController>().EnableRewardedAd = g.locked;
  addShotEffects(gun, categoryIndex, g, shots, muzzleOf(g), kPictureOrder + 1);
  return gun;
}

}  // namespace

void addGunCategories(Object& parent) {
  auto all = guns::categories();
  const ShotTemplates shots = makeShotTemplates(parent.engine(), kPictureOrder + 1);
  for (size_t c = 0; c < all.size(); ++c) {
    Object& category = parent.createChild("Category" + std::to_string(c));
    for (size_t i = 0; i < all[c].guns.size(); ++i) addGun(category, int(c), all[c].guns[i], int(i), shots);
  }
}

}  // namespace pb
