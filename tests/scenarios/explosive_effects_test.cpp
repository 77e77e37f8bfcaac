// What the bomb and grenade screens show beyond their countdown and blast:
// the grenade's hint until the first tap, the bomb's time blinking through
// its last three seconds, and the blast's shock ring and shake under their
// switches. Drawn pictures are read from the draw list of an app run in
// process.
#include <gtest/gtest.h>

#include <map>

#include "platform/render/renderer.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/script_world.h"

namespace pb::test {
namespace {

std::string bombScreen(const char* select, const std::string& before = "") {
  return before + "start ModeSelection\nframes 1\ncall SelectionManager." + select + "\nframes 1\n";
}

// The app in process, so that a test can look at what it draws.
struct LiveApp : ScriptWorld {
  void run(const std::string& script) {
    std::string error;
    int line = 0;
    ASSERT_TRUE(ScriptWorld::run(script, error, line)) << error;
  }
  // The opacity of the drawn text `text`; -1 when it is not drawn.
  float textAlpha(const std::string& text) {
    renderer(engine).build();
    for (const DrawCmd& c : renderer(engine).drawList().commands())
      if (c.kind == DrawCmd::Kind::Text && c.text && *c.text == text) return c.color.a;
    return -1;
  }
};

TEST(ExplosiveEffects, TheGrenadeHintsAtItsPinUntilTheFirstTap) {
  Result r = runScript(bombScreen("SelectSciFiGrenade 0") + "show PinHint\nclick Grenade\nshow PinHint\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("PinHint", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("PinHint", 0)->str("text"), "Tap to pull the pin");
  EXPECT_EQ(r.shown("PinHint", 1)->str("active"), "false");
  Result bomb = runScript(bombScreen("SelectTimeBomb 0") + "show PinHint\n");
  EXPECT_EQ(bomb.shown("PinHint")->str("active"), "false") << "the bomb has no pin";
}

TEST(ExplosiveEffects, TheTimeBlinksThroughTheLastThreeSecondsOnly) {
  LiveApp app;
  app.run(bombScreen("SelectTimeBomb 0") + "call GamePlay.Increment\ncall GamePlay.DoExplode\n");  // six seconds
  // The faintest and the brightest each second's figure was drawn at.
  std::map<std::string, std::pair<float, float>> seen;
  for (int i = 0; i < 6 * 60; ++i) {
    app.run("frames 1\n");
    for (const char* figure : {"6", "5", "4", "2", "1"}) {
      float a = app.textAlpha(figure);
      if (a < 0) continue;
      auto [it, fresh] = seen.try_emplace(figure, a, a);
      it->second = {std::min(it->second.first, a), std::max(it->second.second, a)};
    }
  }
  for (const char* calm : {"6", "5", "4"}) {
    SCOPED_TRACE(calm);
    ASSERT_TRUE(seen.count(calm));
    EXPECT_EQ(seen[calm].first, 1.0f) << "steady before the last three seconds";
  }
  for (const char* urgent : {"2", "1"}) {
    SCOPED_TRACE(urgent);
    ASSERT_TRUE(seen.count(urgent));
    EXPECT_LT(seen[urgent].first, 0.5f) << "blinks";
    EXPECT_EQ(seen[urgent].second, 1.0f);
  }
}

TEST(ExplosiveEffects, TheBlastSweepsAShockRingAndShakesUnlessSwitchedOff) {
  struct Case {
    const char* name;
    std::string before;
    bool shakes;
  } cases[] = {
      {"as it comes", "", true},
      {"the screen-flash switch off", "prefs set EffectCheck 1\n", false},
      {"reduced motion", "reduced-motion on\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(bombScreen("SelectSciFiGrenade 1", c.before) +
                         "click Grenade\nwait 0.6\nshow Canvas/ExplosionScifi1/ShockRing\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.first("sound.oneshot", "clip", "explosion")) << "it blew";
    EXPECT_EQ(r.shown("Canvas/ExplosionScifi1/ShockRing")->str("particles"), "1");
    EXPECT_EQ(!r.events("screen.shake").empty(), c.shakes);
  }
}

}  // namespace
}  // namespace pb::test
