// A relaunch (`start` again) is a new process for everything but the store
// and the devices' state: the simulated ad networks start fresh, and
// nothing the old run asked for reaches the new one.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

size_t analytics(const Result& r, const std::string& name) { return r.events("analytics", "name", name).size(); }

TEST(Relaunch, QuickRelaunchesLeaveOneRunsWorthOfAdEvents) {
  Result one = runScript("start\nwait 3\n");
  std::string script;
  for (int i = 0; i < 50; ++i) script += "start\nframes 2\n";  // each run asks the service to initialise
  Result many = runScript(script + "wait 3\n");
  ASSERT_TRUE(one.ok && many.ok) << one.error << many.error;
  EXPECT_EQ(one.events("ads.initialized").size(), 1u);
  EXPECT_EQ(many.events("ads.initialized").size(), 1u);
  EXPECT_GT(analytics(one, "ad_impression"), 0u);
  EXPECT_EQ(analytics(many, "ad_impression"), analytics(one, "ad_impression"));
}

TEST(Relaunch, DuringAShownAdDeliversNoneOfItsEventsToTheNewRun) {
  Result r = runScript("start AdTest\nwait 2\nclick AdTestUnlock\nframes 5\nshow AdScreen\nstart\nwait 5\nshow AdScreen\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.first("ads.rewarded.show")) << "the ad was shown before the relaunch";
  EXPECT_EQ(r.shown("AdScreen")->str("active"), "true");
  size_t relaunch = 0;
  for (size_t i = 1; i < r.lines.size(); ++i)
    if (r.lines[i].ev() == "scene.load" && r.lines[i].frame() == 0) relaunch = i;
  ASSERT_GT(relaunch, 0u);
  for (size_t i = relaunch; i < r.lines.size(); ++i) {
    const std::string ev = r.lines[i].ev();
    EXPECT_NE(ev, "ads.rewarded.hidden") << r.lines[i].raw;
    EXPECT_NE(ev, "ads.rewarded.reward") << r.lines[i].raw;
  }
  EXPECT_EQ(r.shown("AdScreen", 1)->str("active"), "false") << "the new run shows no ad";
}

}  // namespace
}  // namespace pb::test
