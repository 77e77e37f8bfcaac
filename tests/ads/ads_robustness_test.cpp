// The ad manager against a misbehaving SDK: duplicated, reordered, stray
// and missing events never call a rewarded callback twice, never with true
// without a reward, and never reach a destroyed caller.
#include "ads/ad_caller.h"
#include "ads/ads_manager.h"
#include "ads/fallback_ads.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

class AdsRobustness : public EngineFixture {
 protected:
  AdsRobustness() {
    scene("Boot", [](Scene& s) {
      Object& o = s.createObject("Ads");
      auto& m = o.addComponent<AdsManager>();
      m.RewardedAdUnitId_Android = "rewarded";
      m.InterstitialAdUnitId_Android = "interstitial";
      o.addComponent<FallbackAds>();
    });
    engine.loadSceneNow("Boot");
    frames(120);  // initialised, first loads done
  }
  AdsManager& manager() { return *AdsManager::instance.get(); }
  // Delivers events straight to the manager's handlers, as a faulty SDK might.
  void deliver(std::function<void(AdListener&)> fn) {
    devices.ads.inject(std::move(fn));
    frames(1);
  }
};

enum Ev { RewardE, HiddenE, FailedE };

TEST_F(AdsRobustness, ARewardedCallbackIsCalledAtMostOnceAndTrueOnlyAfterAReward) {
  struct Case {
    const char* name;
    std::vector<Ev> events;
    std::vector<bool> expected;  // what the callback receives
  } cases[] = {
      {"reward_then_hidden", {RewardE, HiddenE}, {true}},
      {"duplicated_reward", {RewardE, RewardE, HiddenE}, {true}},
      {"hidden_twice", {HiddenE, HiddenE}, {false}},
      {"hidden_before_reward", {HiddenE, RewardE}, {false}},
      {"failed_then_reward", {FailedE, RewardE}, {false}},
      {"failed_twice_then_hidden", {FailedE, FailedE, HiddenE}, {false}},
      {"no_event_at_all", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    devices.ads.knobs.adDuration = 1000;  // the simulated ad never closes by itself
    std::vector<bool> got;
    manager().ShowRewardedAd([&](bool earned) { got.push_back(earned); });
    for (Ev e : c.events) {
      const AdInfo info{"rewarded", "REWARDED", "Net", "", 0};
      if (e == RewardE) deliver([&](AdListener& l) { l.onRewardedReceivedReward("rewarded", {}, info); });
      if (e == HiddenE) deliver([&](AdListener& l) { l.onRewardedHidden("rewarded", info); });
      if (e == FailedE) deliver([&](AdListener& l) { l.onRewardedDisplayFailed("rewarded", {1, "x"}, info); });
    }
    EXPECT_EQ(got, c.expected);
    devices.ads.close();  // the ad leaves the screen
    frames(1);
    manager().Callback = nullptr;
    ads(engine).loadRewarded("rewarded");  // ready again for the next case
    frames(60);
  }
}

TEST_F(AdsRobustness, AStrayRewardWithNoRequestCallsNothingAndCrashesNothing) {
  const AdInfo info{"rewarded", "REWARDED", "Net", "", 0};
  deliver([&](AdListener& l) { l.onRewardedReceivedReward("rewarded", {}, info); });
  deliver([&](AdListener& l) { l.onRewardedHidden("rewarded", info); });
  EXPECT_FALSE(static_cast<bool>(manager().Callback));
}

TEST_F(AdsRobustness, AResultForADestroyedCallerReachesNothing) {
  // The caller holds its target through a handle, as the unlock overlay does.
  Ref<Object> target;
  scene("Other", [&](Scene& s) { target = Ref<Object>(&s.createObject("Caller")); });
  engine.loadScene("Other");
  frames(1);
  int reached = 0;
  manager().ShowRewardedAd([&, target](bool) {
    if (target.alive()) ++reached;
  });
  engine.loadScene("Boot");  // the caller's scene goes away; the manager stays
  frames(200);
  EXPECT_EQ(reached, 0);
}

TEST_F(AdsRobustness, ARequestBeforeInitialisationIsIgnored) {
  restart([] { appClasses().resetStatics(); });
  engine.registerScene("Boot", [](Scene& s) { s.createObject("Ads").addComponent<AdsManager>(); });
  devices.ads.knobs.initDelay = 100;
  engine.loadSceneNow("Boot");
  frames(10);
  bool called = false;
  AdsManager::instance->ShowRewardedAd([&](bool) { called = true; });
  frames(200);
  EXPECT_FALSE(called);
}

// Pacing from its configured start values.
TEST_F(AdsRobustness, PacingFromConfiguredStartValues) {
  struct Case {
    const char* name;
    float remaining;
    bool running, ready;
    int passesAt0, passesAt29, passesAt31;  // a request at 0 s, 29 s and 31 s
  } cases[] = {
      {"idle", 0, false, false, 0, 0, 0},
      {"ready", 0, false, true, 1, 1, 0},  // the second passes 29 s after the first; the third is 2 s later
      {"running_30s", 30, true, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart([] { appClasses().resetStatics(); });
    engine.registerScene("S", [&](Scene& s) {
      s.createObject("Ads").addComponent<AdsManager>();
      auto& p = s.createObject("Pacing").addComponent<AdCaller>();
      p.timeRemaining = c.remaining;
      p.timerIsRunning = c.running;
      p.ReadyToDisplayAd = c.ready;
    });
    engine.loadSceneNow("S");
    frames(1);
    // A request that passes logs that it shows an ad.
    auto passed = [&] {
      int n = 0;
      for (const Line& l : events("log")) n += l.str("text") == "Show Admob" || l.str("text") == "Showing interstitial";
      return n;
    };
    auto request = [&] {
      int before = passed();
      AdCaller::instance->ShowAd();
      return passed() - before;
    };
    EXPECT_EQ(request(), c.passesAt0);
    frames(29 * 60);
    EXPECT_EQ(request(), c.passesAt29);
    frames(2 * 60);
    EXPECT_EQ(request(), c.passesAt31);
  }
}

}  // namespace
}  // namespace pb::test
