// The runner's device-state and inspection commands seen by the app:
// reduced-motion reaches the screen service (and stays across a relaunch,
// as a device setting does), count tells pooled objects apart by state.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/script_world.h"

namespace pb::test {
namespace {

TEST(ScreenCommands, ReducedMotionReachesTheAppBeforeAndAfterStartAndSurvivesARelaunch) {
  ScriptWorld world;
  std::string error;
  int line = 0;
  auto reduced = [&] { return device(world.engine).reducedMotion(); };

  ASSERT_TRUE(world.run("start\n", error, line)) << error;
  EXPECT_FALSE(reduced()) << "off by default";
  ASSERT_TRUE(world.run("reduced-motion on\nframes 1\n", error, line)) << error;
  EXPECT_TRUE(reduced());
  ASSERT_TRUE(world.run("start\n", error, line)) << error;
  EXPECT_TRUE(reduced()) << "a relaunch keeps the device's setting";
  ASSERT_TRUE(world.run("reduced-motion off\n", error, line)) << error;
  EXPECT_FALSE(reduced());
  EXPECT_FALSE(world.run("reduced-motion yes\n", error, line));
  EXPECT_NE(error.find("on or off"), std::string::npos) << error;
}

TEST(ScreenCommands, CountGivesActiveAndTotalObjectsOfAName) {
  Result r = runScript(
      "start ModeSelection\nframes 1\ncall SelectionManager.SelectGunType 0\n"
      "call SelectionManager.SelectGunShooting 1\nframes 2\ncount Picture\ncount MuzzleFire\ncount Nowhere\n");
  ASSERT_TRUE(r.ok) << r.error;
  struct Case {
    const char* name;
    int active, total;
  } cases[] = {{"Picture", 1, 20}, {"MuzzleFire", 0, 20}, {"Nowhere", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Line* reply = nullptr;
    for (const Line& l : r.lines)
      if (l.str("count") == c.name) reply = &l;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->num("active"), c.active);
    EXPECT_EQ(reply->num("total"), c.total);
  }
}

}  // namespace
}  // namespace pb::test
