/*
 * Runs the bar counter and the battery drain as named routines that a press and a release swap.
 * pressBattery() starts the rise and the drain and stops the fall; releaseBattery() does the
 * reverse, and an empty battery also forces the fall while the press is still held. Each counter
 * step goes through HealthChange(), which, for a gadget with a bar, reads the fill back from the
 * image and corrects the counter or stops the fall.
 */
#include "gadgets/battery_gadget.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/ui/widgets.h"

namespace pb {

namespace {
constexpr float kDrainStep = 0.006f;
constexpr double kDrainEvery = 0.05;
constexpr double kDeadDelay = 0.2;

Image* imageOn(const Ref<Object>& o) {
  Object* p = o.get();
  return p ? p->getComponent<Image>() : nullptr;
}
}  // namespace

PB_CLASS(BatteryGadget) {
  return b.PB_OPS(Charge, HealthChange)
      .PB_FIELDS(countdownValue, currCountdownValue, barValue, myProgress, inGame, battery, finish);
}

void BatteryGadget::show(const Ref<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}

void BatteryGadget::vibrateIf(bool on) {
  if (on) device(engine()).vibrate();
}

bool BatteryGadget::pressBattery() {
  const auto dead = policy().deadPress;
  if (dead == BatteryPolicy::DeadPress::Ignored && !workingStopOnBetteryDie) return false;
  startRoutine("CountdownRaised", CountdownRaised());
  startRoutine("BatteryAboutToDie", BatteryAboutToDie());
  stopRoutine("CountdownDrop");
  // False with SharedStepsOnly on a dead battery: the routines above have started, but the caller
  // must skip its own effects.
  return dead == BatteryPolicy::DeadPress::Runs || workingStopOnBetteryDie;
}

void BatteryGadget::releaseBattery() {
  stopRoutine("CountdownRaised");
  startRoutine("CountdownDrop", CountdownDrop());
  stopRoutine("BatteryAboutToDie");
}

Routine BatteryGadget::CountdownRaised() {
  while (currCountdownValue <= countdownValue) {
    vibrateIf(policy().vibratesWhileRising && refVibrate);
    currCountdownValue += 1;
    barValue = currCountdownValue / countdownValue * 3;
    HealthChange(barValue);
    co_await wait(0);
  }
}

Routine BatteryGadget::CountdownDrop() {
  // A falling counter stays within this test; the fall ends when HealthChange() stops the routine
  // at an empty bar.
  while (currCountdownValue <= countdownValue) {
    currCountdownValue -= 1;
    barValue = currCountdownValue / countdownValue * 3;
    HealthChange(barValue);
    co_await wait(0);
  }
}

Routine BatteryGadget::BatteryAboutToDie() {
  // Releasing stops the drain but keeps the level. With the battery already empty the loop is
  // skipped, and a press reaches the empty steps after 0.2 s.
  while (myProgress > 0) {
    myProgress -= kDrainStep;
    setFill(battery, myProgress);
    vibrateIf(policy().vibratesWhileDraining && refVibrate);
    co_await wait(kDrainEvery);
  }
  co_await wait(kDeadDelay);
  emptyBatterySteps();
}

void BatteryGadget::emptyBatterySteps() {
  const bool hasFlag = policy().deadPress != BatteryPolicy::DeadPress::Runs;
  if (hasFlag) workingStopOnBetteryDie = false;
  show(finish, true);
  if (hasFlag) show(refinput, false);
  batteryDied();
  inGame = false;
  stopRoutine("CountdownRaised");
  startRoutine("CountdownDrop", CountdownDrop());
}

void BatteryGadget::HealthChange(float value) {
  if (!policy().showsBar) return;
  setFill(progressbar, value);
  setFill(progressbar1, value);
  float fill = 0;
  // At counter 30 the bar value is 30 / 90 x 3 = 1, so the counter goes back to 29 and the next
  // rise brings it to 30 again: the bar stays full.
  if (readBar(fill) && fill >= 1) currCountdownValue -= 1;
  if (readBar(fill) && fill <= 0) stopRoutine("CountdownDrop");
}

void BatteryGadget::setFill(const Ref<Object>& o, float value) {
  if (Image* img = imageOn(o)) img->setFillAmount(value);
}

bool BatteryGadget::readBar(float& fill) {
  Image* img = imageOn(progressbar);
  if (!img) {
    // HealthChange() asks on each counter step, so the missing image is logged only once.
    if (!barReported_) engine().logError(object().path() + ": the bar has no image to read back");
    barReported_ = true;
    return false;
  }
  fill = img->fillAmount();
  return true;
}

void BatteryGadget::Charge() {
  myProgress = 1;
  setFill(battery, 1);
  show(finish, false);
  if (policy().deadPress != BatteryPolicy::DeadPress::Runs) {
    workingStopOnBetteryDie = true;
    show(refinput, true);
  }
  inGame = true;
  if (SoundManager* s = SoundManager::instance(engine())) s->PlayUISound();
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("recharge");
}

}  // namespace pb
