// A full-screen ad takes every touch and shake: nothing of the screen behind
// it fires, on the screens that read raw touches, the pointer or the
// accelerometer.
#include <gtest/gtest.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

constexpr const char* kTapMiddle = "touch 0 began 540 960\nframes 1\ntouch 0 ended 540 960\nframes 1\n";
constexpr const char* kShake = "accel 1 2 0\nframes 10\naccel 0 0 -1\nframes 1\n";

TEST(InputUnderAds, NothingBehindAFullScreenAdFires) {
  struct Case {
    const char* name;
    const char* screen;  // the address and its set-up
    std::string underAd;
    const char* after = "";  // once the ad has closed
  } cases[] = {
      {"shooting screen: a tap", "open hand-guns/pistol\nframes 2\n", kTapMiddle},
      {"shooting screen: shake fire", "prefs set FireModeValue 3\nopen hand-guns/pistol\nframes 2\n", kShake},
      {"sci-fi gun: shake fire", "open sci-fi-gun/blaster\nframes 2\ncall SciFiGun.ToogleFunc 3\n", kShake},
      {"light saber: a swing begun under the ad plays nothing once the blade is lit at rest",
       "open light-saber/red-saber\nframes 2\ncall LightSaber.Charge\n",  // its interstitial
       "accel 0 -2 -2.8284271\ntouch 0 began 540 960\nframes 1\ntouch 0 ended 540 960\naccel 0 0 -1\nframes 1\n",
       "down PressArea\nframes 40\nup PressArea\nframes 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(std::string("prefs set FirstTimeFire 1\nstart ModeSelection\nwait 2\n") + c.screen +
                         "call AdsManager.ShowInterstitial\nframes 1\nshow AdScreen\n" + c.underAd +
                         "click AdClose\nframes 2\n" + c.after);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.shown("AdScreen")->str("active"), "true");
    auto shown = r.first("ads.interstitial.show");
    auto hidden = r.first("ads.interstitial.hidden");
    ASSERT_TRUE(shown && hidden);
    for (const Line& l : r.lines) {
      if (l.t() < shown->t() || l.t() > hidden->t()) continue;
      EXPECT_NE(l.ev(), "torch") << l.raw;
      EXPECT_NE(l.ev(), "haptic") << l.raw;
      EXPECT_NE(l.str("clip").rfind("shot_", 0), 0u) << l.raw;
    }
    EXPECT_FALSE(r.first("sound.oneshot", "clip", "shake_0"));
    EXPECT_FALSE(r.first("sound.oneshot", "clip", "shake_1"));
  }
}

}  // namespace
}  // namespace pb::test
