// The battery charge model as the three gadgets run it, through their
// screens: one table of cases, each run on every gadget it applies to.
#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {

// Scripts press, hold and release a gadget's press area, and the tests read the charge, the bars
// and the panels back from the trace. A script prints a value several times and the checks pick
// each printout by its index, so script and indices must change together. Timing is counted in
// frames at 60 per second: a drain step of 0.006 comes with the press and then every 3 frames. The
// same cases run for each gadget, with deadFlag choosing the expectations that differ.
class Battery : public ::testing::TestWithParam<Gadget> {
 protected:
  // The parameter is set before the fixture is built and lives as long as the test, so a reference
  // is enough.
  const Gadget& g = GetParam();
  std::string get(const char* m) { return "get " + member(g, m) + "\n"; }
  double level(const Result& r, int n) { return number(r.got(member(g, "myProgress"), n)); }
  // Here n counts the show lines for this target alone, from 0; the script must contain at least n
  // + 1 of them.
  static double fill(const Result& r, const char* target, int n = 0) { return r.shown(target, n)->num("fill"); }
  static bool active(const Result& r, const char* target, int n = 0) { return r.shown(target, n)->str("active") == "true"; }
};

TEST_P(Battery, ATapShorterThanADrainStepCostsExactlyOneStep) {
  Result r = runScript(open(g) + "click PressArea\nframes 10\n" + get("myProgress") + "show BatteryLevel\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FLOAT_EQ(level(r, 0), 1 - 0.006f);
  EXPECT_FLOAT_EQ(fill(r, "BatteryLevel"), 1 - 0.006f);
}

TEST_P(Battery, The167thDrainStepEmptiesItAndTheEmptyStepsFollowAQuarterSecondLater) {
  // Steps fall on frames 0, 3, 6 and so on after the press, so 497 frames hold 166 of them (the
  // last on 495) and frame 498 brings the 167th. The quarter second is then 15 frames, split as 14
  // and 1 to catch the panel on both sides.
  Result r = runScript(open(g) + "down PressArea\nframes 497\n" + get("myProgress") + "frames 1\n" + get("myProgress") +
                       "show BatteryLevel\nframes 14\nshow Finish\nframes 1\nshow Finish\nshow PressArea\n" + get("inGame") +
                       (g.deadFlag ? get("workingStopOnBetteryDie") : ""));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(level(r, 0), 0.004, 1e-5);  // 166 steps
  EXPECT_NEAR(level(r, 1), -0.002, 1e-5);
  // The level itself goes below zero, 1 - 167 * 0.006 = -0.002, while the displayed bar stops at
  // 0.
  EXPECT_EQ(fill(r, "BatteryLevel"), 0);
  EXPECT_FALSE(active(r, "Finish", 0));  // 0.05 + 0.2 s after the last step, not before
  EXPECT_TRUE(active(r, "Finish", 1));
  // Gadgets with the dead flag hide the press area when empty; the others leave it in place.
  EXPECT_EQ(active(r, "PressArea"), !g.deadFlag);
  EXPECT_EQ(r.got(member(g, "inGame")), "false");
  if (g.deadFlag) EXPECT_EQ(r.got(member(g, "workingStopOnBetteryDie")), "false");
}

TEST_P(Battery, AReleaseBeforeTheEmptyStepsPreventsThemAndTheNextPressRunsThemAFifthOfASecondIn) {
  // Frame 500 lies after the last drain step on 498 and before the panel is due on 513. On the
  // second press only the 0.2 s wait is left, 12 frames, checked after 11 and after 12.
  Result r = runScript(open(g) + "down PressArea\nframes 500\nup PressArea\nframes 30\nshow Finish\n" +
                       "down PressArea\nframes 11\nshow Finish\nframes 1\nshow Finish\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(active(r, "Finish", 0));
  EXPECT_FALSE(active(r, "Finish", 1));
  EXPECT_TRUE(active(r, "Finish", 2));
}

// The gadgets that show the counter on a bar.
class BatteryBar : public Battery {};

TEST_P(BatteryBar, IsExactlyFullOnThe30thCounterPassStaysFullAndFallsIn29) {
  const std::string bar = std::string("show ") + g.bar + "\n";
  // The press is the first pass, so 28 more frames make 29 of 30 and one more fills the bar. The
  // release likewise counts as the first falling pass: with 27 frames it makes 28, and the 29th
  // empties the bar.
  Result r = runScript(open(g) + "down PressArea\nframes 28\n" + bar + "frames 1\n" + bar + get("currCountdownValue") +
                       "frames 120\n" + bar + "up PressArea\nframes 27\n" + bar + "frames 1\n" + bar + "frames 5\n" +
                       get("currCountdownValue"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(fill(r, g.bar, 0), 29.0 / 30, 1e-6);  // the trace keeps 6 decimals
  EXPECT_EQ(fill(r, g.bar, 1), 1);  // exactly: the saber's hum waits for it
  EXPECT_EQ(r.got(member(g, "currCountdownValue"), 0), "29.0");
  EXPECT_EQ(fill(r, g.bar, 2), 1);
  EXPECT_NEAR(fill(r, g.bar, 3), 1.0 / 30, 1e-6);
  EXPECT_EQ(fill(r, g.bar, 4), 0);
  EXPECT_EQ(r.got(member(g, "currCountdownValue"), 1), "0.0");  // the fall ends at empty
}

TEST_P(Battery, TwoFingersDrainTwiceAsFastAndTheFirstReleaseStopsBoth) {
  auto drained = [&](std::initializer_list<int> fingers) {
    // Finger 1 stays down for another 30 frames after finger 0 lifts, long enough for ten more
    // steps if the drain were still running.
    Result r = runScript(open(g) + fingersDown(fingers) + held(29, fingers) + get("myProgress") + touchAt(0, "ended") +
                         touchAt(1, "stationary") + "frames 1\n" + held(30, {1}) + get("myProgress"));
    // ASSERT_TRUE returns without a value, so it cannot be used in a lambda that returns a number.
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(level(r, 1), level(r, 0)) << "nothing drains after the first release";
    return 1 - level(r, 0);
  };
  double one = drained({0}), two = drained({0, 1});
  // The press and 29 held frames hold the steps on frames 0 to 27, ten in all, so one finger
  // drains 0.06 and two drain 0.12.
  EXPECT_NEAR(one, 10 * 0.006, 1e-5);
  EXPECT_NEAR(two, 2 * one, 1e-5);
}

TEST_P(Battery, ChargeRefillsWhateverTheLevelAndRequestsAnInterstitial) {
  // The first Charge comes at a partly drained level, the second after 540 frames, past the 513
  // needed to empty a full battery and show the panel.
  Result r = runScript(open(g) + "down PressArea\nframes 60\nup PressArea\nframes 5\ncall " + member(g, "Charge") + "\n" +
                       get("myProgress") + "show BatteryLevel\nshow Finish\n" + get("inGame") +
                       // emptied: the panel shows; Charge puts the press area back
                       "down PressArea\nframes 540\nup PressArea\nframes 2\nshow Finish\nshow PressArea\ncall " +
                       member(g, "Charge") + "\nshow Finish\nshow PressArea\n" + get("myProgress") +
                       (g.deadFlag ? get("workingStopOnBetteryDie") : ""));
  ASSERT_TRUE(r.ok) << r.error;
  // Compared exactly: Charge must set the level to 1, not add to what was left.
  EXPECT_EQ(level(r, 0), 1);
  EXPECT_EQ(fill(r, "BatteryLevel"), 1);
  EXPECT_FALSE(active(r, "Finish", 0));
  EXPECT_EQ(r.got(member(g, "inGame")), "true");
  // The click and the interstitial come in the frame of each Charge.
  auto charges = r.events("sound.oneshot", "clip", "click");
  ASSERT_EQ(charges.size(), 2u);
  for (const Line& c : charges) {
    bool asked = false;
    // Either log text counts, since the request may be answered by the mediated service or by the
    // fallback.
    for (const Line& l : r.lines)
      if (l.frame() == c.frame() && l.ev() == "log" && (l.str("text") == "Show Admob" || l.str("text") == "Showing interstitial"))
        asked = true;
    EXPECT_TRUE(asked) << "no interstitial in frame " << c.frame();
  }
  EXPECT_TRUE(active(r, "Finish", 1));
  EXPECT_EQ(active(r, "PressArea", 0), !g.deadFlag);
  EXPECT_FALSE(active(r, "Finish", 2));
  EXPECT_TRUE(active(r, "PressArea", 1));
  EXPECT_EQ(level(r, 1), 1);
  if (g.deadFlag) EXPECT_EQ(r.got(member(g, "workingStopOnBetteryDie")), "true");
}

std::string nameOf(const ::testing::TestParamInfo<Gadget>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Gadgets, Battery, ::testing::Values(kSaber, kTaser, kTrimmer), nameOf);
// The trimmer is left out because the bar test needs a gadget that shows its counter on a bar.
INSTANTIATE_TEST_SUITE_P(Gadgets, BatteryBar, ::testing::Values(kSaber, kTaser), nameOf);

}  // namespace
}  // namespace pb::test
