/*
 * Ties the app's foreground signal to the ad service, with a static flag that other ad code sets
 * before it opens a full-screen ad.
 */
#include "ads/app_open_ad_manager.h"

#include "platform/adsdk/ads.h"
#include "platform/device/lifecycle.h"
#include "platform/engine/bind.h"

namespace pb {

bool AppOpenAdManager::isInterstialAdPresent = false;

PB_CLASS(AppOpenAdManager) { return b.PB_OPS(OnForeground).PB_STATICS(isInterstialAdPresent); }

void AppOpenAdManager::awake() {
  lifecycle(engine()).onForeground.connect(bind(*this, &AppOpenAdManager::OnForeground));
}

void AppOpenAdManager::OnForeground() {
  if (isInterstialAdPresent) {
    // One set flag absorbs one return; the next return shows an ad unless the flag was set again.
    isInterstialAdPresent = false;
    return;
  }
  ads(engine()).showAppOpen();
}

}  // namespace pb
