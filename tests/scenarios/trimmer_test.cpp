// The trimmer: its pictures, its vibration at every pass of the battery
// model, and a press with a dead battery.
#include <map>

#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {

std::map<long, int> vibrationsPerFrame(const Result& r) {
  std::map<long, int> n;
  for (const Line& v : r.events("vibrate")) ++n[v.frame()];
  return n;
}

TEST(Trimmer, SetTrimmerImageGivesEachPictureTheModelsSprite) {
  Result r = runScript(open(kTrimmer) + "call Trimmer.SetTrimmerImage 2\nshow TrimmerOff\nshow TrimmerRunning\n" +
                       "show TrimmerBlade\nshow Shade\nshow ShadeCore\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("TrimmerOff")->str("sprite"), "trimmer_still_2");
  EXPECT_EQ(r.shown("TrimmerRunning")->str("sprite"), "trimmer_run_2");
  EXPECT_EQ(r.shown("TrimmerBlade")->str("sprite"), "trimmer_blade_2");
  EXPECT_NEAR(alpha(r, "Shade"), 0.6, 1e-6);
  EXPECT_NEAR(alpha(r, "ShadeCore"), 0.3, 1e-6);
}

TEST(Trimmer, HeldItRunsAndReleasedItRestsAgain) {
  // A finger holds it while the scripted pointer flips the flash switch.
  Result r = runScript(open(kTrimmer, 1) + "show TrimmerOff\n" + fingersDown({0}) + held(2, {0}) +
                       "show TrimmerOff\nshow TrimmerRunning\nshow Shade\nshow FlashAnim\n" + touchAt(0, "stationary") +
                       "click FlashSwitch\n" + held(3, {0}) + "get Trimmer.refFlash\nshow FlashAnim\n" +
                       touchAt(0, "ended") + "frames 1\nshow TrimmerOff\nshow TrimmerRunning\nshow Shade\nshow FlashAnim\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("TrimmerOff", 0)->str("sprite"), "trimmer_still_1");
  EXPECT_TRUE(active(r, "TrimmerOff", 0));
  EXPECT_FALSE(active(r, "TrimmerOff", 1));
  EXPECT_TRUE(active(r, "TrimmerRunning", 0));
  EXPECT_TRUE(active(r, "Shade", 0));
  EXPECT_TRUE(active(r, "FlashAnim", 0));
  EXPECT_EQ(r.got("Trimmer.refFlash"), "false");
  EXPECT_TRUE(active(r, "FlashAnim", 1));  // switching the flash off while held leaves it until the release
  EXPECT_TRUE(active(r, "TrimmerOff", 2));
  EXPECT_FALSE(active(r, "TrimmerRunning", 1));
  EXPECT_FALSE(active(r, "Shade", 1));
  EXPECT_FALSE(active(r, "FlashAnim", 2));
  auto buzz = r.first("channel.start", "channel", "TrimmerSound");
  ASSERT_TRUE(buzz);
  EXPECT_GT(r.events("channel.stop", "channel", "TrimmerSound").back().frame(), buzz->frame());
}

TEST(Trimmer, VibratesThreeTimesAtThePressThenEveryCounterPassUpToThe91stAndEveryDrainStep) {
  Result r = runScript(open(kTrimmer) + "down PressArea\nframes 110\nget Trimmer.currCountdownValue\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto buzz = r.first("channel.start", "channel", "TrimmerSound");
  ASSERT_TRUE(buzz);
  const long press = buzz->frame();
  auto n = vibrationsPerFrame(r);
  EXPECT_EQ(n[press], 3);  // the counter's first pass, the first drain step, the press itself
  for (long k = 1; k <= 110; ++k) {
    const int counterPass = k <= 90 ? 1 : 0;  // passes 2 to 91
    const int drainStep = k % 3 == 0 ? 1 : 0;
    EXPECT_EQ(n[press + k], counterPass + drainStep) << "frame " << k << " after the press";
  }
  EXPECT_EQ(r.got("Trimmer.currCountdownValue"), "91.0");
}

TEST(Trimmer, APressWithADeadBatteryShowsNothingYetVibratesUntilTheEmptyStepsRunAgain) {
  // Short holds with rests keep the counter under 90 (past it, it sticks):
  // eleven holds of 15 drain steps, then one that runs the battery dead.
  std::string script = open(kTrimmer);
  for (int i = 0; i < 11; ++i) script += "down PressArea\nframes 44\nup PressArea\nframes 60\n";
  script += "down PressArea\nframes 30\nshow TrimmerRunning\nshow TrimmerOff\nshow Shade\nup PressArea\nframes 10\n"
            "get Trimmer.currCountdownValue\ncall Trimmer.OnPointerDown\nframes 30\n"
            "show TrimmerOff\nshow TrimmerRunning\nshow FlashAnim\nget Trimmer.workingStopOnBetteryDie\n";
  Result r = runScript(script);
  ASSERT_TRUE(r.ok) << r.error;
  // Dead while held: the running picture stays until the release.
  EXPECT_TRUE(active(r, "TrimmerRunning", 0));
  EXPECT_FALSE(active(r, "TrimmerOff", 0));
  EXPECT_FALSE(active(r, "Shade", 0));
  EXPECT_LE(number(r.got("Trimmer.currCountdownValue")), 90);
  long deadPress = 0;
  for (const Line& l : r.lines)
    if (l.str("get") == "Trimmer.currCountdownValue") deadPress = l.frame() + 1;
  auto n = vibrationsPerFrame(r);
  for (long k = -5; k < 30; ++k) EXPECT_EQ(n.count(deadPress + k), k >= 0 && k <= 12 ? 1u : 0u) << "frame " << k;
  EXPECT_TRUE(active(r, "TrimmerOff", 1));
  EXPECT_FALSE(active(r, "TrimmerRunning", 1));
  EXPECT_FALSE(active(r, "FlashAnim", 0));
  EXPECT_EQ(r.got("Trimmer.workingStopOnBetteryDie"), "false");
  for (const Line& l : r.lines)
    if (l.frame() >= deadPress && (l.ev() == "channel.start" || l.str("on") == "true"))
      ADD_FAILURE() << "the dead trimmer did " << l.raw;
}

}  // namespace
}  // namespace pb::test
