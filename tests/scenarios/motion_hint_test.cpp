// The shake-fire screens tell a user whose phone gives no motion why a shake
// fires nothing: one line while shake fire is chosen and motion is refused
// or absent, whose tap asks for motion access again; gone once motion comes.
#include <gtest/gtest.h>

#include "shell/motion_hint.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

constexpr const char* kShooting = "prefs set FirstTimeFire 1\nprefs set FireModeValue 3\nstart ModeSelection\n"
                                  "open hand-guns/pistol\nframes 2\n";
// The same place on both screens: above the fire-mode controls.
constexpr const char* kLine = "Canvas/FireModes/MotionHint/MotionHintLine";
constexpr const char* kSciFi = "start ModeSelection\nopen sci-fi-gun/blaster\nframes 2\ncall SciFiGun.ToogleFunc 3\n";

TEST(MotionHint, ShowsWhileShakeFireIsChosenAndMotionIsRefusedOrAbsent) {
  std::string emptyMagazine;
  for (int i = 0; i < 30; ++i) emptyMagazine += "call SciFiGun.OnFire\n";
  struct Case {
    const char* name;
    const char* screen;  // with shake fire chosen
    const char* access;
    std::string change;  // after it, on the same screen
    bool shown;
  } cases[] = {
      {"shooting screen, refused", kShooting, "refused", "", true},
      {"shooting screen, absent", kShooting, "absent", "", true},
      {"shooting screen, granted", kShooting, "granted", "", false},
      {"shooting screen, not known yet", kShooting, "unknown", "", false},
      {"shooting screen, single fire chosen", kShooting, "refused", "click Canvas/FireModes/FireMode0\n", false},
      {"sci-fi gun, refused", kSciFi, "refused", "", true},
      {"sci-fi gun, absent", kSciFi, "absent", "", true},
      {"sci-fi gun, automatic fire chosen", kSciFi, "refused", "call SciFiGun.ToogleFunc 2\n", false},
      {"sci-fi gun, the magazine emptied (back to single fire)", kSciFi, "absent", emptyMagazine, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(std::string("motion-access ") + c.access + "\n" + c.screen + c.change +
                         "frames 1\nshow " + kLine + "\nshow " + kLine + "/Label\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.shown(kLine)->str("active"), c.shown ? "true" : "false");
    if (c.shown) {
      EXPECT_EQ(r.shown(std::string(kLine) + "/Label")->str("text"), MotionHint::kAllow);
    }
  }
}

TEST(MotionHint, ATapAsksForMotionAgainAndTheLineGoesOnceMotionComes) {
  for (const char* screen : {kShooting, kSciFi}) {
    SCOPED_TRACE(screen);
    Result r = runScript(std::string("motion-access refused\n") + screen +
                         "frames 1\nclick " + kLine + "\nmotion-access granted\nframes 1\nshow " + kLine + "\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto asks = r.events("motion.ask");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].str("access"), "refused");
    EXPECT_EQ(r.shown(kLine)->str("active"), "false");
  }
}

TEST(MotionHint, TheMotionAccessCommandTakesItsFourStatesOnly) {
  Result r = runScript("motion-access maybe\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("motion-access takes granted, refused, absent or unknown"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace pb::test
