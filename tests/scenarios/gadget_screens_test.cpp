// What the three gadget screens share: the panel toggle, hiding the
// controls (with paced interstitials), the way back, the backgrounds of the
// saber and the trimmer, and the flash, sound and vibration switches of the
// taser and the trimmer.
#include <map>

#include "tests/scenarios/gadget_fixture.h"

namespace pb::test {
namespace {

class GadgetScreen : public ::testing::TestWithParam<Gadget> {
 protected:
  const Gadget& g = GetParam();
  std::string call(const char* op) { return "call " + member(g, op) + "\n"; }
  static bool interstitialIn(const Result& r, long frame) {
    for (const Line& l : r.lines)
      if (l.frame() == frame && l.ev() == "log" && (l.str("text") == "Show Admob" || l.str("text") == "Showing interstitial"))
        return true;
    return false;
  }
};

TEST_P(GadgetScreen, ThePanelToggleAndTheHideControlEachComeBackAfterTwoPresses) {
  const char* panel = g.cls == std::string("LightSaber") ? "ColorPalette" : "SwitchTray";
  const std::string showAll = std::string("show ") + panel + "\nshow Back\nshow Battery\n";
  Result r = runScript(open(g) + call("ColorHide") + showAll + call("ColorHide") + showAll + call("hideUI") + showAll +
                       call("hideUI") + showAll + "wait 15.1\n" + call("hideUI") + call("hideUI") + call("hideUI"));
  ASSERT_TRUE(r.ok) << r.error;
  const bool shown[][3] = {{false, true, true}, {true, true, true}, {true, false, false}, {true, true, true}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.shown(panel, i)->str("active"), shown[i][0] ? "true" : "false") << i;
    EXPECT_EQ(r.shown("Back", i)->str("active"), shown[i][1] ? "true" : "false") << i;
    EXPECT_EQ(r.shown("Battery", i)->str("active"), shown[i][2] ? "true" : "false") << i;
  }
  auto clicks = r.events("sound.oneshot", "clip", "click");
  ASSERT_EQ(clicks.size(), 7u);
  // Paced: nothing in the screen's first 15 seconds, then one, then none again.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(interstitialIn(r, clicks[i].frame()), i == 4) << "press " << i;
}

TEST_P(GadgetScreen, BackLoadsTheHubTurnsTheTorchOffAndAsksForAnInterstitial) {
  Result r = runScript(open(g) + call("OnBackGamePlay") + "frames 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto click = r.first("sound.oneshot", "clip", "click");
  ASSERT_TRUE(click);
  EXPECT_EQ(r.events("scene.load", "name", "ModeSelection").back().frame(), click->frame());
  EXPECT_EQ(r.first("torch", "on", "false")->frame(), click->frame());
  EXPECT_TRUE(interstitialIn(r, click->frame()));
}

std::string nameOf(const ::testing::TestParamInfo<Gadget>& i) { return i.param.name; }
INSTANTIATE_TEST_SUITE_P(Gadgets, GadgetScreen, ::testing::Values(kSaber, kTaser, kTrimmer), nameOf);

// The saber and the trimmer: backgrounds 1 to 11 in turn, then 1 again (the
// one the screen opens with, 0, never comes back).
class Backgrounds : public GadgetScreen {};

TEST_P(Backgrounds, TwelvePressesShowOneToElevenThenOne) {
  std::string script = open(g);
  for (int i = 0; i < 12; ++i) script += "click BackgroundButton\nshow Background\n";
  Result r = runScript(script);
  ASSERT_TRUE(r.ok) << r.error;
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(r.shown("Background", i)->str("sprite"), std::string(g.backgrounds) + "_" + std::to_string(i < 11 ? i + 1 : 1));
  EXPECT_EQ(r.events("sound.oneshot", "clip", "click").size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Gadgets, Backgrounds, ::testing::Values(kSaber, kTrimmer), nameOf);

// ---- the switches of the taser and the trimmer ----------------------------------

class Switches : public GadgetScreen {
 protected:
  // The off-marker of a switch is shown (its image enabled) while it is off.
  static bool markerShown(const Result& r, const char* sw, int n) {
    return !r.shown(std::string("Canvas/SwitchTray/") + sw + "/OffMarker", n)->has("enabled");
  }
  static std::string markers() {
    return "show Canvas/SwitchTray/FlashSwitch/OffMarker\nshow Canvas/SwitchTray/SoundSwitch/OffMarker\n"
           "show Canvas/SwitchTray/VibrateSwitch/OffMarker\n";
  }
  std::string flags() {
    return "get " + member(g, "refFlash") + "\nget " + member(g, "refSound") + "\nget " + member(g, "refVibrate") + "\n";
  }
  void expectFlags(const Result& r, int n, bool flash, bool sound, bool vibrate) {
    EXPECT_EQ(r.got(member(g, "refFlash"), n), flash ? "true" : "false") << n;
    EXPECT_EQ(r.got(member(g, "refSound"), n), sound ? "true" : "false") << n;
    EXPECT_EQ(r.got(member(g, "refVibrate"), n), vibrate ? "true" : "false") << n;
  }
  void expectMarkers(const Result& r, int n, bool flash, bool sound, bool vibrate) {
    EXPECT_EQ(markerShown(r, "FlashSwitch", n), flash) << n;
    EXPECT_EQ(markerShown(r, "SoundSwitch", n), sound) << n;
    EXPECT_EQ(markerShown(r, "VibrateSwitch", n), vibrate) << n;
  }
};

TEST_P(Switches, MarkersMatchTheSwitchesAndEachFlipsTwiceBackWithoutASound) {
  Result r = runScript(open(g) + flags() + markers() + "click VibrateSwitch\n" + flags() + markers() +
                       "click VibrateSwitch\n" + flags() + markers() +
                       // all off, then all on again by the operation: the markers stay
                       "click FlashSwitch\nclick SoundSwitch\nclick VibrateSwitch\n" + call("OnBetteryDieOptionEnabled") +
                       flags() + markers());
  ASSERT_TRUE(r.ok) << r.error;
  expectFlags(r, 0, true, true, true);  // every switch on when the screen opens
  expectMarkers(r, 0, false, false, false);
  expectFlags(r, 1, true, true, false);
  expectMarkers(r, 1, false, false, true);
  expectFlags(r, 2, true, true, true);
  expectMarkers(r, 2, false, false, false);
  expectFlags(r, 3, true, true, true);
  expectMarkers(r, 3, true, true, true);
  EXPECT_TRUE(r.events("sound.oneshot", "clip", "click").empty());
}

TEST_P(Switches, VibrationEveryFrameWhileHeldStopsFromTheFrameTheSwitchGoesOff) {
  // A finger holds the press area while the scripted pointer flips the switch.
  Result r = runScript(open(g) + fingersDown({0}) + held(20, {0}) + touchAt(0, "stationary") + "click VibrateSwitch\n" +
                       held(10, {0}) + touchAt(0, "ended") + "frames 5\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto press = r.first("torch", "on", "true");  // the flash animation comes on with the press
  ASSERT_TRUE(press);
  std::map<long, int> perFrame;
  for (const Line& v : r.events("vibrate")) ++perFrame[v.frame()];
  ASSERT_FALSE(perFrame.empty());
  EXPECT_EQ(perFrame.begin()->first, press->frame());
  EXPECT_EQ(perFrame.rbegin()->first, press->frame() + 20);  // the click came in the next frame
  for (long f = press->frame() + 1; f <= press->frame() + 20; ++f) EXPECT_GE(perFrame[f], 1) << "frame " << f;
  // Still held after the switch: the release comes ten frames later.
  EXPECT_EQ(r.events("torch", "on", "false").back().frame(), press->frame() + 32);
}

INSTANTIATE_TEST_SUITE_P(Gadgets, Switches, ::testing::Values(kTaser, kTrimmer), nameOf);

}  // namespace
}  // namespace pb::test
