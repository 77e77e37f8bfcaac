// The lit saber's hum following the hand: its rate and gain rise with the
// phone's turning (or, without a gyroscope, with its shaking) and settle
// back at rest, smoothly; nothing changes while the blade is dark.
#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {

// Lit and humming: the bar fills in 29 frames.
std::string litSaber() { return open(kSaber) + "down PressArea\nframes 40\n"; }

std::vector<Line> hums(const Result& r) { return r.events("saber.hum"); }

TEST(SaberHum, TheHumsRateAndGainRiseWithTheTurnAndFallBackAtRest) {
  Result r = runScript(litSaber() + "rotation 0 0 0\nframes 30\nrotation 420 250 90\nwait 0.6\nrotation 0 0 0\nwait 2\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto h = hums(r);
  ASSERT_GE(h.size(), 4u) << "traced as it changes";
  double top = 0;
  for (size_t i = 1; i < h.size(); ++i) {
    top = std::max(top, h[i].num("rate"));
    EXPECT_LT(std::abs(h[i].num("rate") - h[i - 1].num("rate")), 0.25) << "no jump at event " << i;
  }
  EXPECT_GT(top, 1.3);
  EXPECT_GT(h.front().num("gain"), 1.0);
  EXPECT_EQ(h.back().num("rate"), 1.0) << "back to the hum as made";
  EXPECT_EQ(h.back().num("gain"), 1.0);
}

TEST(SaberHum, WithoutAGyroscopeTheChangeOfAccelerationDrivesIt) {
  std::string swing;
  for (int i = 0; i < 20; ++i) swing += std::string(i % 2 ? "accel 0.3 -1 0\n" : "accel -0.3 -1 0\n") + "frames 1\n";
  Result r = runScript(litSaber() + swing + "accel 0 -1 0\nwait 2\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto h = hums(r);
  ASSERT_FALSE(h.empty());
  double top = 0;
  for (const Line& l : h) top = std::max(top, l.num("rate"));
  EXPECT_GT(top, 1.2);
  EXPECT_EQ(h.back().num("rate"), 1.0);
}

TEST(SaberHum, TheDarkBladeIgnoresTheTurn) {
  Result r = runScript(open(kSaber) + "rotation 500 0 0\nwait 1\ndown PressArea\nframes 10\nup PressArea\nwait 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(hums(r).empty());
}

}  // namespace
}  // namespace pb::test
