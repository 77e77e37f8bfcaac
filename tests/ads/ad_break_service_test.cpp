// The ad manager over the ad-break service: each break the page runs ends in
// exactly one event the manager handles, a rewarded video pays once at most
// and only after it was viewed, the game clock stands still while an ad
// shows, and a script that never loads leaves the app as it is without ads.
#include "ads/ads_manager.h"
#include "platform/adsdk/ad_break_service.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

struct FakePage : AdBreakPage {
  struct Call {
    int id;
    std::string type, name;
  };
  int loads = 0;
  std::vector<Call> breaks;
  std::vector<int> shown;
  std::vector<bool> mutes;
  void load() override { ++loads; }
  void adBreak(int id, const char* type, const std::string& name) override { breaks.push_back({id, type, name}); }
  void showReward(int id) override { shown.push_back(id); }
  void banner(BannerPosition, bool, float) override {}
  void mute(bool on) override { mutes.push_back(on); }
};

using B = BreakEvent;

class AdBreaks : public EngineFixture {
 protected:
  FakePage page;
  AdBreakService service{page};
  // The engine that runs on the service ends while the service is still there.
  ~AdBreaks() override { restart(); }

  // Starts the app's ad manager on the service; `loaded`: the script loads.
  void boot(bool loaded, float cap = 0) {
    Services s = devices.services(&store);
    s.ads = &service;
    s.fallbackAds = nullptr;  // with a real network there are no test ads behind it
    restart(s);
    engine.registerScene("Boot", [cap](Scene& sc) {
      auto& m = sc.createObject("Ads").addComponent<AdsManager>();
      m.InterstitialAdUnitId_Android = "inter";
      m.BannerAdUnitId_Android1 = "top";
      m.BannerAdUnitId_Android2 = "bottom";
      m.RewardedAdUnitId_Android = "video";
      m.interstitialCapSeconds = cap;
    });
    engine.loadSceneNow("Boot");
    step(2);
    ASSERT_EQ(page.loads, 1);
    service.onReady(loaded);
    step(3);
  }
  void step(int n = 1) { frames(n); }
  AdsManager& manager() { return *AdsManager::instance.get(); }
  // Reports `events` for the latest break, a frame after each.
  void play(const std::vector<B>& events, const char* status) {
    ASSERT_FALSE(page.breaks.empty());
    for (B e : events) {
      service.onBreak(page.breaks.back().id, e, e == B::Done ? status : "");
      step();
    }
  }
  size_t count(std::string_view ev) const { return events(ev).size(); }
  // Both units ready again (after a failed display the manager loads
  // again only at the next request).
  void reload() {
    step(40);
    if (!service.isInterstitialReady("inter")) ads(engine).loadInterstitial("inter");
    if (!service.isRewardedReady("video")) ads(engine).loadRewarded("video");
    step(2);
  }
};

TEST_F(AdBreaks, AnInterstitialBreakEndsInOneHiddenOrOneFailedEventWhateverItsStatus) {
  struct Case {
    const char* status;
    std::vector<B> events;
    size_t hidden, failed, impressions;
  } cases[] = {
      {"viewed", {B::BeforeAd, B::AfterAd, B::Done}, 1, 0, 1},
      {"dismissed", {B::BeforeAd, B::AfterAd, B::Done, B::Done}, 1, 0, 1},  // a second Done changes nothing
      {"viewed", {B::BeforeAd, B::Done}, 1, 0, 1},                          // no afterAd: Done resumes
      {"notReady", {B::Done}, 0, 1, 0},
      {"noAdPreloaded", {B::Done}, 0, 1, 0},
      {"frequencyCapped", {B::Done}, 0, 1, 0},
      {"timeout", {B::Done}, 0, 1, 0},
      {"error", {B::Done}, 0, 1, 0},
      {"other", {B::Done, B::BeforeAd}, 0, 1, 0},  // a late report of an ended break is dropped
  };
  boot(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    lines.clear();
    reload();
    manager().ShowInterstitialAt("blast");
    ASSERT_EQ(page.breaks.back().type, "next");
    EXPECT_EQ(page.breaks.back().name, "blast");
    play(c.events, c.status);
    EXPECT_EQ(count("ads.interstitial.hidden"), c.hidden);
    EXPECT_EQ(count("ads.interstitial.displayFailed"), c.failed);
    EXPECT_EQ(count("ads.interstitial.revenue"), c.impressions);
    EXPECT_EQ(count("ads.pause"), c.impressions);
    EXPECT_EQ(count("ads.resume"), c.impressions);
    EXPECT_FALSE(service.paused());
    EXPECT_EQ(engine.timeScale(), 1);
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(AdBreaks, ARewardedBreakPaysOnlyAfterViewedAndCallsBackOnce) {
  struct Case {
    const char* status;
    std::vector<B> events;
    std::vector<bool> results;
    size_t offersTaken;
  } cases[] = {
      {"viewed", {B::BeforeReward, B::BeforeAd, B::Viewed, B::AfterAd, B::Done}, {true}, 1},
      {"viewed", {B::BeforeReward, B::BeforeReward, B::BeforeAd, B::Viewed, B::Viewed, B::AfterAd, B::Done, B::Done},
       {true}, 1},
      {"dismissed", {B::BeforeReward, B::BeforeAd, B::Dismissed, B::AfterAd, B::Done}, {false}, 1},
      {"frequencyCapped", {B::Done}, {false}, 0},  // no offer before Done: no fill
      {"noAdPreloaded", {B::Done, B::Viewed}, {false}, 0},
  };
  boot(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    reload();
    std::vector<bool> got;
    page.shown.clear();
    lines.clear();
    manager().ShowRewardedAd([&](bool earned) { got.push_back(earned); });
    ASSERT_EQ(page.breaks.back().type, "reward");
    play(c.events, c.status);
    EXPECT_EQ(got, c.results);
    EXPECT_EQ(count("ads.rewarded.reward"), c.results == std::vector<bool>{true} ? 1u : 0u);
    EXPECT_EQ(page.shown.size(), c.offersTaken);  // the offer is taken at once: the user asked for it
    EXPECT_FALSE(service.paused());
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(AdBreaks, WhileAnAdShowsTheGameClockStandsStillAndTheSoundIsOff) {
  boot(true);
  step(40);
  manager().ShowInterstitialAt("back");
  EXPECT_EQ(page.breaks.back().type, "browse");
  play({B::BeforeAd}, "");
  double before = engine.time();
  step(30);
  EXPECT_EQ(engine.time(), before);
  EXPECT_EQ(page.mutes, std::vector<bool>{true});
  play({B::AfterAd, B::Done}, "viewed");
  step(30);
  EXPECT_GT(engine.time(), before);
  EXPECT_EQ(page.mutes, (std::vector<bool>{true, false}));
}

TEST_F(AdBreaks, ABreakTheScriptNeverEndsTimesOutAsFailedAndTheClockRunsAgain) {
  struct Case {
    const char* format;
    std::vector<B> events;  // what the script reports before it goes quiet
    const char* ended;      // the one event the caller gets
  } cases[] = {
      {"interstitial", {B::BeforeAd}, "ads.interstitial.hidden"},
      {"interstitial", {}, "ads.interstitial.displayFailed"},
      {"rewarded", {B::BeforeReward, B::BeforeAd}, "ads.rewarded.hidden"},
      {"rewarded", {}, "ads.rewarded.displayFailed"},
      {"appopen", {B::BeforeAd}, nullptr},
  };
  boot(true);
  const int timeoutFrames = int(AdBreakService::kBreakTimeoutSeconds * 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " after " + std::to_string(c.events.size()) + " reports");
    reload();
    std::vector<bool> got;
    std::string_view format = c.format;
    if (format == "interstitial") manager().ShowInterstitialAt("blast");
    if (format == "rewarded") manager().ShowRewardedAd([&](bool earned) { got.push_back(earned); });
    if (format == "appopen") ads(engine).showAppOpen();
    lines.clear();
    if (!c.events.empty()) play(c.events, "");
    step(timeoutFrames - 10);
    EXPECT_EQ(service.paused(), !c.events.empty()) << "still waiting just before the timeout";
    EXPECT_EQ(count("ads.timeout"), 0u);
    step(20);
    auto timeouts = events("ads.timeout");
    ASSERT_EQ(timeouts.size(), 1u);
    EXPECT_EQ(timeouts[0].str("format"), c.format);
    if (c.ended) {
      EXPECT_EQ(count(c.ended), 1u);
    }
    EXPECT_EQ(count("ads.rewarded.reward"), 0u);
    EXPECT_EQ(got, format == "rewarded" ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_FALSE(service.paused());
    EXPECT_EQ(engine.timeScale(), 1);
    const size_t asked = page.breaks.size();
    service.onBreak(page.breaks.back().id, B::Viewed);  // the script wakes up too late: dropped
    service.onBreak(page.breaks.back().id, B::Done, "viewed");
    step(2);
    EXPECT_EQ(count("ads.rewarded.reward"), 0u);
    ads(engine).showAppOpen();  // the next break can be asked for
    EXPECT_EQ(page.breaks.size(), asked + 1);
    play({B::Done}, "notReady");
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(AdBreaks, AnAppOpenAdIsAPrerollBreakThatPausesLikeTheOthers) {
  boot(true);
  ads(engine).showAppOpen();
  ASSERT_EQ(page.breaks.back().type, "preroll");
  play({B::BeforeAd}, "");
  EXPECT_TRUE(service.paused());
  ads(engine).showAppOpen();  // one break at a time
  EXPECT_EQ(page.breaks.size(), 1u);
  play({B::AfterAd, B::Done}, "viewed");
  EXPECT_FALSE(service.paused());
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(AdBreaks, AFilledDisplayUnitIsOneImpressionOfTheBannerInItsStripWhileShown) {
  boot(true);
  lines.clear();
  service.onBannerFilled(BannerPosition::BottomCenter);
  step();
  auto paid = events("analytics");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(count("ads.banner.loaded"), 1u);
  EXPECT_EQ(events("ads.banner.revenue")[0].str("unit"), "bottom");
  ads(engine).hideBanner("bottom");
  service.onBannerFilled(BannerPosition::BottomCenter);  // a unit hidden meanwhile counts for nothing
  step();
  EXPECT_EQ(events("analytics").size(), 1u);
}

TEST_F(AdBreaks, AScriptThatNeverLoadsLeavesTheServiceUninitialisedAndAsksForNoBreak) {
  boot(false);
  step(10);
  std::vector<bool> got;
  manager().ShowRewardedAd([&](bool earned) { got.push_back(earned); });
  manager().ShowInterstitialAt("back");
  step(10);
  EXPECT_FALSE(manager().isMaxInitialized);
  EXPECT_TRUE(page.breaks.empty());
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(errors(), 0);
}

TEST_F(AdBreaks, TheFrequencyCapLetsOneInterstitialThroughPerPeriod) {
  boot(true, 30);
  step(40);
  auto showAndClose = [&] {
    size_t before = page.breaks.size();
    manager().ShowInterstitialAt("reload");
    if (page.breaks.size() == before) return false;
    play({B::BeforeAd, B::AfterAd, B::Done}, "viewed");
    step(40);
    return true;
  };
  EXPECT_TRUE(showAndClose());
  EXPECT_FALSE(showAndClose());  // under a second later
  step(60 * 30);
  EXPECT_TRUE(showAndClose());
}

}  // namespace
}  // namespace pb::test
