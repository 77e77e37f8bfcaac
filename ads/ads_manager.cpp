/*
 * Brings the ad service up and keeps it supplied by reacting to its events. awake schedules
 * LoadAds, which copies the configured unit ids into the statics and starts the service;
 * onInitialized then sets isMaxInitialized, on which the interstitial and rewarded paths depend,
 * and prepares each format in turn. An interstitial is loaded again after it is dismissed, or when
 * a request finds none ready and goes to the fallback network. A rewarded request waits in
 * Callback until the first of reward, failed display or hiding takes it out through resolve.
 */
#include "ads/ads_manager.h"

#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"
#include "ads/rewarded_video_ad_caller.h"
#include "platform/engine/bind.h"

namespace pb {

Published<AdsManager> AdsManager::instance;
std::string AdsManager::BannerAdUnitId1, AdsManager::BannerAdUnitId2, AdsManager::InterstitialAdUnitId,
    AdsManager::RewardedAdUnitId;

PB_CLASS(AdsManager) {
  return b.PB_OPS(ShowInterstitial, ShowMaxBanner, HideMaxBanner, InitializeBannerAds, InitializeInterstitialAds)
      .PB_FIELDS(isMaxInitialized, BannerAdUnitId_Android1, BannerAdUnitId_Android2, InterstitialAdUnitId_Android,
                 RewardedAdUnitId_Android)
      .PB_STATICS(instance, BannerAdUnitId1, BannerAdUnitId2, InterstitialAdUnitId, RewardedAdUnitId)
      .field("IsVideoLoaded", [](const Component& c) { return Value(static_cast<const Self&>(c).IsVideoLoaded()); })
      .field("Callback",
             [](const Component& c) { return Value(static_cast<bool>(static_cast<const Self&>(c).Callback)); });
}

template <class... A>
void AdsManager::on(Signal<A...>& signal, void (AdsManager::*handler)(A...)) {
  signal.connect(bind(*this, handler));  // once the manager is gone, an event reaches nothing
}

void AdsManager::awake() {
  // Only a manager for which keepFirst returns true goes on to start the service, so a duplicate
  // does not initialise it again.
  if (!instance.keepFirst(*this)) return;
  invoke(0.01, [this] { LoadAds(); });
}

void AdsManager::LoadAds() {
  engine().log("start loading ads=>");
  BannerAdUnitId1 = BannerAdUnitId_Android1;
  BannerAdUnitId2 = BannerAdUnitId_Android2;
  InterstitialAdUnitId = InterstitialAdUnitId_Android;
  RewardedAdUnitId = RewardedAdUnitId_Android;
  Ads& a = ads(engine());
  // Connected before initialize, so the event is caught however early it arrives.
  a.events.initialized.connect(bind(*this, &AdsManager::onInitialized));
  a.setSdkKey(maxSdkKey);
  a.setUserId("");
  a.initialize();
}

void AdsManager::onInitialized() {
  engine().log("MAX SDK Initialized");
  // Set first, because InitializeInterstitialAds and InitializeRewardedAds return at once while it
  // is false. ShowMaxBanner has to follow InitializeBannerAds, which creates the banners it shows.
  isMaxInitialized = true;
  InitializeBannerAds();
  InitializeInterstitialAds();
  ShowMaxBanner();
  InitializeRewardedAds();
}

void AdsManager::InitializeBannerAds() {
  Ads& a = ads(engine());
  for (const std::string* unit : {&BannerAdUnitId1, &BannerAdUnitId2})
    a.setBannerExtraParameter(*unit, "adaptive_banner", "false");
  a.createBanner(BannerAdUnitId1, BannerPosition::TopCenter);
  a.createBanner(BannerAdUnitId2, BannerPosition::BottomCenter);
  a.setBannerBackgroundColor(BannerAdUnitId1, myBannerBgColor);
  a.setBannerBackgroundColor(BannerAdUnitId2, myBannerBgColor);
  // This method can be called again from outside, so the flag keeps the paid handler to one
  // connection; a second one could report the same impression twice.
  if (bannersRegistered_) return;
  bannersRegistered_ = true;
  // loaded, load failed, clicked, revenue paid, expanded, collapsed: only the
  // paid impression does something.
  on(a.events.bannerRevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
}

void AdsManager::ShowMaxBanner() {
  Ads& a = ads(engine());
  a.showBanner(BannerAdUnitId1);
  a.showBanner(BannerAdUnitId2);
  a.setBannerWidth(BannerAdUnitId1, 320);
  a.setBannerWidth(BannerAdUnitId2, 320);
}

void AdsManager::HideMaxBanner() { ads(engine()).hideBanner(BannerAdUnitId1); }

void AdsManager::InitializeInterstitialAds() {
  if (!isMaxInitialized) return;
  if (!interstitialRegistered_) {
    interstitialRegistered_ = true;
    Ads& a = ads(engine());
    on(a.events.interstitialLoaded, &AdsManager::onInterstitialLoaded);
    on(a.events.interstitialHidden, &AdsManager::onInterstitialHidden);
    on(a.events.interstitialRevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
  }
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  if (!isMaxInitialized) return;
  engine().log("Interstitial loading start=>");
  ads(engine()).loadInterstitial(InterstitialAdUnitId);
}

void AdsManager::onInterstitialLoaded(const std::string&, const AdInfo&) { engine().log("Interstitial ad loaded"); }

void AdsManager::onInterstitialHidden(const std::string&, const AdInfo&) {
  engine().log("Interstitial ad is dismissed=>");
  // Loads the next ad half a second after the dismissal, so that a later request can find one
  // ready.
  invoke(0.5, [this] { LoadInterstitial(); });
}

void AdsManager::ShowInterstitial() { ShowInterstitialAt({}); }

// Tests the cap and, when the request passes, also records its time, so it must be called once per
// request. With a cap of 30, a request at 100 s passes, one at 120 s is refused and leaves the
// stored time at 100, and one at 130 s passes because 30 < 30 is false. A negative stored time
// means that no request has been recorded yet.
bool AdsManager::capped() {
  if (!(interstitialCapSeconds > 0)) return false;
  double now = engine().unscaledTime();
  if (lastInterstitialAt_ >= 0 && now - lastInterstitialAt_ < interstitialCapSeconds) {
    engine().log("Interstitial skipped: the frequency cap");
    return true;
  }
  lastInterstitialAt_ = now;
  return false;
}

void AdsManager::ShowInterstitialAt(const std::string& placement) {
  if (capped()) return;
  // Raised before either network is asked to show its ad, so that coming back from that ad does
  // not open an app-open ad as well.
  AppOpenAdManager::isInterstialAdPresent = true;
  Ads& a = ads(engine());
  if (isMaxInitialized && a.isInterstitialReady(InterstitialAdUnitId)) {
    engine().log("Showing interstitial");
    a.showInterstitial(InterstitialAdUnitId, placement);
    return;
  }
  engine().log("Show Admob");
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowInterstitial();
  if (isMaxInitialized) LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  if (!isMaxInitialized) return;
  if (!rewardedRegistered_) {
    rewardedRegistered_ = true;
    Ads& a = ads(engine());
    on(a.events.rewardedLoaded, &AdsManager::onRewardedLoaded);
    on(a.events.rewardedLoadFailed, &AdsManager::onRewardedLoadFailed);
    on(a.events.rewardedRevenuePaid, &AdsManager::OnAdRevenuePaidEvent);
    on(a.events.rewardedHidden, &AdsManager::onRewardedHidden);
    on(a.events.rewardedDisplayFailed, &AdsManager::onRewardedDisplayFailed);
    on(a.events.rewardedReceivedReward, &AdsManager::onRewardedReceivedReward);
  }
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
  engine().log("Rewarded loading start=>");
  ads(engine()).loadRewarded(RewardedAdUnitId);
}

void AdsManager::resolve(bool earned) {
  // Cleared before the call: a callback that asks for a new video from
  // inside keeps its new request, and a late duplicate event finds nothing.
  std::function<void(bool)> cb = std::move(Callback);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  Callback = nullptr;
  if (cb) cb(earned);
}

// The callback is stored before the show call, so an event raised during that call already finds
// it. A request made while another is pending replaces the earlier callback, which is then never
// called. With no video ready, the callback gets false before this method returns.
void AdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  if (!isMaxInitialized) return;
  Callback = std::move(callback);
  Ads& a = ads(engine());
  if (a.isRewardedReady(RewardedAdUnitId)) {
    a.showRewarded(RewardedAdUnitId);
    return;
  }
  resolve(false);
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowRewardedVideo();
  LoadRewardedAd();
}

bool AdsManager::IsVideoLoaded() const { return isMaxInitialized && ads(engine()).isRewardedReady(RewardedAdUnitId); }

void AdsManager::onRewardedLoaded(const std::string&, const AdInfo&) { engine().log("RewardedAd Loaded event"); }

void AdsManager::onRewardedLoadFailed(const std::string&, const ErrorInfo& e) {
  engine().log("Rewarded Failed ToReceive with error code" + e.text());
}

void AdsManager::onRewardedDisplayFailed(const std::string&, const ErrorInfo& e, const AdInfo&) {
  engine().log("RewardedAd FailedToShow with error code" + e.text());
  resolve(false);
}

void AdsManager::onRewardedReceivedReward(const std::string&, const Reward&, const AdInfo&) {
  engine().log("Video event for EarnedReward=>");
  // Taking the callback here leaves Callback empty, so the resolve(false) of a later hidden event
  // does nothing.
  resolve(true);
  if (Object* receiver = RewardedVideoAdCaller::callBackAdmob.get()) receiver->sendMessage("VideoWatches");
}

void AdsManager::onRewardedHidden(const std::string&, const AdInfo&) {
  engine().log("RewardedAd hidden event received");
  resolve(false);
  LoadRewardedAd();
}

// Shared by banners, interstitials and rewarded videos; ad_format tells them apart in the report.
void AdsManager::OnAdRevenuePaidEvent(const std::string&, const AdInfo& info) {
  logAnalyticsEvent(
      engine(), "ad_impression",
      {AnalyticsParam::str("ad_platform", "AppLovin"), AnalyticsParam::str("ad_source", info.networkName),
       AnalyticsParam::str("ad_unit_name", info.adUnitIdentifier), AnalyticsParam::str("ad_format", info.adFormat),
       AnalyticsParam::num("value", info.revenue), AnalyticsParam::str("currency", "USD")});
}

}  // namespace pb
