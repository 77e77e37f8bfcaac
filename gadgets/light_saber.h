// The light saber: holding the press area ignites it (torch on, ignition
// sound, the blade rises with the bar); once the bar is full the hum starts
// and the blade's particles play. Releasing retracts it with its stop
// sound and switches the torch off. A touch that begins while the phone is
// swung hard plays a swing sound once the bar is full (after the first
// recharge only: shake detection waits for `inGame`).
#pragma once
#include <vector>

#include "gadgets/gadget_screen.h"

namespace pb {

class ParticleSystem;

class LightSaber : public ComponentOf<LightSaber, GadgetScreen> {
 public:
  static const ClassInfo& info();
  // A touch that begins at a squared acceleration (in g) of at least these
  // plays the first swing sound, and the second as well.
  static constexpr float kSwing = 5, kHardSwing = 10;

  // Configured.
  Ref<ParticleSystem> particle;
  Ref<Image> backgroundImg;
  Ref<Image> saber;
  std::vector<const Sprite*> saberSprite;  // one hilt per saber, by the selection
  std::vector<const Sprite*> backgroundSprite;

  Vec3 accelerationDir;  // the last reading taken
  int num = 0;           // the background shown last

  void OnPointerDown();
  void OnPointerUp();
  void SelectSaber();
  void BackgroundChange();

 protected:
  const BatteryPolicy& policy() const override;
  void batteryDied() override;
  void start() override;
  void update() override;

 private:
  Routine WaitforSound();
  Routine PlayShakingSound();
  Routine PlayShakingSound1();
  bool barFull() const;
  void playParticles(bool on);
};

}  // namespace pb
