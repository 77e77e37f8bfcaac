// Start-up screens: splash controllers, the loading overlay, loading dots.
#include "platform/device/lifecycle.h"
#include "platform/prefs/prefs.h"
#include "shell/startup.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

using Startup = EngineFixture;

TEST_F(Startup, SplashLoadsTheHubAfterItsTimeAtNormalSpeed) {
  scene("First", [](Scene& s) { s.createObject("Splash").addComponent<Splash>().SceneTime = 1; });
  scene("ModeSelection", [](Scene&) {});
  engine.setTimeScale(0.25f);
  engine.loadSceneNow("First");
  frames(60);  // t = 59/60: not yet
  EXPECT_EQ(engine.activeScene()->name(), "First");
  frames(1);  // t = 1.0
  EXPECT_EQ(engine.activeScene()->name(), "ModeSelection");
  EXPECT_EQ(engine.timeScale(), 1.0f);
}

// The splash stays its SceneTime at least, then until the content is in,
// and never longer than MaxSceneTime.
TEST(SplashWait, LeavesWhenTheContentIsInButNotBeforeItsTimeNorAfterItsLimit) {
  struct Case {
    const char* name;
    int readyFrame;  // the frame at which the backend says the content is in (0: from the start, -1: never)
    int hubFrame;    // the first frame that shows the hub
  };
  // Frame 1 is t = 0: SceneTime 1 ends at frame 61, MaxSceneTime 3 at frame 181.
  const Case cases[] = {{"ready_at_once", 0, 61}, {"ready_later", 100, 100}, {"never_ready", -1, 181}};
  for (const Case& c : cases) {
    TestWorld w;
    Engine& e = w.engine;
    e.registerScene("First", [](Scene& s) {
      auto& sp = s.createObject("Splash").addComponent<Splash>();
      sp.SceneTime = 1;
      sp.MaxSceneTime = 3;
    });
    e.registerScene("ModeSelection", [](Scene&) {});
    lifecycle(e).contentReady = c.readyFrame == 0;
    e.loadSceneNow("First");
    int hub = 0;
    for (int f = 1; f <= 240 && !hub; ++f) {
      if (f == c.readyFrame) lifecycle(e).contentReady = true;
      w.frames(1);
      if (e.activeScene()->name() == "ModeSelection") hub = f;
    }
    EXPECT_EQ(hub, c.hubFrame) << c.name;
  }
}

TEST_F(Startup, SplashSceneWipesTheStoreAfterLoggingAndGoesToItsNextScene) {
  store.set("FirstTimeCheck", 1);
  store.set("AK47", 1);
  struct Case {
    std::string next;
    const char* expected;
  };
  for (const Case& c : {Case{"Target", "Target"}, Case{"", "Second"}}) {
    restart();
    lines.clear();
    engine.registerScene("First", [&](Scene& s) {
      auto& sp = s.createObject("Splash").addComponent<splashScene>();
      sp.PrefsDeleteAll = true;
      sp.TimeToLoadNext = 0.5f;
      sp.NextSceneName = c.next;
    });
    engine.registerScene("Second", [](Scene&) {});
    engine.registerScene("Target", [](Scene&) {});
    engine.loadSceneNow("First");
    frames(31);
    EXPECT_EQ(engine.activeScene()->name(), c.expected);
    EXPECT_TRUE(store.all().empty());
    // The log line comes before the wipe.
    std::vector<std::string> order;
    for (const Line& line : lines) order.push_back(line.ev() == "log" ? line.str("text") : line.ev());
    auto log = std::find(order.begin(), order.end(), "Player Prefs Delete All");
    auto wipe = std::find(order.begin(), order.end(), "prefs.clear");
    ASSERT_NE(log, order.end());
    EXPECT_LT(log, wipe);
  }
}

TEST_F(Startup, TheLoadingOverlayHidesTwoSecondsAfterItsLastActivation) {
  Ref<Object> overlay;
  scene("S", [&](Scene& s) {
    Object& o = s.createObject("Loading");
    o.addComponent<Loading>();
    o.setActive(false);
    overlay = Ref<Object>(&o);
  });
  engine.loadSceneNow("S");
  frames(1);
  overlay->setActive(true);
  frames(60);
  overlay->setActive(false);
  overlay->setActive(true);  // shown again 1 s after the first time
  frames(90);                // 2.5 s after the first, 1.5 s after the second
  EXPECT_TRUE(overlay->activeSelf());
  frames(30);  // 2 s after the second
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(Startup, LoadingDotsCycleThroughNoneOneTwoThree) {
  std::vector<Ref<Object>> dots;
  scene("S", [&](Scene& s) {
    Object& o = s.createObject("Dots");
    auto& d = o.addComponent<LoadingDots>();
    d.dotsDelayTime = 0.5f;
    for (int i = 0; i < 4; ++i) {
      Object& dot = o.createChild("dot" + std::to_string(i));
      d.Dots.push_back(Ref<Object>(&dot));
      dots.push_back(Ref<Object>(&dot));
    }
  });
  engine.loadSceneNow("S");
  auto lit = [&] {
    int n = 0;
    for (auto& d : dots) n += d->activeSelf();
    return n;
  };
  // Frame 1 is t = 0; frame 1 + 30k is t = 0.5k.
  struct {
    int frame;
    int lit;
  } expect[] = {{1, 0}, {30, 0}, {31, 1}, {61, 2}, {91, 3}, {121, 0}, {151, 1}, {181, 2}};
  int at = 0;
  for (auto& e : expect) {
    frames(e.frame - at);
    at = e.frame;
    EXPECT_EQ(lit(), e.lit) << "frame " << e.frame;
  }
  EXPECT_FALSE(dots[3]->activeSelf());  // a fourth dot is only ever cleared
}

TEST_F(Startup, LoadingDotsWithTooFewDotsStopWithOneError) {
  scene("S", [&](Scene& s) {
    Object& o = s.createObject("Dots");
    auto& d = o.addComponent<LoadingDots>();
    d.dotsDelayTime = 0.1f;
    d.Dots.push_back(Ref<Object>(&o.createChild("dot0")));
  });
  engine.loadSceneNow("S");
  frames(120);
  EXPECT_EQ(errors(), 1);
}

TEST_F(Startup, ScreenOrientationIsFixedAtStart) {
  for (bool portrait : {true, false}) {
    restart();
    lines.clear();
    engine.registerScene("S", [&](Scene& s) { s.createObject("O").addComponent<_ScreenOrientation>().isPortrait = portrait; });
    engine.loadSceneNow("S");
    frames(1);
    auto ev = events("screen.orientation");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].str("value"), portrait ? "portrait" : "landscapeLeft");
  }
}

}  // namespace
}  // namespace pb::test
