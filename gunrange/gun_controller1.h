// A real gun of the gun range: its magazine and burst counters, its shot and
// reload sounds, its muzzle-fire image, its smoke, and the side effects of a
// shot (haptic pulse, white screen flash, torch). It reads no input: the
// shooting screen (gamemanager) starts the gun's firing animation, whose
// events call fireEvent, onParticleEvent, offParticleEvent, onFlashLight,
// offFlashLight and autoCall. The catalogue (M_Controller) reads its
// description fields.
//
// Object layout: the gun object carries this component, an Animator (bool
// parameter "Fire", resting state "Idle") and the shot's AudioSource; child
// 0 holds the picture in a SpriteRenderer (the sprite's name is the gun's
// name), child 2 carries the reload AudioSource.
#pragma once
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"

namespace pb {

class gamemanager;

class GunController1 : public ComponentOf<GunController1> {
 public:
  static const ClassInfo& info();
  static constexpr const char* kFire = "Fire";  // the firing animation's bool parameter
  static constexpr const char* kIdle = "Idle";  // its resting state
  // The category whose guns fire without a bullet row.
  static constexpr int kNoBulletRowCategory = 7;

  // Found when the component wakes.
  Ref<Animator> GunAnimator;
  Ref<AudioSource> Audio_Source;
  Ref<AudioSource> reloadAudioSource;
  // Configured.
  const Clip* GunSound = nullptr;
  const Clip* FinishBulletsSound = nullptr;
  const Clip* reloading = nullptr;
  int32_t GunIndex = 0;  // read by nothing
  std::string gunName;   // set at wake from the picture's sprite
  int32_t MagzineSize = 0;
  int32_t burstBulletCounter = 0;
  int32_t bulletPerBurst = 0;
  int32_t bulletsLeft = 0;
  const Sprite* gunImage = nullptr;  // set at wake from the picture
  Vec3 ImageScaleButton{1, 1, 1};
  float ImagePositionaty = 0;
  Ref<Object> smokePartice;
  std::vector<Ref<ParticleSystem>> smokePS;  // filled at wake
  bool UseEndSmoke = false;                  // read by nothing
  Ref<Object> fireParticleImage;
  bool EnableWatchVideo = false;

  void fireEvent();
  void onParticleEvent();
  void offParticleEvent();
  void onFlashLight();
  void offFlashLight();
  void autoCall();
  void reloadingPanel();
  void ReloadSoundCall();
  Animator* ConfigureAnimator() { return GunAnimator.get(); }

 protected:
  void awake() override;

 private:
  Routine callPanel();
  // The published shooting screen; nullptr (one error line per gun) when
  // the gun fires in a scene without one.
  gamemanager* screen();
  void setFire(bool on);
  bool reportedNoScreen_ = false;
};

}  // namespace pb
