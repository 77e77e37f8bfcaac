/*
 * Turns presses on the taser into effects and back. A press must first get past pressBattery; then
 * the shade, the sparks, the flash and the crackle start, the last two only with their switches
 * on. Release and battery death switch effects off again. The picture and the spark effect are
 * both picked by SelectionManager::selectedNum, read afresh at each call.
 */
#include "gadgets/teaser.h"

#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/ui/widgets.h"
#include "shell/selection_manager.h"

namespace pb {

Published<Teaser> Teaser::instance;

PB_CLASS(Teaser) {
  return b.PB_OPS(OnPointerDown, OnPointerUp, TaserSelected, PlayTeaser, StopTeaser, OnBetteryDieOptionDisabled)
      .PB_FIELDS(progressbar, progressbar1, refFlashanim, saber, ParticleList)
      .PB_STATICS(instance);
}

namespace {
constexpr BatteryPolicy kPolicy{.deadPress = BatteryPolicy::DeadPress::Ignored,
                                .vibratesWhileRising = true,
                                .vibratesWhileDraining = false,
                                .showsBar = true};

// Null when there is no sound manager or no taser source, so callers test the result before using
// it.
AudioSource* crackle(Engine& e) {
  SoundManager* s = SoundManager::instance(e);
  return s ? s->TeaserSound.get() : nullptr;
}
}  // namespace

const BatteryPolicy& Teaser::policy() const { return kPolicy; }

void Teaser::start() {
  instance.publish(*this);
  TaserSelected();
}

// The selection must lie in 0 to size - 1: with three effects, 3 logs an error and yields an empty
// reference.
Ref<Object> Teaser::sparks() const {
  int n = SelectionManager::selectedNum;
  if (n >= 0 && n < static_cast<int>(ParticleList.size())) return ParticleList[static_cast<size_t>(n)];
  engine().logError("Teaser: no spark effect for taser " + std::to_string(n));
  return {};
}

void Teaser::TaserSelected() {
  int n = SelectionManager::selectedNum;
  Image* img = saber.get();
  // A selection outside the list keeps the picture already shown.
  if (n < 0 || n >= static_cast<int>(saberSprite.size())) {
    engine().logError("Teaser: no picture for taser " + std::to_string(n));
    return;
  }
  if (!img) return;
  img->sprite = saberSprite[static_cast<size_t>(n)];
  // Has to follow the sprite change, because the size is taken from the new sprite.
  img->setNativeSize();
}

void Teaser::OnPointerDown() {
  if (!pressBattery()) return;
  PlayTeaser();
  show(sparks(), true);
  if (refFlash) show(refFlashanim, true);
  if (refSound)
    if (AudioSource* a = crackle(engine())) a->play();
}

void Teaser::PlayTeaser() {
  show(refShadeanim, true);
  setShadeAlphas();
}

// The switches are not consulted here, so an effect started by the press ends even if its switch
// was turned off while held.
void Teaser::OnPointerUp() {
  releaseBattery();
  StopTeaser();
  show(sparks(), false);
  if (AudioSource* a = crackle(engine())) a->stop();
  show(refFlashanim, false);
  device(engine()).torch(false);
}

void Teaser::StopTeaser() { show(refShadeanim, false); }

void Teaser::OnBetteryDieOptionDisabled() {
  show(refFlashanim, false);
  device(engine()).torch(false);
  if (AudioSource* a = crackle(engine())) a->stop();
}

void Teaser::batteryDied() {
  OnBetteryDieOptionDisabled();
  show(refShadeanim, false);
}

}  // namespace pb
