// The time bomb and the sci-fi grenade, one scene for both: the bomb counts
// down from a time set in steps of 3 seconds, the grenade explodes half a
// second after a tap; the explosion is followed by a cracked screen and an
// interstitial, and a reload puts the bomb or grenade back.
//
// Sci-fi grenades get their own explosion: when the scene starts in grenade
// mode, scifiMode is set and num is the chosen grenade, so the explosion
// shows _ExplosionScifi[num]; in bomb mode scifiMode is cleared and the
// explosion shows _Explosion.
//
// A blast rumbles the phone once (kBlastRumbleMs) unless vibration is off in
// the settings ("HapticCheck" 1); its white flash follows the screen-flash
// switch (FlashFade), and it shakes the screen under the same switch (and
// never under reduced motion). The reload control shows only once there is
// something to put back: from the cracked screen until the reload.
//
// The grenade shows its hint (pinHint) until the first tap of the visit;
// the bomb's time blinks through its last three seconds (the countdown's
// sound goes on as before).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/widgets.h"

namespace pb {

class GamePlay : public ComponentOf<GamePlay> {
 public:
  static const ClassInfo& info();

  // Configured. The explosions are the objects shown for the blast; their
  // particle systems play when they are shown.
  Ref<Object> _Explosion;
  std::vector<Ref<Object>> _ExplosionScifi;
  Ref<Object> _Grenade;
  Ref<Object> _Bomb;
  Ref<Object> _Header;
  Ref<Object> _incr;
  Ref<Object> _decr;
  Ref<Object> _PlayIcon;
  Ref<Object> timeBombPanel;
  std::vector<Ref<Object>> _timeText;
  std::vector<const Sprite*> _GrenadeSprite;
  std::vector<const Sprite*> _bombSprite;
  Ref<Object> loadingPanel;
  Ref<Image> bombImg;
  Ref<Image> crackScreen;
  Ref<Text> timeText;
  Ref<Text> timeText1;
  Ref<Object> reloadButton;
  Ref<Object> pinHint;  // "Tap to pull the pin", over the grenade

  int32_t countValue = 0;
  bool grenadeMode = false;
  bool bombMode = false;
  static bool scifiMode;
  static int32_t num;

  static constexpr int kStep = 3;
  static constexpr int kMax = 15;
  static constexpr int kBlastRumbleMs = 600;
  static constexpr int kUrgentSeconds = 3;   // the time blinks from here on
  static constexpr double kBlinkHalf = 0.2;  // seconds shown, then hidden
  static constexpr float kBlastShake = 0.22f;

  void Increment();
  void Decrement();
  void DoExplode();
  void OnClickScreen();
  void Reload();
  void BackClick();

  // Only the blast of the chosen bomb or grenade, and what it leaves
  // (platform/render/scene_art.h).
  void art(SceneArt& a) const;

 protected:
  void start() override;

 private:
  void CheckMode();
  void DisplayText();
  void showFaceTime();  // the count on the bomb model's own label, as "00:N"
  void HideUI();
  void ShowUI();
  Routine TimeOut();
  Routine WaitForExplosion();
  Routine Blink();
  void showTime(bool on);
  Object* explosion();
  void playTween(const Ref<Object>& o, bool play);
};

}  // namespace pb
