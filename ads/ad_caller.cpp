#include "ads/ad_caller.h"

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"

namespace pb {

Published<AdCaller> AdCaller::instance;
Published<AdTest> AdTest::Instance;

PB_CLASS(AdCaller) {
  return b.PB_OPS(ShowAd).PB_FIELDS(timeRemaining, timerIsRunning, ReadyToDisplayAd).PB_STATICS(instance);
}

void AdCaller::start() { instance.publish(*this); }

void AdCaller::update() {
  if (!timerIsRunning) return;
  // The frame that reaches zero only subtracts; the next one sets the flags.
  // Within a millisecond of zero counts as run out: frame times summed in
  // floats would otherwise leave a crumb that costs a whole extra frame.
  if (timeRemaining > kRoundingSlack) {
    timeRemaining -= engine().deltaTime();
  } else {
    timerIsRunning = false;
    ReadyToDisplayAd = true;
  }
}

void AdCaller::ShowAd() {
  if (!ReadyToDisplayAd) return;
  AppOpenAdManager::isInterstialAdPresent = true;
  AdsManager* m = AdsManager::instance.get();
  if (!m) return;
  m->ShowInterstitialAt("controls");
  timeRemaining = kInterval;
  timerIsRunning = true;
  ReadyToDisplayAd = false;
}

PB_CLASS(AdTest) {
  return b.PB_OPS(TestBannerShow, TestBannerHide, TestInterstitalShow, TestLovinReward, TestLovinInter)
      .PB_STATICS(Instance);
}

void AdTest::TestBannerShow() {
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowBanner();
}
void AdTest::TestBannerHide() {
  if (FallbackAds* f = FallbackAds::instance.get()) f->HideBanner();
}
void AdTest::TestInterstitalShow() {
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowInterstitial();
}
void AdTest::TestLovinReward() {
  if (AdsManager* m = AdsManager::instance.get()) m->ShowInterstitial();
}
void AdTest::TestLovinInter(bool) {}

PB_CLASS(LargeBannerPanel) { return b; }

void LargeBannerPanel::onEnable() {
  if (AdsManager* m = AdsManager::instance.get()) m->HideMaxBanner();
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowBanner();
}

void LargeBannerPanel::onDisable() {
  if (FallbackAds* f = FallbackAds::instance.get()) f->HideBanner();
  if (AdsManager* m = AdsManager::instance.get()) m->ShowMaxBanner();
}

}  // namespace pb
