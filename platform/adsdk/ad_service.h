// The ad services the app talks to: a mediated ad service (banners,
// interstitials, rewarded videos, an initialised event, events carrying
// ad-info, error-info and reward records) and a second, fallback ad network
// with its own show operations. Backends implement these interfaces (our
// simulated networks; a real SDK could replace them behind the same
// interface); the Ads facade (ads.h) traces every call and event.
#pragma once
#include <string>

#include "platform/engine/math.h"

namespace pb {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "BANNER", "INTER", "REWARDED", "APPOPEN"
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
  // The record's text form, as the debug log shows it.
  std::string text() const { return "code " + std::to_string(code) + ": " + message; }
};

struct Reward {
  std::string label = "coins";
  int amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

// Events of the mediated service, delivered on the main thread between
// frames (from AdService::update).
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onInitialized() = 0;
  virtual void onBannerLoaded(const std::string& unit, const AdInfo& info) = 0;
  virtual void onBannerLoadFailed(const std::string& unit, const ErrorInfo& error) = 0;
  virtual void onBannerClicked(const std::string& unit, const AdInfo& info) = 0;
  virtual void onBannerRevenuePaid(const std::string& unit, const AdInfo& info) = 0;
  virtual void onBannerExpanded(const std::string& unit, const AdInfo& info) = 0;
  virtual void onBannerCollapsed(const std::string& unit, const AdInfo& info) = 0;
  virtual void onInterstitialLoaded(const std::string& unit, const AdInfo& info) = 0;
  virtual void onInterstitialLoadFailed(const std::string& unit, const ErrorInfo& error) = 0;
  virtual void onInterstitialHidden(const std::string& unit, const AdInfo& info) = 0;
  virtual void onInterstitialDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info) = 0;
  virtual void onInterstitialRevenuePaid(const std::string& unit, const AdInfo& info) = 0;
  virtual void onRewardedLoaded(const std::string& unit, const AdInfo& info) = 0;
  virtual void onRewardedLoadFailed(const std::string& unit, const ErrorInfo& error) = 0;
  virtual void onRewardedRevenuePaid(const std::string& unit, const AdInfo& info) = 0;
  virtual void onRewardedHidden(const std::string& unit, const AdInfo& info) = 0;
  virtual void onRewardedDisplayFailed(const std::string& unit, const ErrorInfo& error, const AdInfo& info) = 0;
  virtual void onRewardedReceivedReward(const std::string& unit, const Reward& reward, const AdInfo& info) = 0;
};

class Engine;

class AdService {
 public:
  virtual ~AdService() = default;
  // Called once when the app starts using the service; a network that draws
  // its own ads on the app's screen sets that up here.
  virtual void attach(Engine&) {}
  virtual void setListener(AdListener* listener) = 0;
  // Delivers the events that are due; `now` is real time in seconds.
  virtual void update(double now) = 0;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& id) = 0;
  virtual void initialize() = 0;

  virtual void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void createBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& unit, Color color) = 0;
  virtual void showBanner(const std::string& unit) = 0;
  virtual void hideBanner(const std::string& unit) = 0;
  virtual void setBannerWidth(const std::string& unit, float width) = 0;

  virtual void loadInterstitial(const std::string& unit) = 0;
  virtual bool isInterstitialReady(const std::string& unit) const = 0;
  virtual void showInterstitial(const std::string& unit, const std::string& placement, const std::string& data) = 0;

  virtual void loadRewarded(const std::string& unit) = 0;
  virtual bool isRewardedReady(const std::string& unit) const = 0;
  virtual void showRewarded(const std::string& unit, const std::string& placement, const std::string& data) = 0;

  // App-open ads (shown when the app returns to the foreground).
  virtual void showAppOpen() = 0;
};

// The fallback network. Its rewarded video reports an earned reward through
// the callback given to setRewardListener.
class FallbackAdNetwork {
 public:
  virtual ~FallbackAdNetwork() = default;
  virtual void attach(Engine&) {}
  virtual void update(double now) = 0;
  virtual void setRewardListener(void (*onReward)(void* ctx), void* ctx) = 0;
  virtual void showInterstitial() = 0;
  virtual void showRewardedVideo() = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
};

}  // namespace pb
