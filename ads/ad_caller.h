// Interstitial pacing: passes a request on to the ad manager only when 15
// seconds of frame time have passed since the last request it passed on.
// Requests in between are dropped, not queued.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class AdCaller : public ComponentOf<AdCaller> {
 public:
  static const ClassInfo& info();
  static constexpr float kInterval = 15;
  static constexpr float kRoundingSlack = 0.001f;

  // Configured start values.
  float timeRemaining = 0;
  bool timerIsRunning = false;
  bool ReadyToDisplayAd = false;

  static Published<AdCaller> instance;

  void ShowAd();

 protected:
  void start() override;
  void update() override;
};

// The ad test panel: single ad operations by hand.
class AdTest : public ComponentOf<AdTest> {
 public:
  static const ClassInfo& info();
  static Published<AdTest> Instance;

  void TestBannerShow();
  void TestBannerHide();
  void TestInterstitalShow();
  void TestLovinReward();
  void TestLovinInter(bool Rewrard);

 protected:
  void awake() override { Instance.set(*this); }
};

// A panel that shows the fallback network's large banner: the top banner
// of the ad manager is hidden while it shows.
class LargeBannerPanel : public ComponentOf<LargeBannerPanel> {
 public:
  static const ClassInfo& info();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pb
