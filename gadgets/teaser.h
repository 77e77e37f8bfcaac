// The taser: while the press area is held it shows its shade and the chosen
// taser's sparks, flashes (with the flash switch on), crackles (sound
// switch) and vibrates every frame (vibration switch). It runs on the
// battery charge model; with the battery dead its press area is hidden and
// it stays off until recharged.
#pragma once
#include <vector>

#include "gadgets/switched_gadget.h"

namespace pb {

class Teaser : public ComponentOf<Teaser, SwitchedGadget> {
 public:
  static const ClassInfo& info();
  static Published<Teaser> instance;

  // Configured.
  Ref<Object> refFlashanim;             // the flash animation
  Ref<Image> saber;                     // the taser's picture
  std::vector<const Sprite*> saberSprite;  // one per taser, by the selection
  std::vector<Ref<Object>> ParticleList;   // one spark effect per taser

  void OnPointerDown();
  void OnPointerUp();
  void TaserSelected();
  void PlayTeaser();
  void StopTeaser();
  void OnBetteryDieOptionDisabled();

 protected:
  const BatteryPolicy& policy() const override;
  void batteryDied() override;
  void start() override;

 private:
  Ref<Object> sparks() const;  // the chosen taser's spark effect
};

}  // namespace pb
