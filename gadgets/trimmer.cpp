/*
 * Swaps the trimmer between its still and its running picture and runs the effects of a press.
 * SetTrimmerImage dresses both pictures and the blade for one model at start; after that
 * PlayTrimmer and StopTrimmer only change which objects are visible. A press goes through
 * pressBattery before anything else happens, and release undoes the press whatever the switches
 * say by then.
 */
#include "gadgets/trimmer.h"

#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/ui/widgets.h"
#include "shell/selection_manager.h"

namespace pb {

Published<Trimmer> Trimmer::instance;

PB_CLASS(Trimmer) {
  return b.PB_OPS(OnPointerDown, OnPointerUp, SetTrimmerImage, PlayTrimmer, StopTrimmer, OnBetteryDieOptionDisabled,
                  BackgroundChange)
      .PB_FIELDS(backgroundImg, refTrimmerOff, refTrimmeranim, refFlashAnim, num)
      .PB_STATICS(instance);
}

namespace {
constexpr BatteryPolicy kPolicy{.deadPress = BatteryPolicy::DeadPress::SharedStepsOnly,
                                .vibratesWhileRising = true,
                                .vibratesWhileDraining = true,
                                .showsBar = false};

AudioSource* buzz(Engine& e) {
  SoundManager* s = SoundManager::instance(e);
  return s ? s->TrimmerSound.get() : nullptr;
}

// Accepts a missing object as well as one without an Image; both give null, and the caller skips
// that picture.
Image* imageOf(Object* o) { return o ? o->getComponent<Image>() : nullptr; }
}  // namespace

const BatteryPolicy& Trimmer::policy() const { return kPolicy; }

void Trimmer::start() {
  instance.publish(*this);
  SetTrimmerImage(SelectionManager::selectedNum);
}

void Trimmer::SetTrimmerImage(int no) {
  const size_t n = static_cast<size_t>(no);
  // The three lists are indexed together, so each must cover the model: with sizes 5, 5 and 4,
  // model 4 is refused and no picture changes. The test for a negative number is needed because
  // the cast turns -1 into a huge index.
  if (no < 0 || n >= TrimSprite.size() || n >= TrimSprite1.size() || n >= TrimSprite2.size()) {
    engine().logError("Trimmer: no pictures for trimmer " + std::to_string(no));
    return;
  }
  if (Image* still = imageOf(refTrimmerOff.get())) {
    still->sprite = TrimSprite[n];
    still->setNativeSize();
  }
  Object* running = refTrimmeranim.get();
  if (Image* img = imageOf(running)) {
    img->sprite = TrimSprite1[n];
    img->setNativeSize();
  }
  // The blade is the running picture's first child and gets only a new sprite; its size stays as
  // laid out, unlike the two pictures above.
  if (running)
    if (Image* blade = imageOf(running->child(0))) blade->sprite = TrimSprite2[n];
  setShadeAlphas();
}

void Trimmer::OnPointerDown() {
  if (!pressBattery()) return;
  if (refFlash) show(refFlashAnim, true);
  if (refSound)
    if (AudioSource* a = buzz(engine())) a->play();
  // Gives the pulse at the press itself; the later ones come from the battery model's routines.
  vibrateIf(refVibrate);
  PlayTrimmer();
}

void Trimmer::PlayTrimmer() {
  show(refTrimmerOff, false);
  show(refTrimmeranim, true);
  show(refShadeanim, true);
  setShadeAlphas();
}

void Trimmer::OnPointerUp() {
  releaseBattery();
  StopTrimmer();
  show(refFlashAnim, false);
  if (AudioSource* a = buzz(engine())) a->stop();
  device(engine()).torch(false);
}

// The exact reverse of PlayTrimmer: the two must switch the same three objects, or a picture would
// stay on after release.
void Trimmer::StopTrimmer() {
  show(refTrimmerOff, true);
  show(refTrimmeranim, false);
  show(refShadeanim, false);
}

void Trimmer::OnBetteryDieOptionDisabled() {
  show(refFlashAnim, false);
  device(engine()).torch(false);
  if (AudioSource* a = buzz(engine())) a->stop();
}

// The flash, torch and buzz are ended by the shared method; the shade and the idle sound are
// handled only here.
void Trimmer::batteryDied() {
  OnBetteryDieOptionDisabled();
  show(refShadeanim, false);
  if (SoundManager* s = SoundManager::instance(engine())) s->StopIdleSound();
}

void Trimmer::BackgroundChange() { nextBackground(backgroundImg.get(), backgroundSprite, num); }

}  // namespace pb
