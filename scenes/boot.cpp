// The objects that live for the whole run, created by the first scene.
#include "ads/ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/fallback_ads.h"
#include "ads/toast.h"
#include "audio/sound_manager.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "scenes/app.h"
#include "scenes/ui_kit.h"

namespace pb {

namespace {
// Makes a child object named after the channel, with a looping source of its own. The object name
// and the clip name are separate arguments because they can differ: TeaserSound plays the clip
// "taser". The caller gets a handle, which goes empty if the source is destroyed.
Ref<AudioSource> channel(Object& parent, const char* name, std::string_view clipName) {
  Object& o = parent.createChild(name);
  auto& src = o.addComponent<AudioSource>();
  src.role = AudioSource::Role::Channel;
  src.channel = name;
  src.clip = kit::clip(parent.engine(), clipName);
  src.loop = true;
  return Ref<AudioSource>(&src);
}
}  // namespace

void addAppServices(Scene& s) {
  Engine& e = s.engine();
  Object& o = s.createObject("SoundManager");
  auto& own = o.addComponent<AudioSource>();
  own.role = AudioSource::Role::SoundManager;
  auto& sm = o.addComponent<SoundManager>();
  sm.click = kit::clip(e, "click");
  sm.select = kit::clip(e, "select");
  sm.explosion = kit::clip(e, "explosion");
  sm.count = kit::clip(e, "count");
  sm.pin = kit::clip(e, "pin");
  sm.crack = kit::clip(e, "crack");
  for (const char* f : {"scifi_0", "scifi_1", "scifi_2", "scifi_3"}) sm.fire.push_back(kit::clip(e, f));
  for (const char* f : {"shake_0", "shake_1", "shake_2", "shake_3", "shake_4"}) sm.shake.push_back(kit::clip(e, f));
  sm.laser = kit::clip(e, "laser");
  sm.appear = kit::clip(e, "appear");
  sm.laserStop = kit::clip(e, "laserStop");
  sm.trimer = kit::clip(e, "trimer");
  sm.timerCountDown = channel(o, "timerCountDown", "timerCountDown");
  sm.laserIdle = channel(o, "laserIdle", "laserIdle");
  sm.TeaserSound = channel(o, "TeaserSound", "taser");
  sm.TrimmerSound = channel(o, "TrimmerSound", "trimmer");

  // Advertising: the manager, the fallback network's wrapper and app-open ads.
  Object& adsObject = s.createObject("AdsManager");
  auto& am = adsObject.addComponent<AdsManager>();
  AppSettings& settings = appSettings(e);
  am.maxSdkKey = settings.get("ads.sdkKey");
  am.BannerAdUnitId_Android1 = settings.get("ads.bannerTop", "banner-top");
  am.BannerAdUnitId_Android2 = settings.get("ads.bannerBottom", "banner-bottom");
  am.InterstitialAdUnitId_Android = settings.get("ads.interstitial", "interstitial");
  am.RewardedAdUnitId_Android = settings.get("ads.rewarded", "rewarded");
  am.interstitialCapSeconds = settings.number("ads.interstitialCapSeconds");
  adsObject.addComponent<FallbackAds>();
  adsObject.addComponent<AppOpenAdManager>();

  // The toast notice, over every screen.
  Object& toastCanvas = kit::canvas(s, "Toasts");
  auto& toast = toastCanvas.addComponent<Toast>();
  // The plate first: an object's components are drawn in order, so the text
  // goes on top of it.
  Object& notice = kit::node(toastCanvas, "ToastText", {0, -700}, {900, 120});
  notice.addComponent<Image>().color = {0.05f, 0.05f, 0.08f, 0.85f};
  Text& text = notice.addComponent<Text>();
  text.fontSize = 44;
  notice.setActive(false);
  toast.label = Ref<Text>(&text);
  // Where nothing can be stored (a private window, storage switched off),
  // the user learns it once a run, when a choice or an unlock is not kept.
  prefs(e).onUnkept = [&e] { Toast::show(e, "Progress can't be saved in this browser"); };
}

}  // namespace pb
