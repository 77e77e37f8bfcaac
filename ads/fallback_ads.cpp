#include "ads/fallback_ads.h"

#include "ads/rewarded_video_ad_caller.h"
#include "platform/adsdk/ads.h"

namespace pb {

Ref<FallbackAds> FallbackAds::instance;

const ClassInfo& FallbackAds::info() {
  static const ClassInfo k = ClassBuilder<FallbackAds>("FallbackAds")
                                 .op<&FallbackAds::ShowInterstitial>("ShowInterstitial")
                                 .op<&FallbackAds::ShowRewardedVideo>("ShowRewardedVideo")
                                 .op<&FallbackAds::ShowBanner>("ShowBanner")
                                 .op<&FallbackAds::HideBanner>("HideBanner")
                                 .statics("instance", [] { return toValue(instance); })
                                 .reset([] { instance.reset(); });
  return k;
}

void FallbackAds::awake() {
  if (instance.alive() && !instance.is(this)) return;
  instance = Ref<FallbackAds>(this);
  ads(engine()).events.fallbackReward.connect([self = Ref<FallbackAds>(this)] {
    if (!self.alive()) return;
    if (Object* receiver = RewardedVideoAdCaller::callBackAdmob.get()) receiver->sendMessage("VideoWatches");
  });
}

void FallbackAds::ShowInterstitial() { ads(engine()).showFallbackInterstitial(); }
void FallbackAds::ShowRewardedVideo() { ads(engine()).showFallbackRewardedVideo(); }
void FallbackAds::ShowBanner() { ads(engine()).showFallbackBanner(); }
void FallbackAds::HideBanner() { ads(engine()).hideFallbackBanner(); }

}  // namespace pb
