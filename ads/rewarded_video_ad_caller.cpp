/*
 * Ties an overlay to its saved unlock: start either restores the opened state or disables the
 * button underneath. WatchRewardedVideo asks the ad manager for a video, whose result comes back
 * to onResult. An earned reward goes through VideoWatches to unlock; otherwise the overlay
 * registers itself in callBackAdmob and turns to the fallback network, whose reward arrives as the
 * VideoWatches message.
 */
#include "ads/rewarded_video_ad_caller.h"

#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"
#include "ads/toast.h"
#include "platform/device/device.h"
#include "platform/engine/bind.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/access.h"
#include "platform/ui/widgets.h"

namespace pb {

Ref<Object> RewardedVideoAdCaller::callBackAdmob;
Published<RewardedVideoAdCaller> RewardedVideoAdCaller::instance;

PB_CLASS(RewardedVideoAdCaller) {
  return b.PB_OPS(WatchRewardedVideo, VideoWatches).PB_STATICS(callBackAdmob, instance);
}

namespace {
Button* parentButton(Object& o) {
  Object* p = o.parent();
  return p ? p->getComponent<Button>() : nullptr;
}
}  // namespace

void RewardedVideoAdCaller::start() {
  if (prefs(engine()).getInt(object().name()) != 0) {
    // Restoring calls unlock directly, without the announcement that VideoWatches makes.
    unlock();
  } else {
    if (Button* b = parentButton(object())) b->interactable = false;
    if (Object* label = coveredLabel.get()) label->setActive(false);
  }
  instance.set(*this);
}

void RewardedVideoAdCaller::VideoWatches() {
  if (unlock()) announcements(engine()).say(object().name() + " unlocked");
}

bool RewardedVideoAdCaller::unlock() {
  Button* b = parentButton(object());
  // Checked before anything changes, so a failed unlock neither hides the overlay nor stores the
  // choice.
  if (!b) {
    engine().logError("unlock overlay " + object().name() + " has no button on its parent; it stays locked");
    return false;
  }
  b->interactable = true;
  object().setActive(false);
  if (Object* label = coveredLabel.get()) label->setActive(true);
  prefs(engine()).setChoice(object().name(), 1);
  return true;
}

void RewardedVideoAdCaller::WatchRewardedVideo() {
  Device& d = device(engine());
  if (d.networkReachable()) {
    AppOpenAdManager::isInterstialAdPresent = true;
    if (AdsManager* m = AdsManager::instance.get())
      m->ShowRewardedAd(bind(*this, &RewardedVideoAdCaller::onResult));  // a gone overlay receives nothing
    return;
  }
  if (d.platform() == PlatformKind::Phone) Toast::show(engine(), "Sorry,No Internet Connection");
}

void RewardedVideoAdCaller::onResult(bool earned) {
  if (earned) {
    VideoWatches();
    return;
  }
  // Registered before the fallback video is requested, so that its reward message finds this
  // overlay.
  callBackAdmob = Ref<Object>(&object());
  if (FallbackAds* f = FallbackAds::instance.get()) f->ShowRewardedVideo();
}

}  // namespace pb
