// Advertising end to end on the simulated networks: start-up, interstitials,
// rewarded videos, paid impressions, pacing and the unlock overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scenario_fixture.h"
#include "tests/support/script_world.h"

namespace pb::test {
namespace {

std::vector<std::string> logTexts(const Result& r) {
  std::vector<std::string> out;
  for (auto& l : r.lines)
    if (l.ev() == "log") out.push_back(l.str("text"));
  return out;
}

// Index of the first line at or after `from` that is event ev (with text).
size_t indexOf(const Result& r, std::string_view ev, const std::string& text = {}, size_t from = 0) {
  for (size_t i = from; i < r.lines.size(); ++i)
    if (r.lines[i].ev() == ev && (text.empty() || r.lines[i].str("text") == text)) return i;
  return r.lines.size();
}

TEST(Ads, StartUpInitialisesBannersAndLoadsOnce) {
  // Entering the first scene again creates a second manager, which removes
  // itself at once.
  Result r = runScript("start\nwait 3\nload Splash\nwait 1\nget AdsManager.isMaxInitialized\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto logs = logTexts(r);
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "start loading ads=>"), 1);
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "MAX SDK Initialized"), 1);
  EXPECT_EQ(r.got("AdsManager.isMaxInitialized"), "true");
  // LoadAds runs 0.01 s after creation: in the first frame that passes it.
  EXPECT_EQ(r.first("log", "text", "start loading ads=>")->frame(), 2);
  // Both banners shown, then both widths set to 320.
  EXPECT_EQ(r.events("ads.banner.show").size(), 2u);
  EXPECT_EQ(r.events("ads.banner.width").size(), 2u);
  EXPECT_EQ(r.first("ads.banner.create", "unit", "banner-top")->str("position"), "top");
  // The SDK key is never written out, only whether one is set.
  for (auto& l : r.lines) EXPECT_EQ(l.raw.find("sdkKey\":\""), std::string::npos);
}

TEST(Ads, InterstitialFlows) {
  struct Case {
    const char* name;
    const char* setup;  // knobs and waiting before the request
    bool expectShown;   // the mediated service shows it
    bool expectLoadAfterFallback;
  } cases[] = {
      {"before_initialisation", "ads init-delay 10\nstart ModeSelection\nframes 2", false, false},
      {"initialised_none_ready", "ads interstitial nofill\nstart ModeSelection\nwait 2", false, true},
      {"initialised_ready", "start ModeSelection\nwait 2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(std::string(c.setup) + "\ncall AdsManager.ShowInterstitial\nget AppOpenAdManager.isInterstialAdPresent\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.got("AppOpenAdManager.isInterstialAdPresent"), "true");
    size_t loadsBefore = r.events("ads.interstitial.load").size();
    if (c.expectShown) {
      EXPECT_TRUE(r.first("log", "text", "Showing interstitial"));
      EXPECT_TRUE(r.first("ads.interstitial.show"));
      EXPECT_FALSE(r.first("fallback.interstitial.show"));
      continue;
    }
    size_t admob = indexOf(r, "log", "Show Admob");
    ASSERT_LT(admob, r.lines.size());
    size_t fallback = indexOf(r, "fallback.interstitial.show", {}, admob);
    EXPECT_LT(fallback, r.lines.size());
    size_t reload = indexOf(r, "log", "Interstitial loading start=>", admob);
    if (c.expectLoadAfterFallback) {
      EXPECT_LT(fallback, reload);
      EXPECT_LT(reload, r.lines.size());
    } else {
      EXPECT_EQ(reload, r.lines.size());
      EXPECT_EQ(loadsBefore, 0u);  // the service receives no load request before it is initialised
    }
  }
}

TEST(Ads, AClosedInterstitialReloadsHalfASecondLater) {
  Result r = runScript("start ModeSelection\nwait 2\ncall AdsManager.ShowInterstitial\nwait 3\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto dismissed = r.first("log", "text", "Interstitial ad is dismissed=>");
  ASSERT_TRUE(dismissed);
  EXPECT_EQ(dismissed->frame(), r.first("ads.interstitial.hidden")->frame());
  auto loads = r.events("ads.interstitial.load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NEAR(loads[1].t() - dismissed->t(), 0.5, 1.0 / 60 + 1e-6);
}

TEST(Ads, EveryPaidImpressionIsReportedWithSixParameters) {
  Result r = runScript("ads revenue 0.000123456789 TestNet\nstart ModeSelection\nwait 2\ncall AdsManager.ShowInterstitial\nwait 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto reports = r.events("analytics", "name", "ad_impression");
  // Two banners and the interstitial.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].fields.at("params"),
            R"([{"name":"ad_platform","value":"AppLovin"},{"name":"ad_source","value":"TestNet"},)"
            R"({"name":"ad_unit_name","value":"interstitial"},{"name":"ad_format","value":"INTER"},)"
            R"({"name":"value","value":0.000123456789},{"name":"currency","value":"USD"}])");
}

TEST(Ads, BannersHideAndShow) {
  Result r = runScript("start ModeSelection\nwait 2\ncall AdsManager.HideMaxBanner\ncall AdsManager.ShowMaxBanner\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto hides = r.events("ads.banner.hide");
  ASSERT_EQ(hides.size(), 1u);
  EXPECT_EQ(hides[0].str("unit"), "banner-top");
  EXPECT_EQ(r.events("ads.banner.show").size(), 4u);
  EXPECT_EQ(r.events("ads.banner.width").size(), 4u);
}

// The unlock overlay of the ad test panel, over its test button.
struct RewardedCase {
  const char* name;
  const char* knobs;
  const char* wait;  // before the tap: initialised or not
  bool unlocked;
  bool fellBack;      // the overlay registered itself and asked the fallback network
  bool reloadAfter;   // a new rewarded load follows the result
};

class Rewarded : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(Rewarded, OverlayFlow) {
  const RewardedCase& c = GetParam();
  ScriptWorld world;
  Result r = runScript(world, std::string(c.knobs) + "\nstart AdTest\n" + c.wait +
                                  "\nclick AdTestUnlock\nwait 4\nshow AdTestUnlock\nshow UnlockedFeature\n"
                                  "get RewardedVideoAdCaller.callBackAdmob\nget AdsManager.Callback\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("AdTestUnlock")->str("active"), c.unlocked ? "false" : "true");
  EXPECT_EQ(r.shown("UnlockedFeature")->str("interactable"), c.unlocked ? "true" : "false");
  EXPECT_EQ(world.store.get("AdTestUnlock").value_or(0), c.unlocked ? 1 : 0);
  EXPECT_EQ(r.got("RewardedVideoAdCaller.callBackAdmob") != "null", c.fellBack);
  EXPECT_EQ(static_cast<bool>(r.first("fallback.rewarded.show")), c.fellBack);
  EXPECT_EQ(r.got("AdsManager.Callback"), "false");  // nothing left pending
  size_t loads = r.events("ads.rewarded.load").size();
  EXPECT_EQ(loads, c.reloadAfter ? 2u : (std::string(c.wait) == "frames 1" ? 0u : 1u));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rewarded,
    ::testing::Values(RewardedCase{"watched", "", "wait 2", true, false, true},
                      RewardedCase{"closed_early", "ads rewarded-outcome close-early", "wait 2", false, true, true},
                      RewardedCase{"fails_to_display", "ads rewarded fail-display", "wait 2", false, true, false},
                      RewardedCase{"none_ready", "ads rewarded nofill", "wait 2", false, true, true},
                      RewardedCase{"before_initialisation", "ads init-delay 10", "frames 1", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ads, AWatchedVideoCallsBackTrueOnceAndTheHiddenEventOnlyReloads) {
  Result r = runScript("start AdTest\nwait 2\nclick AdTestUnlock\nwait 4\n");
  ASSERT_TRUE(r.ok) << r.error;
  size_t reward = indexOf(r, "log", "Video event for EarnedReward=>");
  size_t unlock = indexOf(r, "prefs.set", {}, reward);
  size_t hidden = indexOf(r, "log", "RewardedAd hidden event received", reward);
  ASSERT_LT(hidden, r.lines.size());
  EXPECT_LT(unlock, hidden);
  EXPECT_EQ(r.events("prefs.set", "key", "AdTestUnlock").size(), 1u);
  EXPECT_LT(indexOf(r, "ads.rewarded.load", {}, hidden), r.lines.size());
}

TEST(Ads, UnlockPersistsAcrossARelaunch) {
  ScriptWorld world;  // the second start is a relaunch on the same store
  Result first = runScript(world, "start AdTest\nwait 2\nclick AdTestUnlock\nwait 4\n");
  ASSERT_TRUE(first.ok) << first.error;
  Result second = runScript(world, "start AdTest\nframes 2\nshow AdTestUnlock\nshow UnlockedFeature\n");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.shown("AdTestUnlock")->str("active"), "false");
  EXPECT_EQ(second.shown("UnlockedFeature")->str("interactable"), "true");
}

TEST(Ads, OfflineTapShowsTheToastAndChangesNothing) {
  Result r = runScript("network offline\nstart AdTest\nwait 2\nclick AdTestUnlock\nframes 1\nshow AdTestUnlock\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto toast = r.first("toast");
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->str("text"), "Sorry,No Internet Connection");
  EXPECT_FALSE(r.first("ads.rewarded.show"));
  EXPECT_FALSE(r.first("fallback.rewarded.show"));
  EXPECT_EQ(r.shown("AdTestUnlock")->str("active"), "true");
}

TEST(Ads, TheFallbackRewardUnlocksTheRegisteredReceiver) {
  // Closed early, the overlay falls back; the fallback network's reward
  // reaches it as VideoWatches.
  Result r = runScript(
      "ads rewarded-outcome close-early\nfallback rewarded earn\nstart AdTest\nwait 2\nclick AdTestUnlock\nwait 5\n"
      "show AdTestUnlock\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.first("fallback.rewarded.reward"));
  EXPECT_EQ(r.shown("AdTestUnlock")->str("active"), "false");
}

TEST(Ads, PacingPassesOncePerFifteenSecondsOfFrameTime) {
  // Each call runs in one frame; the first one is frame F.
  Result r = runScript(R"(
start AdTest
wait 2
call AdCaller.ShowAd
wait 5
call AdCaller.ShowAd
get AdCaller.timeRemaining
frames 598
call AdCaller.ShowAd
call AdCaller.ShowAd
)");
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<double> passed;
  for (auto& l : r.lines)
    if (l.ev() == "log" && (l.str("text") == "Showing interstitial" || l.str("text") == "Show Admob"))
      passed.push_back(l.t());
  // F passes; F + 5 s is dropped; F + 15 s is dropped (the countdown has only
  // just run out); F + 15 s + one frame passes.
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_NEAR(passed[1] - passed[0], 15.0 + 1.0 / 60, 1e-4);
  // The dropped request left the countdown alone: 302 frames counted.
  EXPECT_NEAR(std::stod(r.got("AdCaller.timeRemaining")), 15.0 - 302.0 / 60, 1e-3);
}

}  // namespace
}  // namespace pb::test
