// The time bomb and grenades, timed as a user sees them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// Boots into the bomb screen with the given mode, as the hub would.
std::string bombScreen(const char* select) {
  // `select` holds the operation with its argument, so "SelectTimeBomb 0" becomes the line "call
  // SelectionManager.SelectTimeBomb 0". The script ends in a newline, so tests can append commands
  // directly.
  return std::string("start ModeSelection\nframes 1\ncall SelectionManager.") + select + "\nframes 1\n";
}

TEST(TimeBomb, TheCountdownStaysBetweenZeroAndFifteenInStepsOfThree) {
  // The bomb opens set to 3. The presses take it to 0, to 0 again because the second Decrement
  // meets the lower limit, then to 6, 12 and 15. The gets are numbered from 0 in script order,
  // which is the index the checks use.
  Result r = runScript(bombScreen("SelectTimeBomb 0") +
                       "call GamePlay.Decrement\nget GamePlay.countValue\ncall GamePlay.Decrement\nget GamePlay.countValue\n"
                       "call GamePlay.Increment\ncall GamePlay.Increment\nget GamePlay.countValue\ncall GamePlay.Increment\n"
                       "call GamePlay.Increment\nget GamePlay.countValue\ncall GamePlay.Increment\nget GamePlay.countValue\n"
                       "show TimeText\nshow Header\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.got("GamePlay.countValue", 0), "0");
  EXPECT_EQ(r.got("GamePlay.countValue", 1), "0");
  EXPECT_EQ(r.got("GamePlay.countValue", 2), "6");
  EXPECT_EQ(r.got("GamePlay.countValue", 3), "12");
  EXPECT_EQ(r.got("GamePlay.countValue", 4), "15");
  EXPECT_EQ(r.shown("TimeText")->str("text"), "15");
  EXPECT_EQ(r.shown("Header")->str("active"), "false");
  EXPECT_EQ(r.events("sound.oneshot", "clip", "count").size(), 7u);  // every press counts, even at a limit
}

TEST(TimeBomb, ACountdownOfThreeShowsTwoOneZeroThenExplodes) {
  // Sixty frames make one second, so 59 frames and then 1 straddle the first tick. The next two
  // waits end on the second and third ticks, and the last 3 seconds leave room for the blast and
  // the crack.
  Result r = runScript(bombScreen("SelectTimeBomb 1") + R"(
call GamePlay.DoExplode
frames 59
show GamePlay.timeText1
frames 1
show GamePlay.timeText1
wait 1
show GamePlay.timeText1
wait 1
show GamePlay.timeText1
show TimeText
wait 3
)");
  ASSERT_TRUE(r.ok) << r.error;
  // The play frame: the ticking starts and the controls hide.
  auto tick = r.first("channel.start", "channel", "timerCountDown");
  ASSERT_TRUE(tick);
  // Times are taken from the start of the ticking, because booting and selecting have already used
  // some frames.
  double t0 = tick->t();
  EXPECT_EQ(r.shown("GamePlay.timeText1", 0)->str("text"), "00:3");  // not yet changed at 59 frames
  EXPECT_EQ(r.shown("GamePlay.timeText1", 1)->str("text"), "00:2");
  EXPECT_EQ(r.shown("GamePlay.timeText1", 2)->str("text"), "00:1");
  EXPECT_EQ(r.shown("GamePlay.timeText1", 3)->str("text"), "00:0");
  EXPECT_EQ(r.shown("TimeText")->str("text"), "0");
  auto boom = r.first("sound.oneshot", "clip", "explosion");
  ASSERT_TRUE(boom);
  // Three ticks of one second, then half a second more. A countdown of 0 keeps only that half
  // second, as the next test checks.
  EXPECT_NEAR(boom->t() - t0, 3.5, 1e-6);
  // The channel may be stopped more than once in a run, so the last stop is compared with the
  // blast.
  auto stops = r.events("channel.stop", "channel", "timerCountDown");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back().frame(), boom->frame());  // the ticking stops with the blast
  EXPECT_NEAR(r.first("sound.oneshot", "clip", "crack")->t() - t0, 4.5, 1e-6);
}

TEST(TimeBomb, ACountdownOfZeroExplodesHalfASecondAfterPlay) {
  // One Decrement takes the opening 3 to 0, which leaves DoExplode no seconds to count.
  Result r = runScript(bombScreen("SelectTimeBomb 2") +
                       "call GamePlay.Decrement\ncall GamePlay.DoExplode\nwait 1\nshow GamePlay.timeText1\n");
  ASSERT_TRUE(r.ok) << r.error;
  double t0 = r.first("channel.start", "channel", "timerCountDown")->t();
  EXPECT_NEAR(r.first("sound.oneshot", "clip", "explosion")->t() - t0, 0.5, 1e-6);
  EXPECT_EQ(r.shown("GamePlay.timeText1")->str("text"), "00:3");  // no tick was shown
}

TEST(Grenade, VanishesHalfASecondAfterTheTapThenCracksThenAsksForAnAd) {
  // The grenade is still there 29 frames after the tap; the 30th, half a second in, puts the blast
  // in its place. One more second brings the crack screen, and another the ad request.
  Result r = runScript(bombScreen("SelectSciFiGrenade 1") + R"(
show Grenade
click Grenade
frames 29
show Grenade
frames 1
show Grenade
show ExplosionScifi1
show Explosion
wait 1
show CrackScreen
show ExplosionScifi1
wait 1
get GamePlay.grenadeMode
get GamePlay.scifiMode
)");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("Grenade", 0)->str("sprite"), "grenade_pulse");
  auto pin = r.first("sound.oneshot", "clip", "pin");
  ASSERT_TRUE(pin);
  EXPECT_EQ(r.shown("Grenade", 1)->str("active"), "true");
  EXPECT_EQ(r.shown("Grenade", 2)->str("active"), "false");
  // The sci-fi grenade's own blast, not the bomb's.
  EXPECT_EQ(r.shown("ExplosionScifi1", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("Explosion")->str("active"), "false");
  EXPECT_EQ(r.shown("CrackScreen")->str("active"), "true");
  EXPECT_EQ(r.shown("ExplosionScifi1", 1)->str("active"), "false");
  auto boom = r.first("sound.oneshot", "clip", "explosion");
  auto crack = r.first("sound.oneshot", "clip", "crack");
  EXPECT_NEAR(boom->t() - pin->t(), 0.5, 1e-6);
  EXPECT_NEAR(crack->t() - boom->t(), 1.0, 1e-6);
  // The interstitial request comes 1 s after the crack.
  size_t ad = 0;
  // Either message counts as a request, and those logged up to the crack are left out. The last
  // match is kept. With none, ad stays 0, the difference below comes out negative and the check
  // fails.
  for (auto& l : r.lines)
    if (l.ev() == "log" && (l.str("text") == "Showing interstitial" || l.str("text") == "Show Admob") &&
        l.t() > crack->t())
      ad = l.frame();
  EXPECT_NEAR(ad / 60.0 - crack->frame() / 60.0, 1.0, 1e-6);
  EXPECT_EQ(r.got("GamePlay.scifiMode"), "true");
}

TEST(TimeBomb, ReloadPutsTheBombBack) {
  // One Increment sets 6, so the last tick falls at 6 s and the blast at 6.5 s. By 7 s the face
  // reads 00:0 and the bomb has gone off.
  Result r = runScript(bombScreen("SelectTimeBomb 0") + R"(
call GamePlay.Increment
call GamePlay.DoExplode
wait 7
show GamePlay.timeText1
call GamePlay.Reload
get GamePlay.countValue
show TimeText
show GamePlay.timeText1
show Increment
show PlayIcon
show Bomb
show CrackScreen
get GamePlay.scifiMode
)");
  ASSERT_TRUE(r.ok) << r.error;
  // Reload goes back to the opening 3, not to the 6 chosen before play.
  EXPECT_EQ(r.got("GamePlay.countValue"), "3");
  EXPECT_EQ(r.shown("TimeText")->str("text"), "3");
  EXPECT_EQ(r.shown("TimeText")->str("active"), "true");
  EXPECT_EQ(r.shown("GamePlay.timeText1", 0)->str("text"), "00:0");  // counted down
  EXPECT_EQ(r.shown("GamePlay.timeText1", 1)->str("text"), "00:3");  // the bomb's face reads the time it is set to
  EXPECT_EQ(r.shown("Increment")->str("active"), "true");
  EXPECT_EQ(r.shown("PlayIcon")->str("active"), "true");
  EXPECT_EQ(r.shown("Bomb")->str("active"), "true");
  EXPECT_EQ(r.shown("CrackScreen")->str("active"), "false");
  EXPECT_EQ(r.got("GamePlay.scifiMode"), "false");
  EXPECT_TRUE(r.first("sound.oneshot", "clip", "click"));
}

TEST(TimeBomb, BackLoadsTheHubAndAsksForAnAd) {
  Result r = runScript(bombScreen("SelectTimeBomb 0") + "call GamePlay.BackClick\nframes 1\nshow TimeBomb\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto load = r.events("scene.load", "name", "ModeSelection");
  // The first load is the script's own start, the second comes from BackClick.
  ASSERT_EQ(load.size(), 2u);
  EXPECT_TRUE(r.first("log", "text", "Show Admob"));
  EXPECT_EQ(r.shown("TimeBomb")->str("active"), "true");
}

}  // namespace
}  // namespace pb::test

namespace pb::test {
namespace {

// A blast as the two modes set it off: the bomb at a countdown of 0, the
// grenade by a tap. Its objects: the blast shown and its white flash.
struct Blast {
  const char* name;
  const char* select;
  const char* trigger;
  // This path goes into the show command and also looks up its result. The grenade's number in
  // `select` has to agree with it: SelectSciFiGrenade 2 sets off ExplosionScifi2.
  const char* flash;
};
const Blast kBlasts[] = {
    {"bomb", "SelectTimeBomb 0", "call GamePlay.Decrement\ncall GamePlay.DoExplode\n", "Canvas/Explosion/Flash"},
    {"grenade", "SelectSciFiGrenade 2", "click Grenade\n", "Canvas/ExplosionScifi2/Flash"},
};

TEST(Blast, RumblesOnceUnlessVibrationIsOffAndItsFlashFollowsTheScreenFlashSwitchAndReducedMotion) {
  // Both preferences work as "off" switches: 1 disables the effect, while 0 or a missing key
  // leaves it on. Reduced motion takes away the flash but keeps the rumble.
  struct Setting {
    const char* prefs;
    bool rumble, flash;
  } settings[] = {
      {"", true, true},
      {"prefs set HapticCheck 1\n", false, true},
      {"prefs set EffectCheck 1\n", true, false},
      {"prefs set HapticCheck 0\nprefs set EffectCheck 0\n", true, true},
      {"reduced-motion on\n", true, false},
  };
  for (const Blast& b : kBlasts)
    for (const Setting& s : settings) {
      std::string what = std::string(b.name) + " with \"" + s.prefs + "\"";
      // The wait of 0.5 s reaches the blast, where the flash is read. The 2 s after it give a
      // second rumble time to turn up in the count.
      Result r = runScript(std::string(s.prefs) + bombScreen(b.select) + b.trigger + "wait 0.5\nshow " + b.flash +
                           "\nwait 2\n");
      ASSERT_TRUE(r.ok) << r.error;
      auto boom = r.first("sound.oneshot", "clip", "explosion");
      ASSERT_TRUE(boom) << what;
      auto rumbles = r.events("vibrate");
      ASSERT_EQ(rumbles.size(), s.rumble ? 1u : 0u) << what;
      if (s.rumble) {
        EXPECT_EQ(rumbles[0].frame(), boom->frame()) << what;  // with the bang
        EXPECT_GE(rumbles[0].num("ms"), 400) << what;           // a strong rumble, not a tick
      }
      auto flash = r.shown(b.flash);
      ASSERT_TRUE(flash) << what;
      // The flash object comes on even when the flash is switched off, so only its alpha tells the
      // two cases apart.
      EXPECT_EQ(flash->str("active"), "true") << what;
      std::string color = flash->str("color");  // [r,g,b,a]
      // For "[1,1,1,0.8]" the text after the last comma is "0.8]"; strtod stops at the bracket and
      // gives 0.8.
      double alpha = std::strtod(color.c_str() + color.rfind(',') + 1, nullptr);
      EXPECT_EQ(alpha > 0.5, s.flash) << what << ": " << color;
    }
}

TEST(TimeBomb, TheReloadControlShowsOnlyOnceThereIsSomethingToPutBack) {
  for (const Blast& b : kBlasts) {
    // The blast comes 0.5 s after the trigger and the crack at 1.5 s. The second show, at 0.2 s,
    // is before both, and the third, at 1.6 s, just after the crack.
    Result r = runScript(bombScreen(b.select) + "show Reload\n" + b.trigger + "wait 0.2\nshow Reload\nwait 1.4\n" +
                         "show Reload\nclick Reload\nshow Reload\nshow CrackScreen\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.shown("Reload", 0)->str("active"), "false") << b.name << ": set";
    EXPECT_EQ(r.shown("Reload", 1)->str("active"), "false") << b.name << ": counting / pin pulled";
    EXPECT_EQ(r.shown("Reload", 2)->str("active"), "true") << b.name << ": the cracked screen";
    EXPECT_EQ(r.shown("Reload", 3)->str("active"), "false") << b.name << ": put back";
    EXPECT_EQ(r.shown("CrackScreen")->str("active"), "false") << b.name;
  }
}

TEST(TimeBomb, TheSettingsPanelOpensFromTheBombScreenAndBackClosesIt) {
  Result r = runScript(bombScreen("SelectTimeBomb 1") +
                       "click SettingsButton\nshow SettingPanel\nclick Haptic\nback\nshow SettingPanel\nprefs dump\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("SettingPanel", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("SettingPanel", 1)->str("active"), "false");
  EXPECT_TRUE(r.first("prefs.set", "key", "HapticCheck"));
  // The one load is the script's start; leaving the bomb screen would add a second.
  EXPECT_TRUE(r.events("scene.load", "name", "ModeSelection").size() == 1u);  // back closed the panel only
}

}  // namespace
}  // namespace pb::test
