/*
 * Adds torch, sounds, particles and swing detection to the shared battery model. A press starts
 * the model's routines and WaitforSound(), which waits for the bar image to fill before the hum
 * and particles begin; a release or an empty battery stops both. The swing routines wait on the
 * same bar, so the model's fill is the one signal that paces these sounds.
 */
#include "gadgets/light_saber.h"

#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/fx/particle_system.h"
#include "platform/input/input.h"
#include "platform/ui/full_screen_cover.h"
#include "platform/ui/widgets.h"
#include "shell/selection_manager.h"

namespace pb {

PB_CLASS(LightSaber) {
  return b.PB_OPS(OnPointerDown, OnPointerUp, SelectSaber, BackgroundChange)
      .PB_FIELDS(particle, backgroundImg, progressbar, progressbar1, saber, accelerationDir, num);
}

namespace {
// With Runs the model keeps no dead-battery flag, so a press is never refused and OnPointerDown
// can ignore what pressBattery() returns.
constexpr BatteryPolicy kPolicy{.deadPress = BatteryPolicy::DeadPress::Runs,
                                .vibratesWhileRising = false,
                                .vibratesWhileDraining = false,
                                .showsBar = true};

SoundManager* sound(Engine& e) { return SoundManager::instance(e); }
}  // namespace

const BatteryPolicy& LightSaber::policy() const { return kPolicy; }

void LightSaber::start() { SelectSaber(); }

void LightSaber::SelectSaber() {
  int n = SelectionManager::selectedNum;
  if (n < 0 || n >= static_cast<int>(saberSprite.size())) {
    engine().logError("LightSaber: no picture for saber " + std::to_string(n));
    return;
  }
  if (Image* img = saber.get()) img->sprite = saberSprite[static_cast<size_t>(n)];
}

void LightSaber::update() {
  const Input& in = input(engine());
  if (!in.pointerDown() || !inGame || screenCovered(engine())) return;
  accelerationDir = in.acceleration();
  // A squared length, compared with squared limits: 5 is about 2.2 g and 10 about 3.2 g. A hard
  // swing passes both tests and starts both routines.
  const float swing = accelerationDir.sqrMagnitude();
  if (swing >= kSwing) startRoutine("PlayShakingSound", PlayShakingSound());
  if (swing >= kHardSwing) startRoutine("PlayShakingSound1", PlayShakingSound1());
}

bool LightSaber::barFull() const {
  Object* bar = progressbar.get();
  Image* img = bar ? bar->getComponent<Image>() : nullptr;
  // False without an image, so routines waiting on it go on waiting.
  return img && img->fillAmount() == 1;
}

void LightSaber::playParticles(bool on) {
  ParticleSystem* p = particle.get();
  if (!p) return;
  if (on) p->play();
  else p->stop();
}

void LightSaber::OnPointerDown() {
  pressBattery();
  device(engine()).torch(true);
  if (SoundManager* s = sound(engine())) s->PlaylaserSound();
  startRoutine("WaitforSound", WaitforSound());
}

Routine LightSaber::WaitforSound() {
  co_await until([this] { return barFull(); });
  if (SoundManager* s = sound(engine())) s->PlayIdleSound();
  playParticles(true);
}

Routine LightSaber::PlayShakingSound() {
  co_await until([this] { return barFull(); });
  if (SoundManager* s = sound(engine())) {
    s->PlayShakeSound();
    s->StopIdleSound();
  }
}

Routine LightSaber::PlayShakingSound1() {
  co_await until([this] { return barFull(); });
  if (SoundManager* s = sound(engine())) {
    s->PlayShake1Sound();
    s->StopIdleSound();
  }
}

void LightSaber::OnPointerUp() {
  releaseBattery();
  playParticles(false);
  device(engine()).torch(false);
  if (SoundManager* s = sound(engine())) {
    s->PlaylaserStopSound();
    s->StopIdleSound();
  }
}

// The model calls this while the press may still be held; the torch is left to OnPointerUp().
void LightSaber::batteryDied() {
  if (SoundManager* s = sound(engine())) s->StopIdleSound();
  playParticles(false);
}

void LightSaber::BackgroundChange() { nextBackground(backgroundImg.get(), backgroundSprite, num); }

}  // namespace pb
