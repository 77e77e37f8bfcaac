#include "ads/app_open_ad_manager.h"

#include "platform/adsdk/ads.h"
#include "platform/device/lifecycle.h"

namespace pb {

bool AppOpenAdManager::isInterstialAdPresent = false;

const ClassInfo& AppOpenAdManager::info() {
  static const ClassInfo k = ClassBuilder<AppOpenAdManager>("AppOpenAdManager")
                                 .op<&AppOpenAdManager::OnForeground>("OnForeground")
                                 .statics("isInterstialAdPresent", [] { return Value(isInterstialAdPresent); })
                                 .reset([] { isInterstialAdPresent = false; });
  return k;
}

void AppOpenAdManager::awake() {
  lifecycle(engine()).onForeground.connect([self = Ref<AppOpenAdManager>(this)] {
    if (AppOpenAdManager* m = self.get()) m->OnForeground();
  });
}

void AppOpenAdManager::OnForeground() {
  if (isInterstialAdPresent) {
    isInterstialAdPresent = false;
    return;
  }
  ads(engine()).showAppOpen();
}

}  // namespace pb
