/*
 * Forwards show and hide requests to the ad service's fallback calls and relays its reward event
 * as a message, keeping no ad state of its own.
 */
#include "ads/fallback_ads.h"

#include "ads/rewarded_video_ad_caller.h"
#include "platform/adsdk/ads.h"

namespace pb {

Published<FallbackAds> FallbackAds::instance;

PB_CLASS(FallbackAds) {
  return b.PB_OPS(ShowInterstitial, ShowRewardedVideo, ShowBanner, HideBanner).PB_STATICS(instance);
}

void FallbackAds::awake() {
  if (!instance.claim(*this)) return;
  // Captures a Ref rather than a bare this, because the connection may outlast the component; the
  // alive check then drops the event.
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
