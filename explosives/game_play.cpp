/*
 * Runs the bomb or grenade scene from setup to reload. start() picks the mode from the shell's
 * selection; after that the bomb goes through DoExplode, TimeOut and WaitForExplosion, while the
 * grenade goes from OnClickScreen straight to WaitForExplosion, so both share one blast sequence.
 * countValue is both the time being set and the running countdown, and the labels are redrawn from
 * it. Routines are started and stopped by name, so a name passed to stopRoutine must match the one
 * it was started with.
 */
#include "explosives/game_play.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/device/device.h"
#include "platform/fx/screen_shake.h"
#include "platform/prefs/prefs.h"
#include "platform/render/scene_art.h"
#include "platform/tween/tween_animation.h"
#include "shell/effect_switches.h"
#include "shell/pref_keys.h"
#include "shell/scene_names.h"
#include "shell/selection_manager.h"

namespace pb {

// Static, so both outlive the scene's object. CheckMode sets scifiMode on each start but num only
// for a grenade; explosion() and art() read num only when scifiMode is set.
bool GamePlay::scifiMode = false;
int32_t GamePlay::num = 0;

PB_CLASS(GamePlay) {
  return b.PB_OPS(Increment, Decrement, DoExplode, OnClickScreen, Reload, BackClick)
      .PB_FIELDS(countValue, grenadeMode, bombMode, _Explosion, _ExplosionScifi, _Grenade, _Bomb, _Header, _incr, _decr,
                 _PlayIcon, timeBombPanel, _timeText, bombImg, crackScreen, timeText, timeText1, reloadButton, pinHint)
      .PB_STATICS(scifiMode, num);
}

namespace {
void show(const Ref<Object>& o, bool on) {
  if (Object* p = o.get()) p->setActive(on);
}
void showOf(Component* c, bool on) {
  if (c) c->object().setActive(on);
}
SoundManager* sound(Engine& e) { return SoundManager::instance(e); }
}  // namespace

void GamePlay::start() {
  show(reloadButton, false);
  CheckMode();
  countValue = kStep;
  DisplayText();
}

// The mode is set even when the selection has no picture: the bad index is logged and the picture
// keeps what the scene gave it.
void GamePlay::CheckMode() {
  int sel = SelectionManager::selectedNum;
  if (SelectionManager::_ModeName == "SciFi") {
    grenadeMode = true;
    scifiMode = true;
    num = sel;
    show(_Grenade, true);
    show(pinHint, true);
    if (sel < 0 || sel >= static_cast<int>(_GrenadeSprite.size())) {
      engine().logError("GamePlay: no grenade picture " + std::to_string(sel));
      return;
    }
    if (Object* g = _Grenade.get())
      if (Image* img = g->getComponent<Image>()) {
        img->sprite = _GrenadeSprite[sel];
        img->setNativeSize();
      }
    return;
  }
  bombMode = true;
  scifiMode = false;
  show(timeBombPanel, true);
  // One index picks both the picture and the label, so it must fit both lists.
  if (sel < 0 || sel >= static_cast<int>(_bombSprite.size()) || sel >= static_cast<int>(_timeText.size())) {
    engine().logError("GamePlay: no bomb picture or time label " + std::to_string(sel));
    return;
  }
  if (Image* img = bombImg.get()) img->sprite = _bombSprite[sel];
  for (auto& t : _timeText) show(t, false);
  show(_timeText[sel], true);
  // showFaceTime() writes to this label from now on.
  if (Object* t = _timeText[sel].get()) timeText1 = Ref<Text>(t->getComponentInChildren<Text>());
  if (Image* img = bombImg.get()) img->setNativeSize();
}

void GamePlay::DisplayText() {
  if (Text* t = timeText.get()) t->text = std::to_string(countValue);
}

void GamePlay::showFaceTime() {
  if (Text* t = timeText1.get()) t->text = "00:" + std::to_string(countValue);
}

void GamePlay::Increment() {
  // The limit is checked before the step: 12 becomes 15, and 15 stays.
  if (countValue <= kMax - kStep) countValue += kStep;
  DisplayText();
  show(_Header, false);
  if (SoundManager* s = sound(engine())) s->PlayCountSound();
}

void GamePlay::Decrement() {
  // 3 becomes 0 and stays there; with 0 the countdown loop is skipped and the blast follows after
  // its own half second.
  if (countValue >= kStep) countValue -= kStep;
  DisplayText();
  show(_Header, false);
  if (SoundManager* s = sound(engine())) s->PlayCountSound();
}

void GamePlay::playTween(const Ref<Object>& o, bool play) {
  Object* p = o.get();
  TweenAnimation* a = p ? p->getComponent<TweenAnimation>() : nullptr;
  if (!a) return;
  if (play) a->play();
  else a->pause();
}

void GamePlay::DoExplode() {
  playTween(_Bomb, true);
  if (Text* t = timeText.get()) playTween(Ref<Object>(&t->object()), true);
  HideUI();
  startRoutine("TimeOut", TimeOut());
  if (SoundManager* s = sound(engine())) s->PlayTimerCountDownSound();
}

void GamePlay::HideUI() {
  for (auto* o : {&_incr, &_decr, &_Header, &_PlayIcon}) show(*o, false);
}

void GamePlay::ShowUI() {
  for (auto* o : {&_incr, &_decr, &_Header, &_PlayIcon}) show(*o, true);
}

Routine GamePlay::TimeOut() {
  while (countValue > 0) {
    // The test comes before the decrement, so blinking starts while 3 is still displayed. From 3,
    // the labels turn to 2, 1 and 0 after one, two and three seconds, and the blast sequence then
    // adds its half second.
    if (countValue == kUrgentSeconds) startRoutine("Blink", Blink());
    --countValue;
    co_await wait(1.0);
    DisplayText();
    showFaceTime();
  }
  startRoutine("WaitForExplosion", WaitForExplosion());
}

// The time's labels on and off until the blast stops it.
Routine GamePlay::Blink() {
  // Never ends by itself and begins with the dimmed state; WaitForExplosion stops it by name.
  for (bool on = false;; on = !on) {
    showTime(on);
    co_await wait(kBlinkHalf);
  }
}

void GamePlay::showTime(bool on) {
  for (Text* t : {timeText.get(), timeText1.get()})
    if (t) t->color.a = on ? 1.0f : 0.15f;
}

void GamePlay::OnClickScreen() {
  show(pinHint, false);
  startRoutine("WaitForExplosion", WaitForExplosion());
  if (SoundManager* s = sound(engine())) s->PlayPinPullOutSound();
}

Object* GamePlay::explosion() {
  if (!scifiMode) return _Explosion.get();
  if (num >= 0 && num < static_cast<int>(_ExplosionScifi.size())) return _ExplosionScifi[num].get();
  engine().logError("GamePlay: no sci-fi explosion " + std::to_string(num) + "; the standard one is shown");
  return _Explosion.get();
}

Routine GamePlay::WaitForExplosion() {
  co_await wait(0.5);
  if (SoundManager* s = sound(engine())) {
    s->StopTimerCountDownSound();
    s->PlayExplosionSound();
  }
  // Resolved once, so the object hidden a second later is the one shown here, even if the static
  // num has changed.
  Ref<Object> blast(explosion());
  show(blast, true);
  stopRoutine("Blink");
  // The blink may have been stopped while dimmed, so full opacity is restored for the next round.
  showTime(true);
  if (shakeAllowed(engine())) screenShake(engine()).kick(kBlastShake, 0.8f);
  if (prefs(engine()).getInt(keys::HapticCheck) == 0) device(engine()).rumble(kBlastRumbleMs);
  show(_Grenade, false);
  show(_Bomb, false);
  showOf(timeText.get(), false);
  co_await wait(1.0);
  showOf(crackScreen.get(), true);
  show(reloadButton, true);
  show(blast, false);
  if (SoundManager* s = sound(engine())) s->PlayCrackSound();
  co_await wait(1.0);
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("blast");
}

void GamePlay::Reload() {
  if (grenadeMode) {
    show(_Grenade, true);
  } else {
    playTween(_Bomb, false);
    if (Text* t = timeText.get()) playTween(Ref<Object>(&t->object()), false);
    show(_Bomb, true);
    showOf(timeText.get(), true);
    // The time restarts at 3, not at the time last set.
    countValue = kStep;
    DisplayText();
    showFaceTime();  // the bomb's own label too, not the 00:0 it counted down to
    ShowUI();
  }
  showOf(crackScreen.get(), false);
  show(reloadButton, false);
  if (SoundManager* s = sound(engine())) s->PlayUISound();
}

void GamePlay::BackClick() {
  engine().loadScene(scenes::ModeSelection);
  if (SoundManager* s = sound(engine())) s->PlayUISound();
  if (AdsManager* a = AdsManager::instance.get()) a->ShowInterstitialAt("back");
}

// Repeats the choice of explosion() without its log line; the two must agree, or the blast that is
// shown would be among those left out.
void GamePlay::art(SceneArt& a) const {
  const bool chosen = scifiMode && num >= 0 && num < static_cast<int>(_ExplosionScifi.size());
  const Object* shown = chosen ? _ExplosionScifi[num].get() : _Explosion.get();
  if (_Explosion.get() != shown) a.leaveOut(_Explosion.get());
  for (const Ref<Object>& e : _ExplosionScifi)
    if (e.get() != shown) a.leaveOut(e.get());
  // What the blast leaves: the cracked screen and the reload control.
  if (const Image* crack = crackScreen.get()) a.shows(&crack->object());
  a.shows(reloadButton.get());
}

}  // namespace pb
