// The sci-fi gun's launcher: reads the fire area and the device according
// to the sci-fi gun's mode flags (single, automatic, shake) and, for every
// shot, lets the sci-fi gun count it and play its sound, creates a muzzle
// flare and a projectile (with a spread of pellets for shotgun-like guns)
// pushed by a random force, plays the gun's shot animation and pulses the
// torch for half a second.
//
// In the screen's plane a locator's forward direction is its x axis turned
// by its rotation about z; its up direction, the axis a spinning projectile
// turns about, is the screen normal z.
//
// Within a frame the fire area's pointer events (the UI event system)
// come before this per-frame step (docs/engine.md, frame order): automatic
// fire needs isClick set in the frame in which "Fire1" goes down. So the
// release of the pointer reaches OnPointerUp before the step could see
// "Fire1" go up, and OnPointerUp ends an automatic sequence too.
#pragma once
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/ui/widgets.h"

namespace pb {

class ECprojectileActor : public ComponentOf<ECprojectileActor> {
 public:
  static const ClassInfo& info();
  static constexpr float kShakeThreshold = 5.0f;  // squared length, in g²
  static constexpr double kTorchPulse = 0.5;      // seconds

  // One per sci-fi gun, indexed by the gun's number.
  struct projectile {
    std::string name;
    Ref<Object> bombPrefab{};  // template with a rigid body: the projectile and each pellet
    Ref<Object> muzzleflare{};  // template
    float min = 0;  // push force, lower and upper bound
    float max = 0;
    bool rapidFire = false;
    float rapidFireCooldown = 0;  // seconds between rapid shots, before rapidFireDelay
    bool shotgunBehavior = false;
    int32_t shotgunPellets = 0;  // at most one per shotgunLocator
    Ref<Object> shellPrefab{};
    bool hasShells = false;
  };

  // Configured.
  Ref<Object> spawnLocator;
  Ref<Object> spawnLocatorMuzzleFlare;
  Ref<Object> shellLocator;
  Ref<Animator> recoilAnimator;
  Ref<Object> gun;  // carries the animator whose state "gun" plays for each shot
  std::vector<Ref<Object>> shotgunLocator;
  std::vector<projectile> bombList;
  std::string FauxName;
  Ref<Text> UiText;
  bool UImaster = true;
  bool CameraShake = true;
  float rapidFireDelay = 0;
  float firingTimer = 0;
  bool firing = false;
  int32_t bombType = 0;  // the record whose rapid-fire settings apply
  bool swarmMissileLauncher = false;
  bool Torque = false;
  float Tor_min = 0;
  float Tor_max = 0;
  bool MinorRotate = false;
  bool MajorRotate = false;
  int32_t seq = 0;
  bool isClick = false;
  Vec3 accelerationDir;

  // Spare copies of each record's projectile and flare made at start, so
  // that the first shots allocate nothing either.
  int prewarmCopies = 8;

  void Fire();
  // Every gun's projectile, flare and shell (platform/render/scene_art.h).
  void art(SceneArt& a) const;
  // Starts the timed routine "wait": the torch goes off after kTorchPulse.
  void wait();
  void OnPointerDown();
  void OnPointerUp();
  void Switch(int32_t value);
  void RandomizeRotation();
  void Major_RandomizeRotation();

 protected:
  void start() override;
  void update() override;

 private:
  Routine torchPulse();
  // The copy of a record's template at a locator; nullptr when either is missing.
  Object* launch(const Ref<Object>& templ, const Ref<Object>& at);
  void push(Object* copy, const Ref<Object>& along, const projectile& r);
  void rotateBy(const Vec3 (&steps)[6]);
  // One error line per kind of configuration fault, the first time.
  void fault(unsigned bit, const std::string& line);
  unsigned faults_ = 0;
};

}  // namespace pb
