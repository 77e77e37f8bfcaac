// The ad services as the app uses them. Every call to the mediated service
// and the fallback network, and every event they deliver, is traced
// ("ads.*", "fallback.*"); events reach the handlers registered on
// `events`, in registration order, on the main thread between frames (the
// Input phase). Without a backend, calls are skipped with one log line.
//
// The SDK key is passed through and never traced or logged.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace pb {

struct AdEvents {
  using Unit = const std::string&;
  Signal<> initialized;
  Signal<Unit, const AdInfo&> bannerLoaded, bannerClicked, bannerRevenuePaid, bannerExpanded, bannerCollapsed;
  Signal<Unit, const ErrorInfo&> bannerLoadFailed;
  Signal<Unit, const AdInfo&> interstitialLoaded, interstitialHidden, interstitialRevenuePaid;
  Signal<Unit, const ErrorInfo&> interstitialLoadFailed;
  Signal<Unit, const ErrorInfo&, const AdInfo&> interstitialDisplayFailed;
  Signal<Unit, const AdInfo&> rewardedLoaded, rewardedRevenuePaid, rewardedHidden;
  Signal<Unit, const ErrorInfo&> rewardedLoadFailed;
  Signal<Unit, const ErrorInfo&, const AdInfo&> rewardedDisplayFailed;
  Signal<Unit, const Reward&, const AdInfo&> rewardedReceivedReward;
  // The fallback network's rewarded video earned its reward.
  Signal<> fallbackReward;
};

class Ads : public Extension, public System, private AdListener {
 public:
  explicit Ads(Engine& e);
  ~Ads() override;
  void tick(Engine& e) override;

  AdEvents events;

  void setSdkKey(const std::string& key);
  void setUserId(const std::string& id);
  void initialize();
  void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void createBanner(const std::string& unit, BannerPosition position);
  void setBannerBackgroundColor(const std::string& unit, Color color);
  void showBanner(const std::string& unit);
  void hideBanner(const std::string& unit);
  void setBannerWidth(const std::string& unit, float width);
  void loadInterstitial(const std::string& unit);
  bool isInterstitialReady(const std::string& unit) const;
  void showInterstitial(const std::string& unit, const std::string& placement = {}, const std::string& data = {});
  void loadRewarded(const std::string& unit);
  bool isRewardedReady(const std::string& unit) const;
  void showRewarded(const std::string& unit, const std::string& placement = {}, const std::string& data = {});
  void showAppOpen();

  // The fallback network; each call does nothing when there is none.
  bool hasFallback() const { return engine_.services().fallbackAds != nullptr; }
  void showFallbackInterstitial();
  void showFallbackRewardedVideo();
  void showFallbackBanner();
  void hideFallbackBanner();

 private:
  AdService* service() const;
  FallbackAdNetwork* fallback() const;
  Trace::Line call(const char* ev, const std::string& unit = {});
  Trace::Line event(const char* ev, const std::string& unit);
  static void onFallbackReward(void* self);

  void onInitialized() override;
  void onBannerLoaded(const std::string& unit, const AdInfo& info) override;
  void onBannerLoadFailed(const std::string& unit, const ErrorInfo& error) override;
  void onBannerClicked(const std::string& unit, const AdInfo& info) override;
  void onBannerRevenuePaid(const std::string& unit, const AdInfo& info) override;
  void onBannerExpanded(const std::string& unit, const AdInfo& info) override;
  void onBannerCollapsed(const std::string& unit, const AdInfo& info) override;
  void onInterstitialLoaded(const std::string& unit, const AdInfo& info) override;
  void onInterstitialLoadFailed(const std::string& unit, const ErrorInfo& error) override;
  void onInterstitialHidden(const std::string& unit, const AdInfo& info) override;
  void onInterstitialDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info) override;
  void onInterstitialRevenuePaid(const std::string& unit, const AdInfo& info) override;
  void onRewardedLoaded(const std::string& unit, const AdInfo& info) override;
  void onRewardedLoadFailed(const std::string& unit, const ErrorInfo& error) override;
  void onRewardedRevenuePaid(const std::string& unit, const AdInfo& info) override;
  void onRewardedHidden(const std::string& unit, const AdInfo& info) override;
  void onRewardedDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info) override;
  void onRewardedReceivedReward(const std::string& unit, const Reward& reward, const AdInfo& info) override;

  Engine& engine_;
  bool reportedMissing_ = false;
};

inline Ads& ads(Engine& e) { return e.ext<Ads>(); }

// The analytics event logger: an event name and ordered named parameters,
// each a string or a double. Traced as
// {"ev":"analytics","name":N,"params":[{"name":..,"value":..},...]}.
struct AnalyticsParam {
  std::string name;
  std::string text;
  double number = 0;
  bool isNumber = false;
  static AnalyticsParam str(std::string n, std::string v) { return {std::move(n), std::move(v), 0, false}; }
  static AnalyticsParam num(std::string n, double v) { return {std::move(n), {}, v, true}; }
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
};

void logAnalyticsEvent(Engine& e, const std::string& name, const std::vector<AnalyticsParam>& params);
// The parameters as a JSON array of {"name":..,"value":..}, in order.
void writeAnalyticsParams(JsonWriter& w, const std::vector<AnalyticsParam>& params);

}  // namespace pb
