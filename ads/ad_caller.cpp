#include "ads/ad_caller.h"

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"

namespace pb {

Ref<AdCaller> AdCaller::instance;
Ref<AdTest> AdTest::Instance;

const ClassInfo& AdCaller::info() {
  static const ClassInfo k = ClassBuilder<AdCaller>("AdCaller")
                                 .op<&AdCaller::ShowAd>("ShowAd")
                                 .field<&AdCaller::timeRemaining>("timeRemaining")
                                 .field<&AdCaller::timerIsRunning>("timerIsRunning")
                                 .field<&AdCaller::ReadyToDisplayAd>("ReadyToDisplayAd")
                                 .statics("instance", [] { return toValue(instance); })
                                 .reset([] { instance.reset(); });
  return k;
}

void AdCaller::start() {
  if (!instance.alive()) instance = Ref<AdCaller>(this);
}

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
  m->ShowInterstitial();
  timeRemaining = kInterval;
  timerIsRunning = true;
  ReadyToDisplayAd = false;
}

const ClassInfo& AdTest::info() {
  static const ClassInfo k = ClassBuilder<AdTest>("AdTest")
                                 .op<&AdTest::TestBannerShow>("TestBannerShow")
                                 .op<&AdTest::TestBannerHide>("TestBannerHide")
                                 .op<&AdTest::TestInterstitalShow>("TestInterstitalShow")
                                 .op<&AdTest::TestLovinReward>("TestLovinReward")
                                 .op<&AdTest::TestLovinInter>("TestLovinInter")
                                 .statics("Instance", [] { return toValue(Instance); })
                                 .reset([] { Instance.reset(); });
  return k;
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

const ClassInfo& LargeBannerPanel::info() {
  static const ClassInfo k = ClassBuilder<LargeBannerPanel>("LargeBannerPanel");
  return k;
}

void LargeBannerPanel::onEnable() {
  if (AdsManager* m = AdsManager::instance.get()) m->HideMaxBanner();
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowBanner();
}

void LargeBannerPanel::onDisable() {
  if (FallbackAds* f = FallbackAds::instance.get()) f->HideBanner();
  if (AdsManager* m = AdsManager::instance.get()) m->ShowMaxBanner();
}

}  // namespace pb
