// The taser: what a press shows, plays and vibrates with each switch, and
// how a dead battery stops it.
#include <vector>

#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {


TEST(Taser, ThePressShowsTheChosenTasersSparksTheShadeAndTheFlashAndCrackles) {
  Result r = runScript(open(kTaser, 2) + "show Taser\ndown PressArea\nframes 5\nshow Sparks_2\nshow Sparks_0\nshow Shade\n" +
                       "show ShadeCore\nshow FlashAnim\nup PressArea\nframes 1\nshow Sparks_2\nshow Shade\nshow FlashAnim\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("Taser")->str("sprite"), "taser_2");
  EXPECT_TRUE(active(r, "Sparks_2"));
  EXPECT_FALSE(active(r, "Sparks_0"));
  EXPECT_TRUE(active(r, "Shade"));
  EXPECT_NEAR(alpha(r, "Shade"), 0.6, 1e-6);
  EXPECT_NEAR(alpha(r, "ShadeCore"), 0.3, 1e-6);
  EXPECT_TRUE(active(r, "FlashAnim"));
  auto crackle = r.first("channel.start", "channel", "TeaserSound");
  ASSERT_TRUE(crackle);
  // The release ends all of it, the torch included.
  auto stop = r.events("channel.stop", "channel", "TeaserSound").back();
  EXPECT_GT(stop.frame(), crackle->frame());
  EXPECT_EQ(r.events("torch", "on", "false").back().frame(), stop.frame());
  EXPECT_FALSE(active(r, "Sparks_2", 1));
  EXPECT_FALSE(active(r, "Shade", 1));
  EXPECT_FALSE(active(r, "FlashAnim", 1));
}

TEST(Taser, WithEverySwitchOffAPressStillShowsShadeAndSparksAndDrainsSilently) {
  Result r = runScript(open(kTaser) + "click FlashSwitch\nclick SoundSwitch\nclick VibrateSwitch\ndown PressArea\n" +
                       "frames 20\nshow Shade\nshow Sparks_0\nshow FlashAnim\nshow ChargeFill\nget Teaser.myProgress\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(active(r, "Shade"));
  EXPECT_TRUE(active(r, "Sparks_0"));
  EXPECT_FALSE(active(r, "FlashAnim"));
  EXPECT_NEAR(r.shown("ChargeFill")->num("fill"), 21.0 / 30, 1e-6);
  EXPECT_NEAR(number(r.got("Teaser.myProgress")), 1 - 7 * 0.006, 1e-6);
  EXPECT_TRUE(r.events("vibrate").empty());
  EXPECT_FALSE(r.first("channel.start", "channel", "TeaserSound"));
  EXPECT_FALSE(r.first("torch", "on", "true"));
}

TEST(Taser, TheSoundSwitchTakesEffectAtTheNextPressTheReleaseStopsWhatPlays) {
  // A finger holds the taser while the scripted pointer flips the switch.
  Result r = runScript(open(kTaser) + fingersDown({0}) + held(5, {0}) + touchAt(0, "stationary") + "click SoundSwitch\n" +
                       held(5, {0}) + touchAt(0, "ended") + "frames 1\n" + fingersDown({0}) + held(5, {0}) +
                       touchAt(0, "ended") + "frames 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto starts = r.events("channel.start", "channel", "TeaserSound");
  ASSERT_EQ(starts.size(), 1u);  // the second press is silent
  std::vector<long> stops;
  for (const Line& l : r.events("channel.stop", "channel", "TeaserSound"))
    if (l.frame() > starts[0].frame()) stops.push_back(l.frame());
  ASSERT_EQ(stops.size(), 2u);  // one per release
  EXPECT_EQ(stops[0], starts[0].frame() + 12);  // the release, not the switch (+6)
}

TEST(Taser, WithADeadBatteryAPressChangesNothingAndTheSwitchesOutliveIt) {
  Result r = runScript(open(kTaser) + "click SoundSwitch\ndown PressArea\nframes 520\nshow Sparks_0\nshow Shade\n" +
                       "up PressArea\nframes 60\nget Teaser.currCountdownValue\n" +
                       // dead: a finger on the screen meets the empty-battery panel; a press that reached the
                       // controller would do nothing either
                       fingersDown({0}) + held(5, {0}) + touchAt(0, "ended") + "frames 1\ncall Teaser.OnPointerDown\n" +
                       "frames 30\nget Teaser.currCountdownValue\nget Teaser.myProgress\nshow Shade\nshow Sparks_0\n" +
                       "get Teaser.refFlash\nget Teaser.refSound\nget Teaser.refVibrate\n" +
                       // recharged, it runs with the same switches
                       "call Teaser.Charge\nwait 3\ndown PressArea\nframes 3\nshow FlashAnim\nup PressArea\n");
  ASSERT_TRUE(r.ok) << r.error;
  // The empty-battery steps hide the shade but leave the sparks until the release.
  EXPECT_TRUE(active(r, "Sparks_0", 0));
  EXPECT_FALSE(active(r, "Shade", 0));
  const double before = number(r.got("Teaser.currCountdownValue", 0));
  EXPECT_EQ(before, 0);
  // From the dead release on, nothing but ads until the recharge's click.
  long deadFrom = 0;
  for (const Line& l : r.lines)
    if (l.str("get") == "Teaser.currCountdownValue") {
      deadFrom = l.frame();
      break;
    }
  for (const Line& l : r.lines) {
    if (l.frame() <= deadFrom || !l.has("ev") || l.ev().rfind("ads.", 0) == 0 || l.ev() == "log" || l.ev() == "analytics")
      continue;
    if (l.ev() == "sound.oneshot" && l.str("clip") == "click") break;
    ADD_FAILURE() << "the dead taser did " << l.raw;
  }
  EXPECT_EQ(number(r.got("Teaser.currCountdownValue", 1)), before);
  EXPECT_LE(number(r.got("Teaser.myProgress")), 0);
  EXPECT_FALSE(active(r, "Shade", 1));
  EXPECT_FALSE(active(r, "Sparks_0", 1));
  EXPECT_EQ(r.got("Teaser.refFlash"), "true");
  EXPECT_EQ(r.got("Teaser.refSound"), "false");
  EXPECT_EQ(r.got("Teaser.refVibrate"), "true");
  EXPECT_TRUE(active(r, "FlashAnim", 0));
  EXPECT_EQ(r.events("channel.start", "channel", "TeaserSound").size(), 0u);
  EXPECT_GT(r.events("vibrate").size(), 500u);
}

}  // namespace
}  // namespace pb::test
