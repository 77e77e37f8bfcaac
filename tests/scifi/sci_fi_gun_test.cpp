// The sci-fi gun's controller, driven as a user drives it: the magazine and
// its empty panel, the fire-mode buttons, the background and hide buttons,
// and the way back.
#include "shell/selection_manager.h"
#include "tests/scifi/scifi_fixture.h"

namespace pb::test {
namespace {

class SciFiGunScreen : public SciFiScreen {};

TEST_F(SciFiGunScreen, OpensOnTheChosenGunWithItsSoundAndAFullMagazine) {
  for (int g : {Blaster, PlasmaGun, PulseRifle, RayGun}) {
    SCOPED_TRACE(g);
    lines.clear();
    open(g);
    EXPECT_EQ(gun().bulletNum, g);
    ASSERT_NE(gun().fireSound, nullptr);
    EXPECT_EQ(gun().fireSound->name, shotClip(g));
    for (int other = 0; other < 4; ++other) EXPECT_EQ(gun().GunObj[other]->activeSelf(), other == g);
    EXPECT_EQ(gun().text->text, "30");
    EXPECT_EQ(gun().backgroundImg->sprite->name, "bg_scifi_0");
    EXPECT_TRUE(gun().Single);
    EXPECT_EQ(errors(), 0);
  }
}

TEST_F(SciFiGunScreen, ThirtyShotsEmptyTheMagazineAndTheThirtyFirstIsNotCounted) {
  open(PulseRifle);
  run("call SciFiGun.ToogleFunc 2\n");  // automatic: the empty magazine falls back to single
  for (int i = 0; i < 30; ++i) tap();
  EXPECT_EQ(shots(), 30);
  EXPECT_EQ(count("sound.oneshot", "clip", shotClip(PulseRifle)), 30);
  EXPECT_EQ(gun().shellCount, 0);
  EXPECT_EQ(gun().text->text, "0");
  EXPECT_TRUE(gun().finish->activeSelf());
  EXPECT_TRUE(gun().Single);
  EXPECT_FALSE(gun().Auto);
  EXPECT_FALSE(gun().Shake);
  EXPECT_EQ(gun().singleImg->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(gun().autoImg->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(gun().shakeImg->color, (Color{1, 1, 1, 0}));

  // The 31st shot: no sound and no count, yet a projectile flies.
  run("wait 1\n");
  ASSERT_TRUE(inFlight().empty());
  tap();
  EXPECT_EQ(shots(), 31);
  EXPECT_EQ(count("sound.oneshot", "clip", shotClip(PulseRifle)), 30);
  EXPECT_EQ(gun().shellCount, 0);
  EXPECT_EQ(inFlight().size(), 1u);

  // Reload: full again, the panel goes and an interstitial is asked for.
  const int ads = count("fallback.interstitial.show") + count("ads.interstitial.show");
  run("click Reload\n");
  EXPECT_EQ(gun().shellCount, 30);
  EXPECT_EQ(gun().text->text, "30");
  EXPECT_FALSE(gun().finish->activeSelf());
  EXPECT_EQ(count("fallback.interstitial.show") + count("ads.interstitial.show"), ads + 1);
  EXPECT_TRUE(gun().Single);  // the mode stays single until the user picks another
}

TEST_F(SciFiGunScreen, ACountAboveThirtyIsNotCountedUntilAReload) {
  open(Blaster);
  gun().shellCount = 31;
  tap();
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(gun().shellCount, 31);
  EXPECT_EQ(count("sound.oneshot", "clip", shotClip(Blaster)), 0);
  gun().Reload();
  tap();
  EXPECT_EQ(gun().shellCount, 29);
}

TEST_F(SciFiGunScreen, TheModeButtonsSwitchTheFlagsAndIndicatorsAndClick) {
  open(Blaster);
  struct Case {
    const char* button;  // empty: the operation with `mode`, which no button has
    int mode;
    bool single, automatic, shake;
  };
  const Case cases[] = {
      {"AutoMode", 2, false, true, false},  {"ShakeMode", 3, false, false, true}, {"", 0, false, false, true},
      {"", 4, false, false, true},          {"SingleMode", 1, true, false, false}, {"", -1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const int clicks = count("sound.oneshot", "clip", "click");
    run(std::string(*c.button ? std::string("click ") + c.button : "call SciFiGun.ToogleFunc " + std::to_string(c.mode)) +
        "\n");
    EXPECT_EQ(count("sound.oneshot", "clip", "click"), clicks + 1);
    EXPECT_EQ(gun().Single, c.single);
    EXPECT_EQ(gun().Auto, c.automatic);
    EXPECT_EQ(gun().Shake, c.shake);
    EXPECT_EQ(gun().singleImg->color.a, c.single ? 1 : 0);
    EXPECT_EQ(gun().autoImg->color.a, c.automatic ? 1 : 0);
    EXPECT_EQ(gun().shakeImg->color.a, c.shake ? 1 : 0);
  }
}

TEST_F(SciFiGunScreen, TheBackgroundButtonGoesRoundThePicturesOneToEleven) {
  open(RayGun);
  std::vector<std::string> shown;
  for (int press = 1; press <= 13; ++press) {
    run("click BackgroundButton\n");
    shown.push_back(gun().backgroundImg->sprite->name);
  }
  EXPECT_EQ(shown[0], "bg_scifi_1");
  EXPECT_EQ(shown[10], "bg_scifi_11");
  EXPECT_EQ(shown[11], "bg_scifi_1");  // the twelfth press: picture 1, never picture 0
  EXPECT_EQ(shown[12], "bg_scifi_2");
  EXPECT_EQ(count("sound.oneshot", "clip", "click"), 13);
}

TEST_F(SciFiGunScreen, TheHideButtonHidesThenShowsTheControlsAndAsksThePacingEachTime) {
  open(Blaster);
  run("wait 16\n");  // the screen's pacing lets the first paced ad through after 15 seconds
  auto ads = [&] { return count("fallback.interstitial.show") + count("ads.interstitial.show"); };
  const int before = ads();
  run("click HideButton\n");
  EXPECT_FALSE(gun().isUIActive);
  for (const Ref<Object>& o : gun().UI) EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_TRUE(engine.find("HideButton"));  // the hide button stays
  EXPECT_TRUE(launcher().object().activeInHierarchy());  // and so does the gun
  EXPECT_EQ(ads(), before + 1);
  run("wait 16\nclick HideButton\n");
  EXPECT_TRUE(gun().isUIActive);
  for (const Ref<Object>& o : gun().UI) EXPECT_TRUE(o->activeSelf()) << o->name();
  EXPECT_EQ(ads(), before + 2);
  EXPECT_EQ(count("sound.oneshot", "clip", "click"), 2);
}

TEST_F(SciFiGunScreen, BackLoadsTheHubClicksSwitchesTheTorchOffAndAsksForAnAd) {
  open(PlasmaGun);
  tap();
  run("click Back\n");
  auto load = lines.end(), clickAt = lines.end(), torchOff = lines.end(), ad = lines.end();
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (it->ev() == "scene.load" && it->str("name") == "ModeSelection") load = it;
    if (it->ev() == "sound.oneshot" && it->str("clip") == "click") clickAt = it;
    if (it->ev() == "torch" && it->str("on") == "false") torchOff = it;
    if (it->ev() == "fallback.interstitial.show" || it->ev() == "ads.interstitial.show") ad = it;
  }
  ASSERT_NE(load, lines.end());
  ASSERT_NE(clickAt, lines.end());
  ASSERT_NE(torchOff, lines.end());
  ASSERT_NE(ad, lines.end());
  // In the press's frame: the click, the torch and the ad, then the load at its end.
  EXPECT_EQ(clickAt->frame(), load->frame());
  EXPECT_LT(clickAt, torchOff);
  EXPECT_LT(torchOff, ad);
  EXPECT_LT(ad, load);
  EXPECT_EQ(SelectionManager::_ModeName, "SciFiGun");  // the hub reopens the sci-fi guns
}

}  // namespace
}  // namespace pb::test
