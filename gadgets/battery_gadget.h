// The battery charge model of the gadgets that run while held (the light
// saber, the taser, the trimmer): one implementation, which each gadget
// tunes with a small policy.
//
// Two meters. The battery level `myProgress` drains 0.006 every 0.05 s
// while held (167 steps from full); once it is empty, 0.2 s later the
// gadget's empty-battery steps run and it stays off until `Charge`. The
// counter `currCountdownValue` rises one step per frame while held and falls
// one per frame after release; the bar shows it as counter / 90 x 3, so it
// is full after 30 steps, and the bar's read-back keeps the counter from
// passing 30 and ends the fall at empty.
//
// The three timed routines are started and stopped by name
// ("CountdownRaised", "CountdownDrop", "BatteryAboutToDie"): a second press
// while one runs adds a second instance (two fingers drain twice as fast),
// and a stop ends every instance of the name.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

// Where the gadgets' copies of the model differ, and nothing else.
struct BatteryPolicy {
  // A press while the battery is dead (`workingStopOnBetteryDie` false).
  enum class DeadPress {
    Runs,             // the gadget has no such flag: every press runs
    Ignored,          // the whole press is ignored
    SharedStepsOnly,  // the model's steps run, the gadget's own effects do not
  };
  DeadPress deadPress = DeadPress::Runs;
  bool vibratesWhileRising = false;    // every counter pass, if `refVibrate`
  bool vibratesWhileDraining = false;  // every drain step, if `refVibrate`
  bool showsBar = true;  // HealthChange shows the bar, caps the counter and ends the fall
};

class BatteryGadget : public Component {
 public:
  static const ClassInfo& info();

  // Configured.
  Ref<Object> battery;                    // filled image: the battery level
  Ref<Object> finish;                     // the empty-battery panel
  Ref<Object> progressbar, progressbar1;  // filled images: the bar (saber, taser)
  Ref<Object> refinput;                   // the press area (taser, trimmer)
  bool refVibrate = false;                // the vibration switch (taser, trimmer)

  // The model's state, readable by name.
  float countdownValue = 90;
  float currCountdownValue = 0;
  float barValue = 0;
  float myProgress = 1;
  bool inGame = false;
  bool workingStopOnBetteryDie = true;  // taser, trimmer

  // Refills the battery whatever its level and requests an interstitial.
  void Charge();
  // Shows a bar value on both bar images (a no-op for a gadget without a bar).
  void HealthChange(float value);

 protected:
  virtual const BatteryPolicy& policy() const = 0;
  // The gadget's own part of the empty-battery steps.
  virtual void batteryDied() = 0;

  // The model's press steps; true when the gadget's own press steps follow.
  bool pressBattery();
  // The model's release steps.
  void releaseBattery();

  // Small helpers the gadgets share.
  static void show(const Ref<Object>& o, bool on);
  void vibrateIf(bool on);

 private:
  Routine CountdownRaised();
  Routine CountdownDrop();
  Routine BatteryAboutToDie();
  void emptyBatterySteps();
  void setFill(const Ref<Object>& o, float value);
  // The fill read back from `progressbar`; nothing when it has no image.
  bool readBar(float& fill);
  bool barReported_ = false;
};

}  // namespace pb
