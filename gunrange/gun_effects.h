// What a shot of a gun-range gun looks, feels and sounds like beyond its
// sound and muzzle fire: a spent casing (or shell) thrown from the ejection
// port, a projectile for the guns that launch one (a rocket, a bolt), a
// flame for as long as a flamethrower fires, a screen shake for the heavy
// guns and shotguns, and a shot sound that never repeats itself exactly (a
// small change of pitch and level per shot).
//
// Its operation shotEffects is an event of the gun's firing animation, just
// before the gun's own fireEvent: it acts only when the gun still has a
// round to fire. Casings and projectiles are pooled copies of templates
// (fx/pooled.h) that fly with a Flight; the flame is a looping particle
// system that stops once the shots stop coming. The shake comes with the
// shot that opens fire, not with every shot of a held spray (a shaking
// screen is painted whole, frame after frame, for as long as it shakes); it
// is off with the screen-flash switch ("EffectCheck" 1) and under reduced
// motion.
#pragma once
#include "platform/engine/class_info.h"
#include "platform/engine/random.h"
#include "platform/render/sprite.h"

namespace pb {

class AudioSource;
class GunController1;
class ParticleSystem;

class GunEffects : public ComponentOf<GunEffects> {
 public:
  static const ClassInfo& info();

  // Configured; positions in the gun's own space.
  Ref<Object> casing;  // the casing template; none: the gun ejects nothing
  const Sprite* casingSprite = nullptr;
  float casingScale = 0.45f;
  Vec3 ejectPort;
  Ref<Object> projectile;  // the projectile template; none: the gun launches nothing
  Vec3 muzzle;
  float projectileSpeed = 10;  // world units per second along the barrel
  float projectileThrust = 0;  // along the barrel, per second squared (a rocket)
  float projectileDrop = 0;    // gravity on it, downwards
  Ref<ParticleSystem> flame;   // on a child at the muzzle
  float cycle = 0.1f;          // seconds per shot: the flame stops after a missed one
  float shake = 0;             // the shake's strength in world units; 0: none
  float sprayGap = 0.4f;       // seconds: a shot this soon after the last one is part of a spray
  float floorDrop = 1.6f;      // the floor line, this far below the gun
  // How much a shot's pitch and level may vary either way.
  float pitchSpread = 0.05f, levelSpread = 0.08f;

  void shotEffects();
  // The casing as ejected and the projectile (platform/render/scene_art.h).
  void art(SceneArt& a) const;
  float shotPitch() const { return shotPitch_; }

 protected:
  void awake() override;
  void update() override;

 private:
  void ejectCasing();
  void launch();
  void varySound();
  Ref<GunController1> gun_;
  Ref<AudioSource> shot_;
  Random rng_;
  int lastStep_ = -1;
  float shotPitch_ = 1;
  double lastShot_ = -1;
};

}  // namespace pb
