// The wrapper of the fallback ad network: its interstitial, rewarded video
// and banner on its single instance. When its rewarded video earns a reward
// it sends the message VideoWatches to the registered rewarded-video
// receiver (RewardedVideoAdCaller::callBackAdmob).
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class FallbackAds : public ComponentOf<FallbackAds> {
 public:
  static const ClassInfo& info();
  static Published<FallbackAds> instance;

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void HideBanner();

 protected:
  void awake() override;
};

}  // namespace pb
