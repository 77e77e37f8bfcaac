// Two loads asked for in one frame: the last wins, as in the app, and the
// one it replaced is logged (a script's load no longer vanishes silently).
#include <gtest/gtest.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

TEST(SceneLoads, AScriptLoadOnTheSplashsOwnLoadFrameGivesWayAndIsLogged) {
  // The splash loads the hub at the end of frame 61 (one second); a load
  // asked for in that frame gives way to it, and says so.
  Result r = runScript("start\nframes 60\nload Game\nframes 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.first("log", "text", R"(scene load \"Game\" superseded by \"ModeSelection\" in the same frame)"));
  EXPECT_EQ(r.events("scene.load").back().str("name"), "ModeSelection");
}

}  // namespace
}  // namespace pb::test
