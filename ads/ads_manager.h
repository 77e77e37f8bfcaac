// The single owner of advertising for the whole run: starts the mediated ad
// service, shows the two banners, keeps one interstitial and one rewarded
// video loaded, shows them on request with the fallback network behind
// them, hands rewarded results to their callers and reports every paid
// impression to analytics. Reached through AdsManager::instance.
#pragma once
#include <functional>
#include <string>

#include "platform/adsdk/ads.h"
#include "platform/engine/class_info.h"

namespace pb {

class AdsManager : public ComponentOf<AdsManager> {
 public:
  static const ClassInfo& info();

  // Configured. The SDK key is a setting (never a literal in the code) and
  // is never logged.
  std::string maxSdkKey;
  Color myBannerBgColor{0, 0, 0, 0};
  std::string BannerAdUnitId_Android1;
  std::string BannerAdUnitId_Android2;
  std::string InterstitialAdUnitId_Android;
  std::string RewardedAdUnitId_Android;
  // At most one interstitial per this many seconds of real time, whoever
  // asks; 0: no cap of our own (the pacing of the callers alone).
  float interstitialCapSeconds = 0;

  // The pending rewarded-video callback; empty when no result is awaited.
  std::function<void(bool)> Callback;
  bool isMaxInitialized = false;

  static Published<AdsManager> instance;
  static std::string BannerAdUnitId1, BannerAdUnitId2, InterstitialAdUnitId, RewardedAdUnitId;

  void ShowInterstitial();
  // The same, naming the moment it is asked for ("back", "blast", ...): a
  // network that tells moments apart is given it as the placement.
  void ShowInterstitialAt(const std::string& placement);
  // callback: called at most once per request, with true only after an
  // earned reward. Ignored (never called) before the service is initialised.
  void ShowRewardedAd(std::function<void(bool)> callback);
  bool IsVideoLoaded() const;
  void ShowMaxBanner();
  void HideMaxBanner();
  void InitializeBannerAds();
  void InitializeInterstitialAds();

 protected:
  void awake() override;

 private:
  void LoadAds();
  void onInitialized();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void OnAdRevenuePaidEvent(const std::string& unit, const AdInfo& info);
  // Takes the pending callback and calls it once.
  void resolve(bool earned);
  template <class... A>
  void on(Signal<A...>& signal, void (AdsManager::*handler)(A...));

  void onInterstitialLoaded(const std::string&, const AdInfo&);
  void onInterstitialHidden(const std::string&, const AdInfo&);
  void onRewardedLoaded(const std::string&, const AdInfo&);
  void onRewardedLoadFailed(const std::string&, const ErrorInfo&);
  void onRewardedDisplayFailed(const std::string&, const ErrorInfo&, const AdInfo&);
  void onRewardedReceivedReward(const std::string&, const Reward&, const AdInfo&);
  void onRewardedHidden(const std::string&, const AdInfo&);

  bool capped();

  double lastInterstitialAt_ = -1;
  bool bannersRegistered_ = false, interstitialRegistered_ = false, rewardedRegistered_ = false;
};

}  // namespace pb
