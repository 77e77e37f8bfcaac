// Our simulated ad networks: the mediated service and the fallback network,
// with the operations and events of a real SDK. Events are queued and
// delivered from update(), never inside the call that caused them, as a real
// SDK delivers them later on the main thread.
//
// Shown ads are drawn on the app's screen (test_ad_overlay.h): a labelled
// full-screen test ad with a close control (a rewarded video counts down to
// its reward) and banner strips. With `autoClose` (headless) a shown ad
// closes by itself after the ad duration; otherwise the user closes it.
//
// Their behaviour is set by knobs (the scenario's `ads` and `fallback`
// commands): whether loads fill and shows fail, whether a rewarded video is
// watched to its reward or closed early, how long a shown ad stays, the
// revenue of impressions. `inject` delivers arbitrary events (duplicated,
// reordered or stray), for tests of the app's handling of a misbehaving SDK.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/adsdk/ad_service.h"

namespace pb {

enum class Fill { Fill, NoFill, FailDisplay };
enum class RewardedOutcome { Earn, CloseEarly };

struct AdKnobs {
  double initDelay = 1.0;
  Fill interstitial = Fill::Fill;
  Fill rewarded = Fill::Fill;
  RewardedOutcome outcome = RewardedOutcome::Earn;
  double adDuration = 2.0;
  double revenue = 0.0125;
  std::string network = "SimNetwork";
  double loadDelay = 0.5;
  bool autoClose = true;
};

// The full-screen ad on screen, as the overlay draws it.
struct AdScreen {
  std::string kind;   // "interstitial", "rewarded", "appopen"
  std::string network;
  double shownAt = 0;
  double rewardAt = 0;  // rewarded: when the countdown ends
  bool rewarded = false;
};

class SimulatedAdService : public AdService {
 public:
  AdKnobs knobs;

  void attach(Engine& e) override;
  void setListener(AdListener* l) override { listener_ = l; }
  void update(double now) override;

  void setSdkKey(const std::string& key) override { keySet_ = !key.empty(); }
  void setUserId(const std::string&) override {}
  void initialize() override;

  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void createBanner(const std::string& unit, BannerPosition position) override;
  void setBannerBackgroundColor(const std::string&, Color) override {}
  void showBanner(const std::string& unit) override;
  void hideBanner(const std::string& unit) override;
  void setBannerWidth(const std::string&, float) override {}

  void loadInterstitial(const std::string& unit) override;
  bool isInterstitialReady(const std::string& unit) const override;
  void showInterstitial(const std::string& unit, const std::string&, const std::string&) override;

  void loadRewarded(const std::string& unit) override;
  bool isRewardedReady(const std::string& unit) const override;
  void showRewarded(const std::string& unit, const std::string&, const std::string&) override;

  void showAppOpen() override;

  // Delivers `fn` to the listener at the next update.
  void inject(std::function<void(AdListener&)> fn) { at(now_, std::move(fn)); }
  bool initialized() const { return initialized_; }
  bool bannerVisible(const std::string& unit) const;
  bool bannerAt(BannerPosition p) const;
  // The ad on screen; its kind is empty when there is none.
  const AdScreen& screen() const { return screen_; }
  double now() const { return now_; }
  // The user closes the ad on screen: a rewarded video closed before its
  // countdown ends earns nothing.
  void close();
  // The app's process ended (a relaunch): what the SDK held in it goes, as
  // in a new process (pending events, loaded and shown ads, the initialised
  // state, the clock); the knobs stay, as they are the networks' own.
  void restart();

 private:
  struct Pending {
    double time;
    std::function<void(AdListener&)> fn;
  };
  struct Banner {
    BannerPosition position;
    bool loaded = false;
    bool visible = false;
  };
  void at(double t, std::function<void(AdListener&)> fn);
  AdInfo info(const std::string& unit, const char* format) const;

  AdListener* listener_ = nullptr;
  std::vector<Pending> queue_;
  double now_ = 0;
  bool keySet_ = false;
  bool initialized_ = false;
  std::map<std::string, Banner> banners_;
  std::map<std::string, bool> interReady_, rewardedReady_;
  AdScreen screen_;
  std::string screenUnit_;
  int showId_ = 0;  // events of an ad closed early check it is still the one shown
};

class SimulatedFallback : public FallbackAdNetwork {
 public:
  bool rewardedEarns = false;  // `fallback rewarded earn|none`
  double adDuration = 2.0;
  bool autoClose = true;

  void attach(Engine& e) override;
  void update(double now) override;
  void setRewardListener(void (*fn)(void*), void* ctx) override {
    onReward_ = fn;
    ctx_ = ctx;
  }
  void showInterstitial() override;
  void showRewardedVideo() override;
  void showBanner() override { bannerVisible_ = true; }
  void hideBanner() override { bannerVisible_ = false; }
  bool bannerVisible() const { return bannerVisible_; }
  const AdScreen& screen() const { return screen_; }
  double now() const { return now_; }
  void close();
  // As SimulatedAdService::restart: the shown ad and the banner go, the knobs stay.
  void restart();

 private:
  void (*onReward_)(void*) = nullptr;
  void* ctx_ = nullptr;
  double now_ = 0;
  bool bannerVisible_ = false;
  AdScreen screen_;
};

}  // namespace pb
