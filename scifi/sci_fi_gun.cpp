/*
 * Holds the state of the gun screen that the launcher reads: the fire mode, the chosen gun's
 * number and the shells left. start publishes the component and selects the gun; after that the
 * launcher reports shots through OnFire, and the other operations change the mode, the picture or
 * the controls. The last shell shows the finish panel and falls back to single fire until Reload
 * refills the count.
 */
#include "scifi/sci_fi_gun.h"

#include <string>

#include "ads/ad_caller.h"
#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "shell/scene_names.h"
#include "shell/selection_manager.h"

namespace pb {

Published<SciFiGun> SciFiGun::instance;

PB_CLASS(SciFiGun) {
  return b.PB_OPS(SelectGun, OnFire, Reload, ToogleFunc, BackgroundChange, hideUI, OnBackGamePlay)
      .field("fireSound",
             [](const Component& c) {
               const Clip* clip = static_cast<const SciFiGun&>(c).fireSound;
               return clip ? Value(clip->name) : Value();
             })
      .PB_FIELDS(beamUp, finish, gamePlay, backgroundImg, singleImg, autoImg, shakeImg, selectedGun, GunObj,
                 bulletNum, shellCount, text, Single, Auto, Shake, UI, isUIActive, num)
      .PB_STATICS(instance);
}

namespace {

constexpr Color kLit = Color::white();
// An unlit image is only tinted clear; its object stays active.
constexpr Color kUnlit = Color::clear();

void show(const Ref<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}

void light(const Ref<Image>& img, bool on) {
  if (Image* i = img.get()) i->color = on ? kLit : kUnlit;
}

void click(Engine& e) {
  if (SoundManager* s = SoundManager::instance(e)) s->PlayUISound();
}

void interstitial(const char* placement) {
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt(placement);
}

}  // namespace

const Clip* SciFiGun::currentFireClip() {
  SciFiGun* g = instance.get();
  return g ? g->fireSound : nullptr;
}

// The instance is published before the sound hook is set, because the hook finds the gun through
// it. The first sound is stored before SelectGun runs, so a selection without a sound of its own
// keeps that one.
void SciFiGun::start() {
  instance.publish(*this);
  SoundManager::currentFireSound = &SciFiGun::currentFireClip;
  showCount();
  SoundManager* sm = SoundManager::instance(engine());
  if (sm && !sm->fire.empty()) fireSound = sm->fire[0];
  else engine().logError("SciFiGun: the sound manager has no sci-fi shot sounds");
  SelectGun();
}

void SciFiGun::SelectGun() {
  const int sel = SelectionManager::selectedNum;
  if (sel >= 0 && sel < static_cast<int>(GunObj.size())) show(GunObj[sel], true);
  else engine().logError("SciFiGun: no gun " + std::to_string(sel) + " to show");
  // Stored even when no such gun exists, so whoever indexes by bulletNum must check its range, as
  // the launcher does.
  bulletNum = sel;
  SoundManager* sm = SoundManager::instance(engine());
  if (sm && sel >= 0 && sel < static_cast<int>(sm->fire.size())) fireSound = sm->fire[sel];
  else engine().logError("SciFiGun: no shot sound " + std::to_string(sel) + "; the first one plays");
}

void SciFiGun::showCount() {
  if (RichText* t = text.get()) t->text = std::to_string(shellCount);
}

// Keeps the flags and the indicator images in step; setting a flag directly would leave its image
// stale. Callers pass exactly one true value.
void SciFiGun::setMode(bool single, bool automatic, bool shake) {
  light(singleImg, single);
  light(autoImg, automatic);
  light(shakeImg, shake);
  Single = single;
  Auto = automatic;
  Shake = shake;
}

void SciFiGun::OnFire() {
  // Outside 1 to 30 nothing is counted and no sound is asked for. At 1 the count becomes 0 and the
  // panel appears in the same call.
  if (shellCount < 1 || shellCount > kMagazine) return;
  --shellCount;
  showCount();
  if (SoundManager* s = SoundManager::instance(engine())) s->PlayFireSound();
  if (shellCount == 0) {
    show(finish, true);
    setMode(true, false, false);
  }
}

// The mode is left alone: a gun emptied in automatic fire comes back in single fire unless
// ToogleFunc has changed it since.
void SciFiGun::Reload() {
  shellCount = kMagazine;
  showCount();
  show(finish, false);
  interstitial("reload");
}

void SciFiGun::ToogleFunc(int32_t mode) {
  switch (mode) {
    case 3: setMode(false, false, true); break;
    case 2: setMode(false, true, false); break;
    case 1: setMode(true, false, false); break;
    // An unknown number keeps the current mode, but the click below still sounds.
    default: break;
  }
  click(engine());
}

void SciFiGun::BackgroundChange() {
  ++num;
  // A number past the end of the list keeps the current picture and logs one line.
  if (num >= 0 && num < static_cast<int>(backgroundSprite.size())) {
    if (Image* img = backgroundImg.get()) img->sprite = backgroundSprite[num];
  } else {
    engine().logError("SciFiGun: no background picture " + std::to_string(num));
  }
  if (num >= kBackgrounds - 1) num = 0;
  click(engine());
}

void SciFiGun::hideUI() {
  isUIActive = !isUIActive;
  // Every control is set to the one shared flag, not flipped by itself, so controls that had
  // drifted apart line up again.
  for (const Ref<Object>& o : UI) show(o, isUIActive);
  click(engine());
  if (AdCaller* pacing = AdCaller::instance.get()) pacing->ShowAd();
}

void SciFiGun::OnBackGamePlay() {
  engine().loadScene(scenes::ModeSelection);
  click(engine());
  // A shot's torch is put out by a timed routine on the launcher; this does not rely on that
  // routine outliving the screen.
  device(engine()).torch(false);
  interstitial("back");
}

}  // namespace pb
