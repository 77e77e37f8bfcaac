// The shooting screen played through the real app: the hub's pick lands on
// its gun, a tap fires it with every effect, the fire modes, the empty
// magazine and the reload, the settings switches, the stored fire mode, and
// the sound behaviour for a damaged store or a selection that names no gun.
#include <gtest/gtest.h>

#include "scenes/gun_table.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// Boots into the shooting screen as the hub's buttons would pick the gun.
std::string gameWith(int category, int gun, const std::string& before = "") {
  // The setup in before goes ahead of start so that stored preferences are in place when the app
  // boots. Category and gun are zero-based and passed on unchecked, which lets a test ask for a
  // gun that does not exist.
  return before + "start ModeSelection\nframes 1\ncall SelectionManager.SelectGunType " + std::to_string(category) +
         "\ncall SelectionManager.SelectGunShooting " + std::to_string(gun) + "\nframes 2\n";
}

// A finger down on the open screen (over the gun, away from the controls)
// in one frame, up in the next. Screen pixels, origin bottom-left.
constexpr const char* kTap = "touch 0 began 540 1100\nframes 1\ntouch 0 ended 540 1100\nframes 1\n";

// Keeps the audio events whose clip name starts with "shot_", in trace order, so the click, empty
// and reload sounds are not counted as shots.
std::vector<Line> shots(const Result& r) {
  std::vector<Line> out;
  for (const Line& l : r.events("audio.play"))
    if (l.str("clip").rfind("shot_", 0) == 0) out.push_back(l);
  return out;
}

// The active flags of the objects of a `get` reply that is an array.
std::vector<bool> activeFlags(const std::string& array) {
  // The marker "active": is 9 characters long, so the value starts at at + 9. For
  // [{"active":true},{"active":false}] the result is {true, false}, and "[]" gives an empty
  // vector. Anything but true right after the colon, even a space, reads as false.
  std::vector<bool> out;
  for (size_t at = array.find("\"active\":"); at != std::string::npos; at = array.find("\"active\":", at + 1))
    out.push_back(array.compare(at + 9, 4, "true") == 0);
  return out;
}

int errorLines(const Result& r) {
  int n = 0;
  for (const Line& l : r.events("log")) n += l.str("level") == "error";
  return n;
}

// The flash, the muzzle fire and the bullet row are each read twice, so index 0 below is the reply
// from before the change and index 1 the one after it.
TEST(ShootingScreen, TheHubsPickShowsItsGunAndATapFiresItWithEveryEffect) {
  Result r = runScript(
      "start ModeSelection\nframes 1\nclick Mode_HandGun\nclick HandGun_1\nframes 2\n"
      "show WeaponsParent/Category0/Revolver/Picture\nshow WeaponsParent/Category0/Pistol/Picture\n"
      "show \"WeaponsParent/Category0/Desert Eagle/Picture\"\nshow GunName\nget gamemanager.bulletPool\n"
      "touch 0 began 540 1100\nframes 1\nshow ScreenFlash\nshow WeaponsParent/Category0/Revolver/MuzzleFire\n"
      "touch 0 ended 540 1100\nwait 0.3\nshow ScreenFlash\nshow WeaponsParent/Category0/Revolver/MuzzleFire\n"
      "get gamemanager.bulletPool\nget gamemanager.getGun\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("WeaponsParent/Category0/Revolver/Picture")->str("active"), "true");
  EXPECT_EQ(r.shown("WeaponsParent/Category0/Pistol/Picture")->str("active"), "false");
  EXPECT_EQ(r.shown("WeaponsParent/Category0/Desert Eagle/Picture")->str("active"), "false");
  EXPECT_EQ(r.shown("GunName")->str("text"), "Revolver");
  EXPECT_EQ(activeFlags(r.got("gamemanager.bulletPool", 0)), std::vector<bool>(6, true));

  auto fired = shots(r);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].str("clip"), "shot_revolver");
  EXPECT_EQ(fired[0].str("object"), "Revolver");
  long f = fired[0].frame();
  auto haptic = r.first("haptic");
  ASSERT_TRUE(haptic);
  EXPECT_EQ(haptic->str("preset"), "warning");
  EXPECT_EQ(haptic->frame(), f);
  auto torch = r.events("torch");
  ASSERT_EQ(torch.size(), 2u);
  EXPECT_EQ(torch[0].str("on"), "true");
  EXPECT_EQ(torch[0].frame(), f);
  EXPECT_EQ(torch[1].str("on"), "false");
  EXPECT_GT(torch[1].frame(), f);
  EXPECT_EQ(r.shown("ScreenFlash", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("WeaponsParent/Category0/Revolver/MuzzleFire", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("ScreenFlash", 1)->str("active"), "false");
  EXPECT_EQ(r.shown("WeaponsParent/Category0/Revolver/MuzzleFire", 1)->str("active"), "false");
  std::vector<bool> row = activeFlags(r.got("gamemanager.bulletPool", 1));
  EXPECT_EQ(row, (std::vector<bool>{true, true, true, true, true, false}));  // image MagzineSize - 1
  EXPECT_EQ(errorLines(r), 0);
}

// One row of the table below. The mode is the stored FireModeValue: 0 single, 1 burst, 2
// automatic, 3 shake. A row with wantShots at -1 has to set minShots, because the default of 0
// would let any count pass.
struct ModeCase {
  const char* name;
  int mode;
  int category, gun;
  std::string input;
  int wantShots;  // -1: at least minShots
  int minShots = 0;
};

TEST(ShootingScreen, FireModes) {
  // The closing vector (0, 0, -1) has a squared length of 1, well under the threshold, so it ends
  // the shaking. More than one shot has to come from the half second before it.
  const std::string shake5 = "accel 1 2 0\nwait 0.5\naccel 0 0 -1\nwait 1\n";       // 1 + 4 = 5.0 exactly
  // 1.9975 squared is 3.99000625, and with the 1 from x the sum is 4.99000625, just short of 5.
  const std::string shake499 = "accel 1 1.9975 0\nwait 0.5\naccel 0 0 -1\nwait 1\n";  // 4.99
  const ModeCase cases[] = {
      {"single: one shot per tap", 0, 0, 0, std::string(kTap) + "wait 1\n", 1},
      {"single: two taps, two shots", 0, 0, 0, std::string(kTap) + "wait 0.3\n" + kTap + "wait 1\n", 2},
      {"single: two fingers in one frame fire two shots", 0, 0, 0,
       "touch 0 began 540 1100\ntouch 1 began 700 1000\nframes 1\ntouch 0 ended 540 1100\ntouch 1 ended 700 1000\n"
       "wait 1\n",
       2},
      {"burst: the pistol's three per tap", 1, 0, 0, std::string(kTap) + "wait 1\n", 3},
      {"burst: a gun of one per burst fires one", 1, 4, 0, std::string(kTap) + "wait 2\n", 1},
      {"automatic: repeats while held", 2, 1, 0, "touch 0 began 540 1100\nwait 0.5\ntouch 0 ended 540 1100\nwait 1\n",
       -1, 5},
      {"shake at a squared length of 5.0 fires, frame after frame", 3, 0, 0, shake5, -1, 2},
      {"shake at 4.99 fires nothing", 3, 0, 0, shake499, 0},
      {"shake mode: a tap fires nothing", 3, 0, 0, std::string(kTap) + "wait 1\n", 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // FirstTimeFire 1 marks the first visit as already made, so the launch restores the stored
    // mode under test.
    std::string prefs = "prefs set FirstTimeFire 1\nprefs set FireModeValue " + std::to_string(c.mode) + "\n";
    Result r = runScript(gameWith(c.category, c.gun, prefs) + c.input + "get GunController1#0.GunAnimator\n");
    ASSERT_TRUE(r.ok) << r.error;
    size_t n = shots(r).size();
    if (c.wantShots >= 0) EXPECT_EQ(n, size_t(c.wantShots));
    else EXPECT_GE(n, size_t(c.minShots));
    EXPECT_EQ(errorLines(r), 0);
  }
}

// The press lasts 0.5 s and a shot comes every 0.075 s, which is 4.5 frames at 60 frames a second.
// That is room for six or seven shots, so the bound of five below leaves slack for rounding to
// whole frames.
TEST(ShootingScreen, AutomaticFireStopsAtTheEndOfTheShotInProgress) {
  Result r = runScript(gameWith(1, 0, "prefs set FirstTimeFire 1\nprefs set FireModeValue 2\n") +
                       "touch 0 began 540 1100\nwait 0.5\ntouch 0 ended 540 1100\nframes 1\nget gamemanager.startFire\n"
                       "wait 1\nget gamemanager.getGun\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto fired = shots(r);
  ASSERT_GE(fired.size(), 5u);
  auto release = r.got("gamemanager.startFire");
  EXPECT_EQ(release, "false");
  // The SMG cycles every 0.075 s: the last shot starts no later than the
  // release, and none comes after it.
  double held = fired.front().t() + 0.5;
  // The first shot cannot come before the press, so half a second after it is no earlier than the
  // release. The 1e-6 absorbs floating-point rounding.
  EXPECT_LE(fired.back().t(), held + 1e-6);
  EXPECT_NEAR(fired[1].t() - fired[0].t(), 0.075, 1.0 / 60);
  EXPECT_NE(r.got("gamemanager.getGun").find("\"state\":\"Idle\""), std::string::npos);
}

TEST(ShootingScreen, AnEmptyMagazineBringsTheReloadPanelAndAReloadRefillsIt) {
  std::string six;
  // The tap's two frames and the 0.5 s wait outlast the revolver's 0.45 s clip, so each of the six
  // taps finds the gun ready and uses one bullet.
  for (int i = 0; i < 6; ++i) six += std::string(kTap) + "wait 0.5\n";
  // Of the three taps after the six, the first meets an empty magazine, the second comes right
  // after the reload, and the third 2 s later. The bullet count is read before the second tap, so
  // it shows the refill itself.
  Result r = runScript(gameWith(0, 1) + six + "wait 1.5\nshow ReloadingPanel\n" + kTap +
                       "wait 1\nget gamemanager.GamePlayMode\nclick ReloadButton\nframes 1\n"
                       "get gamemanager.bulletPool\nget gamemanager.GamePlayMode\nshow ReloadingPanel\n"
                       "get GunController1#1.bulletsLeft\n" + kTap + "wait 2\n" + kTap + "wait 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto fired = shots(r);
  // Six, nothing while empty, nothing under the reload's interstitial, one after it closed.
  ASSERT_EQ(fired.size(), 7u);
  auto empty = r.first("audio.play", "clip", "empty");
  ASSERT_TRUE(empty);
  // autoCall ends the sixth shot's 0.45 s clip; the panel follows 1 s later.
  EXPECT_NEAR(empty->t() - fired[5].t(), 1.45, 1.5 / 60);
  EXPECT_EQ(r.shown("ReloadingPanel", 0)->str("active"), "true");
  EXPECT_EQ(r.got("gamemanager.GamePlayMode", 0), "false");
  EXPECT_LT(fired[5].t(), empty->t());
  EXPECT_GT(fired[6].t(), r.first("audio.play", "clip", "reload")->t());

  EXPECT_EQ(activeFlags(r.got("gamemanager.bulletPool")), std::vector<bool>(6, true));
  EXPECT_EQ(r.got("gamemanager.GamePlayMode", 1), "true");
  EXPECT_EQ(r.shown("ReloadingPanel", 1)->str("active"), "false");
  EXPECT_EQ(r.got("GunController1#1.bulletsLeft"), "6");
  // Either text will do, but the line must come no earlier than the empty sound, so an
  // interstitial logged before that does not count.
  bool interstitial = false;
  for (const Line& l : r.events("log"))
    interstitial |= (l.str("text") == "Show Admob" || l.str("text") == "Showing interstitial") && l.t() >= empty->t();
  EXPECT_TRUE(interstitial) << "the reload asks for an interstitial";
}

// GamePlayMode reads false while the panel is open and true again after closing. The last tap uses
// the same point as the blocked one, so its shot proves that a tap there can fire.
TEST(ShootingScreen, NothingFiresWhileTheSettingsPanelIsOpen) {
  Result r = runScript(gameWith(0, 0) + "click SettingsButton\nframes 1\nget gamemanager.GamePlayMode\n" + kTap +
                       "accel 1 2 0\nframes 3\naccel 0 0 -1\nwait 0.5\nclick Canvas/Settings/SettingPanel/Card/Close\n"
                       "frames 1\nget gamemanager.GamePlayMode\n" + kTap + "wait 0.5\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.got("gamemanager.GamePlayMode", 0), "false");
  EXPECT_EQ(r.got("gamemanager.GamePlayMode", 1), "true");
  EXPECT_EQ(shots(r).size(), 1u);  // only the tap after closing
}

// Both touch points are counted from a screen centre of (540, 960). For the toggle, 540 - 130 *
// 0.84375 is about 430 and 960 - 600 * 0.84375 about 454; for the plate, 960 + 470 * 0.84375 is
// about 1357. Moving either object on the canvas means working these out again.
TEST(ShootingScreen, ATouchOnAControlFiresNothingATouchOnDecorationFires) {
  // FireMode1 sits at (-130, -600) of the canvas, the gun's name plate at
  // (0, 470); the canvas is scaled by 0.84375 between the banner strips.
  Result r = runScript(gameWith(0, 0) +
                       "touch 0 began 430 454\nframes 1\ntouch 0 ended 430 454\nframes 1\nwait 0.5\n"
                       "get gamemanager.startFire\nprefs dump\n"
                       "touch 0 began 540 1357\nframes 1\ntouch 0 ended 540 1357\nwait 0.5\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto fired = shots(r);
  // The toggle was pressed (and flipped to burst), not fired; the plate is no control: its tap fires a burst.
  ASSERT_FALSE(fired.empty());
  // The toggle is touched within the first few frames and 0.5 s pass before the plate is, so a
  // shot set off by the toggle would have an earlier time.
  EXPECT_GT(fired[0].t(), 0.5);
  EXPECT_EQ(fired.size(), 3u);  // a burst
  bool burstStored = false;
  for (const Line& l : r.events("prefs.set", "key", "FireModeValue")) burstStored |= l.str("value") == "1";
  EXPECT_TRUE(burstStored);
}

TEST(ShootingScreen, SettingsSwitchTheirEffectOff) {
  // The flags tell which effects the shot should still have. A stored 1 turns an effect off, and
  // each row after the first loses exactly one effect, so crossed keys would show.
  struct Case {
    const char* before;
    bool haptic, torch, flash;
  } cases[] = {{"", true, true, true},
               {"prefs set HapticCheck 1\n", false, true, true},
               {"prefs set FlashCheck 1\n", true, false, true},
               {"prefs set EffectCheck 1\n", true, true, false},
               // The system's reduced motion holds the flash back, not the pulse or the torch.
               {"reduced-motion on\n", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.before ? c.before : "none");
    std::string before = c.before;
    Result r = runScript(gameWith(0, 0, before) + "touch 0 began 540 1100\nframes 1\nshow ScreenFlash\n"
                         "touch 0 ended 540 1100\nwait 0.5\nget GunController1#0.smokePS\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(shots(r).size(), 1u);
    EXPECT_EQ(r.first("haptic").has_value(), c.haptic);
    EXPECT_EQ(r.events("torch").size(), c.torch ? 2u : 0u);
    EXPECT_EQ(r.shown("ScreenFlash")->str("active"), c.flash ? "true" : "false");
  }
}

TEST(ShootingScreen, TheFireModeIsKeptAcrossALaunch) {
  std::string prefs = tempPrefsPath("firemode");
  std::string args = "--prefs " + prefs;
  Result first = runSim("start Game\nframes 2\nshow FireMode0\nclick FireMode2\nframes 1\nprefs dump\n", args);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.shown("FireMode0")->str("isOn"), "true");
  auto stored = first.lines.back().fields.at("prefs");
  EXPECT_NE(stored.find("\"FirstTimeFire\":1"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"FireModeValue\":2"), std::string::npos) << stored;

  Result again = runSim("start Game\nframes 2\nshow FireMode0\nshow FireMode2\n", args);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.shown("FireMode0")->str("isOn"), "false");
  EXPECT_EQ(again.shown("FireMode2")->str("isOn"), "true");
  EXPECT_FALSE(again.first("prefs.set")) << "restoring stores nothing";
}

// The stored 9 is outside the modes 0 to 3. The launch falls back to single fire, logs one error
// and writes 0 over the bad value.
TEST(ShootingScreen, ADamagedFireModeSelectsSingleFireWithOneErrorLine) {
  Result r = runScript("prefs set FirstTimeFire 1\nprefs set FireModeValue 9\nstart Game\nframes 2\n"
                       "show FireMode0\nprefs dump\n" + std::string(kTap) + "wait 0.5\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("FireMode0")->str("isOn"), "true");
  EXPECT_EQ(errorLines(r), 1);
  EXPECT_NE(r.first("log")->raw.find("fire mode 9"), std::string::npos);
  EXPECT_NE(r.lines[r.lines.size() - 1].raw.size(), 0u);
  bool repaired = false;
  for (const Line& l : r.events("prefs.set", "key", "FireModeValue")) repaired |= l.str("value") == "0";
  EXPECT_TRUE(repaired);
  EXPECT_EQ(shots(r).size(), 1u);
}

TEST(ShootingScreen, ASelectionThatNamesNoGunShowsTheFirstGunWithOneErrorLine) {
  // The pairs are a category past the end, a gun past the end of a real category, and a negative
  // category. All must end on the pistol of category 0, whose twelve bullets tell it from the
  // six-shot revolver.
  for (auto [category, gun] : {std::pair{9, 0}, {0, 7}, {-1, 0}}) {
    SCOPED_TRACE(std::to_string(category) + "," + std::to_string(gun));
    Result r = runScript(gameWith(category, gun) + "show WeaponsParent/Category0/Pistol/Picture\n"
                         "get gamemanager.bulletPool\nget gamemanager.shownCategory\n" + kTap + "wait 0.5\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.shown("WeaponsParent/Category0/Pistol/Picture")->str("active"), "true");
    EXPECT_EQ(activeFlags(r.got("gamemanager.bulletPool")).size(), 12u);
    EXPECT_EQ(r.got("gamemanager.shownCategory"), "0");
    EXPECT_EQ(errorLines(r), 1);
    EXPECT_EQ(shots(r).size(), 1u);
  }
}

// The indexes follow the gun table, but the clip and the name below are fixed, so the Flamethrower
// has to stay the first gun of the last category.
TEST(ShootingScreen, TheLastCategoryFiresWithoutABulletRow) {
  // The gun's controller, counted over the guns of the categories before it.
  const int last = static_cast<int>(guns::categories().size()) - 1;
  int before = 0;
  for (int c = 0; c < last; ++c) before += static_cast<int>(guns::categories()[c].guns.size());
  const std::string gun = "GunController1#" + std::to_string(before);
  Result r = runScript(gameWith(last, 0) + "get gamemanager.bulletPool\n" + kTap + "wait 0.5\nget " + gun +
                       ".bulletsLeft\nget " + gun + ".gunName\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.got("gamemanager.bulletPool"), "[]");
  ASSERT_EQ(shots(r).size(), 1u);
  EXPECT_EQ(shots(r)[0].str("clip"), "shot_flamer");
  EXPECT_EQ(r.got(gun + ".gunName"), "\"Flamethrower\"");
  // One shot has been fired, so 99 shows that bullets are counted even though the gun has no row
  // of pictures.
  EXPECT_EQ(r.got(gun + ".bulletsLeft"), "99");
  EXPECT_EQ(errorLines(r), 0);
}

TEST(ShootingScreen, AGunWithAnEmptyMagazineFiresNothingAndRaisesNoPanelWhileTheSettingsAreOpen) {
  std::string twelve;
  // Calling fireEvent directly needs no touch, and twelve calls empty the pistol with no frame in
  // between. The thirteenth must add neither a shot nor a haptic, which is why both counts stay at
  // 12.
  for (int i = 0; i < 12; ++i) twelve += "call GunController1#0.fireEvent\n";
  Result r = runScript(gameWith(0, 0) + twelve + "get gamemanager.bulletPool\ncall GunController1#0.fireEvent\n" +
                       "click SettingsButton\ncall GunController1#0.reloadingPanel\nwait 1.5\nshow ReloadingPanel\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(shots(r).size(), 12u);
  EXPECT_EQ(r.events("haptic").size(), 12u);
  EXPECT_EQ(activeFlags(r.got("gamemanager.bulletPool")), std::vector<bool>(12, false));
  // The panel otherwise follows after 1 s, so the wait of 1.5 s proves that it was held back and
  // is not merely late.
  EXPECT_EQ(r.shown("ReloadingPanel")->str("active"), "false");
  EXPECT_EQ(errorLines(r), 0);
}

TEST(ShootingScreen, BackLeadsToTheHubsSubMenuWithAnInterstitial) {
  Result r = runScript("start ModeSelection\nframes 1\nclick Mode_Rifle\nclick Rifle_3\nframes 2\nclick Back\nframes 2\n"
                       "show Rifle\n");
  ASSERT_TRUE(r.ok) << r.error;
  // One load is the script's start and the other comes from Back, after which the hub has to show
  // the rifle sub-menu it was left from.
  EXPECT_EQ(r.events("scene.load", "name", "ModeSelection").size(), 2u);
  EXPECT_EQ(r.shown("Rifle")->str("active"), "true");
  EXPECT_TRUE(r.first("log", "text", "Show Admob"));
}

}  // namespace
}  // namespace pb::test
