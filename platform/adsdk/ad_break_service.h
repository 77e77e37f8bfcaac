// The ad service over a web page's ad placement script: interstitials,
// rewarded videos and app-open ads become the script's ad breaks, banners
// its display units in the strips the layout reserves. The page
// (AdBreakPage) loads the script and runs the breaks; what it reports comes
// in through onReady() and onBreak() and reaches the listener from
// update(), between frames, as a real SDK's events do.
//
// The script decides fill when a break is asked for, so a unit counts as
// loaded once the script is ready. Each break ends at its Done report,
// whatever its status, with exactly one event: an interstitial that showed
// is hidden, one that did not failed to display; a rewarded video whose
// offer never came had no fill. A rewarded video rewards once at most. A
// display unit that fills is its banner's load and impression.
// While an ad is on screen the game clock stands still and the page's
// sound is off. A break the script has not ended kBreakTimeoutSeconds after
// it was asked for is ended as failed with status "timeout" (its late
// reports are dropped), so a stuck script never freezes the game. A script
// that never loads leaves the service uninitialised.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/adsdk/ad_service.h"

namespace pb {

// The ad script as the page runs it.
class AdBreakPage {
 public:
  virtual ~AdBreakPage() = default;
  // Loads the script; the page reports AdBreakService::onReady.
  virtual void load() = 0;
  // Asks for an ad break of `type` ("next", "browse", "reward", "preroll")
  // named `name`; the page reports its callbacks as onBreak(id, ...).
  virtual void adBreak(int id, const char* type, const std::string& name) = 0;
  // Shows the rewarded ad offered to break `id`.
  virtual void showReward(int id) = 0;
  // Shows or hides the display unit in the top or bottom strip, `height`
  // pixels tall.
  virtual void banner(BannerPosition position, bool visible, float height) = 0;
  // Silences the page's sound output while an ad plays, or gives it back.
  virtual void mute(bool on) = 0;
};

// The script's callbacks of one break, in the order it documents them.
enum class BreakEvent { BeforeReward, BeforeAd, AfterAd, Viewed, Dismissed, Done };

class AdBreakService : public AdService {
 public:
  static constexpr const char* kNetwork = "AdPlacement";
  // Longer than any break the script runs (a rewarded video and its end
  // card), in real seconds from the request.
  static constexpr double kBreakTimeoutSeconds = 120;

  explicit AdBreakService(AdBreakPage& page) : page_(page) {}

  void attach(Engine& e) override;
  void setListener(AdListener* l) override { listener_ = l; }
  void update(double now) override;

  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initialize() override;

  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void createBanner(const std::string& unit, BannerPosition position) override { banners_[unit] = {position}; }
  void setBannerBackgroundColor(const std::string&, Color) override {}
  void showBanner(const std::string& unit) override { banner(unit, true); }
  void hideBanner(const std::string& unit) override { banner(unit, false); }
  void setBannerWidth(const std::string&, float) override {}

  void loadInterstitial(const std::string& unit) override { load(unit, interReady_, false); }
  bool isInterstitialReady(const std::string& unit) const override { return ready(interReady_, unit); }
  void showInterstitial(const std::string& unit, const std::string& placement, const std::string& data) override;

  void loadRewarded(const std::string& unit) override { load(unit, rewardedReady_, true); }
  bool isRewardedReady(const std::string& unit) const override { return ready(rewardedReady_, unit); }
  void showRewarded(const std::string& unit, const std::string& placement, const std::string& data) override;

  void showAppOpen() override;

  // What the page reports: the script loaded and configured (or not), and
  // the callbacks of break `id` (`status`: Done's breakStatus).
  void onReady(bool loaded);
  void onBreak(int id, BreakEvent event, const std::string& status = {});

  // The display unit in the top or bottom strip filled: the banner there
  // has loaded, and that is its impression.
  void onBannerFilled(BannerPosition position);
  // The screen changed size: the banners are placed again.
  void relayout();

  bool initialized() const { return initialized_; }
  // An ad is on screen (the game clock stands still).
  bool paused() const { return paused_; }

 private:
  enum class Kind { None, Interstitial, Rewarded, AppOpen };
  struct Break {
    int id = 0;
    Kind kind = Kind::None;
    std::string unit;
    bool shown = false, offered = false, rewarded = false;
    double askedAt = 0;
  };
  struct Banner {
    BannerPosition position;
    bool visible = false;
  };
  using Ready = std::map<std::string, bool>;

  void post(std::function<void(AdListener&)> fn) { queue_.push_back(std::move(fn)); }
  void load(const std::string& unit, Ready& ready, bool rewarded);
  static bool ready(const Ready& r, const std::string& unit);
  bool begin(Kind kind, const std::string& unit, const char* type, const std::string& name);
  void finish(const std::string& status);
  void expire(double now);
  void pause(bool on);
  void banner(const std::string& unit, bool visible);
  void announce(const Banner& b);
  AdInfo info(const std::string& unit, const char* format) const { return {unit, format, kNetwork, "", 0}; }

  AdBreakPage& page_;
  Engine* engine_ = nullptr;
  AdListener* listener_ = nullptr;
  std::vector<std::function<void(AdListener&)>> queue_;
  bool loading_ = false, initialized_ = false, paused_ = false;
  float scaleBeforePause_ = 1;
  std::map<std::string, Banner> banners_;
  Ready interReady_, rewardedReady_;
  Break current_;
  int lastId_ = 0;
  double now_ = 0;  // real time at the last update
};

// The break type of an interstitial asked for at `placement`: "browse" where
// the user moves between screens or menus, "next" after a moment of play.
const char* interstitialBreakType(const std::string& placement);

}  // namespace pb
