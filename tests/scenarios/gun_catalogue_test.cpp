// The gun catalogue played through the real app: categories and gun
// buttons, the gauges, the locks that a rewarded video lifts (here and in
// the hub's gun sub-menus alike, across a relaunch), the settings hand-over
// and the play control.
#include <gtest/gtest.h>

#include "scenes/catalog.h"
#include "scenes/gun_table.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// The trailing slash lets a child's name follow directly: gunButton(2) is
// "Canvas/MainMenuPanel/GunButtons/Gun2". Indices count from 0, like the arguments of openGun and
// openGunTypes.
const std::string kPanel = "Canvas/MainMenuPanel/";
std::string categoryButton(int i) { return kPanel + "Categories/Category" + std::to_string(i); }
std::string gunButton(int i) { return kPanel + "GunButtons/Gun" + std::to_string(i); }
// Keeps a name with spaces, such as Desert Eagle, together in a script line. Shown objects are
// looked up by the bare name, but get reports text with its quotes on, so expected values of that
// kind go through q too.
std::string q(const std::string& s) { return "\"" + s + "\""; }

// Gives the text "true" or "false", not a bool. A target that was not shown gives "<not shown>",
// which fails the comparison instead of dereferencing an empty result.
std::string active(const Result& r, const std::string& target, int n = 0) {
  auto l = r.shown(target, n);
  return l ? l->str("active") : "<not shown>";
}

TEST(GunCatalogue, OpensOnTheFirstCategoryAndItsFirstGun) {
  Result r = runScript("start Scene7\nframes 2\nshow " + categoryButton(0) + "\nshow " + categoryButton(0) +
                       "/Highlight\nshow " + categoryButton(1) + "/Highlight\nshow " + gunButton(0) + "\nshow " +
                       gunButton(0) + "/Highlight\nshow GunsParent/Category0/Pistol/Picture\nshow " +
                       q("GunsParent/Category0/Desert Eagle/Picture") + "\nshow AmmoNumber\nshow " + kPanel +
                       "AmmoBack/Fill\nshow BurstNumber\nshow " + kPanel + "BurstBack/Fill\nshow " + gunButton(0) +
                       "/Name\nshow " + gunButton(0) + "/Picture\nget M_Controller.GunCatagory\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown(categoryButton(0))->str("interactable"), "false");
  EXPECT_EQ(active(r, categoryButton(0) + "/Highlight"), "true");
  EXPECT_EQ(active(r, categoryButton(1) + "/Highlight"), "false");
  EXPECT_EQ(r.shown(gunButton(0))->str("interactable"), "false");
  EXPECT_EQ(active(r, gunButton(0) + "/Highlight"), "true");
  EXPECT_EQ(active(r, "GunsParent/Category0/Pistol/Picture"), "true");
  EXPECT_EQ(active(r, "GunsParent/Category0/Desert Eagle/Picture"), "false");
  EXPECT_EQ(r.shown("AmmoNumber")->str("text"), "12");
  // The ammo gauge is full at 100, so 12 rounds fill 0.12 of it. The burst gauge goes by 50, so a
  // burst of 3 fills 0.06.
  EXPECT_EQ(r.shown(kPanel + "AmmoBack/Fill")->str("fill"), "0.12");
  EXPECT_EQ(r.shown("BurstNumber")->str("text"), "3");
  EXPECT_EQ(r.shown(kPanel + "BurstBack/Fill")->str("fill"), "0.06");
  EXPECT_EQ(r.shown(gunButton(0) + "/Name")->str("text"), "Pistol");
  EXPECT_EQ(r.shown(gunButton(0) + "/Picture")->str("sprite"), "Pistol");
  EXPECT_EQ(r.got("M_Controller.GunCatagory"), "0");
  // Opening the category at start plays the button sound twice in one frame.
  auto clicks = r.events("audio.play", "clip", "click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].frame(), clicks[1].frame());
}

TEST(GunCatalogue, ACategoryShowsAButtonPerGunAndHidesTheRest) {
  // openGun 1 moves the selection off the first gun before the category changes, so the highlights
  // prove that openGunTypes returns to gun 0 and does not keep the index. Category 5 follows in
  // the same run; for targets shown again there, index 1 is its result.
  Result r = runScript(std::string("start Scene7\nframes 2\ncall M_Controller.openGun 1\ncall M_Controller.openGunTypes 1\n"
                       "show GunsParent/Category0/Revolver/Picture\nshow GunsParent/Category1/SMG/Picture\n") +
                       "show " + gunButton(0) + "/Highlight\nshow " + gunButton(1) + "/Highlight\nshow " +
                       gunButton(0) + "\nshow " + gunButton(1) + "\nshow " + gunButton(2) + "\nshow " + gunButton(3) +
                       "\nshow AmmoNumber\nshow " + kPanel + "AmmoBack/Fill\nshow " + kPanel +
                       "BurstBack/Fill\ncall M_Controller.openGunTypes 5\nshow " + kPanel +
                       "AmmoBack/Fill\nshow AmmoNumber\nshow " + gunButton(2) + "\nget M_Controller.GunNumber\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Leaving category 0 hides its showcase; the first SMG is on view.
  EXPECT_EQ(active(r, "GunsParent/Category0/Revolver/Picture"), "false");
  EXPECT_EQ(active(r, "GunsParent/Category1/SMG/Picture"), "true");
  EXPECT_EQ(active(r, gunButton(0) + "/Highlight"), "true");
  EXPECT_EQ(active(r, gunButton(1) + "/Highlight"), "false");
  EXPECT_EQ(active(r, gunButton(0)), "true");
  EXPECT_EQ(active(r, gunButton(1)), "true");
  // Category 1 has two guns, so buttons 2 and 3 are hidden. Category 5 brings button 2 back, as
  // the check near the end shows.
  EXPECT_EQ(active(r, gunButton(2)), "false");
  EXPECT_EQ(active(r, gunButton(3)), "false");
  // Magazine 30, burst 3; then the minigun's 250: a full gauge, the exact number.
  EXPECT_EQ(r.shown("AmmoNumber", 0)->str("text"), "30");
  EXPECT_EQ(r.shown(kPanel + "AmmoBack/Fill", 0)->str("fill"), "0.3");
  EXPECT_EQ(r.shown(kPanel + "BurstBack/Fill")->str("fill"), "0.06");
  // 250 out of 100 would be 2.5, so the fill is capped at 1.0.
  EXPECT_EQ(r.shown(kPanel + "AmmoBack/Fill", 1)->str("fill"), "1.0");
  EXPECT_EQ(r.shown("AmmoNumber", 1)->str("text"), "250");
  EXPECT_EQ(active(r, gunButton(2), 1), "true");
  EXPECT_EQ(r.got("M_Controller.GunNumber"), "0");
}

TEST(GunCatalogue, ALockedGunShowsItsBadgeAndTheWatchVideoControl) {
  // Storing 0 for Pistol tries to lock a gun that has no lock, while gun 2, Desert Eagle, is
  // locked with nothing stored. PlayButton is shown on gun 0, on the locked gun 2, and after
  // UnlockGun, which lifts the lock directly, without a video.
  Result r = runScript("prefs set Pistol 0\nstart Scene7\nframes 2\nshow " + gunButton(2) + "/Lock\nshow " +
                       gunButton(0) + "/Lock\nshow PlayButton\ncall M_Controller.openGun 2\nshow PlayButton\n"
                       "show WatchVideoBtn\ncall M_Controller.UnlockGun\nshow " + gunButton(2) +
                       "/Lock\nshow PlayButton\nshow WatchVideoBtn\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(active(r, gunButton(2) + "/Lock", 0), "true");
  EXPECT_EQ(active(r, gunButton(0) + "/Lock"), "false");  // never locked, whatever the store holds
  EXPECT_EQ(active(r, "PlayButton", 0), "true");
  EXPECT_EQ(active(r, "PlayButton", 1), "false");
  EXPECT_EQ(active(r, "WatchVideoBtn", 0), "true");
  EXPECT_EQ(active(r, gunButton(2) + "/Lock", 1), "false");
  EXPECT_EQ(active(r, "PlayButton", 2), "true");
  EXPECT_EQ(active(r, "WatchVideoBtn", 1), "false");
  // The unlock is stored under the gun's name, with 1 for unlocked.
  auto stored = r.first("prefs.set", "key", "Desert Eagle");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->str("value"), "1");
}

// The watch-video control asks for a rewarded video once the ad service is up.
const char* kWatch = "wait 2\ncall M_Controller.openGun 2\nclick WatchVideoBtn\nwait 3\n";

TEST(GunCatalogue, AnEarnedVideoUnlocksTheGunForGoodHereAndInTheHub) {
  // Both runs get the same preferences file, which carries the unlock from the first to the
  // second.
  std::string args = "--prefs " + tempPrefsPath("catalogue-unlock");
  // With no ads command in the script, the rewarded video runs through to its reward, unlike the
  // close-early run further down.
  Result first = runSim(std::string("start Scene7\nframes 2\n") + kWatch + "show " + gunButton(2) +
                            "/Lock\nshow PlayButton\n",
                        args);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(first.first("ads.rewarded.show"));
  EXPECT_EQ(active(first, gunButton(2) + "/Lock"), "false");
  EXPECT_EQ(active(first, "PlayButton"), "true");

  // This run asks for no video, so the lifted lock has to come from the stored preference. It
  // looks in the catalogue first and then in the hub, where the row HandGun_2 is the same gun.
  Result again = runSim("start Scene7\nframes 2\ncall M_Controller.openGun 2\nshow " + gunButton(2) +
                            "/Lock\nshow PlayButton\nload ModeSelection\nframes 2\nclick Mode_HandGun\nframes 1\n"
                            "show " + q("Desert Eagle") + "\nshow HandGun_2\n",
                        args);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(active(again, gunButton(2) + "/Lock"), "false");
  EXPECT_EQ(active(again, "PlayButton"), "true");
  // In the hub, the object named after the gun is the lock's overlay. Once it is gone, the row
  // beneath it can be pressed.
  EXPECT_EQ(active(again, "Desert Eagle"), "false");
  EXPECT_EQ(again.shown("HandGun_2")->str("interactable"), "true");
}

TEST(GunCatalogue, ALockedRowInTheHubLeavesItsNameToTheOverlayUntilTheVideoUnlocksIt) {
  // The row has a Label of its own and, while locked, an overlay named after the gun whose caption
  // gives the name again. Showing both would print the name twice.
  const std::string row = "Canvas/SubMenus/HandGun/HandGun_Variants/Content/HandGun_2/";
  Result r = runScript("start ModeSelection\nwait 2\nclick Mode_HandGun\nwait 2.5\nshow " + row + "Label\nshow " +
                       q(row + "Desert Eagle/Caption") + "\nclick " + q("Desert Eagle") + "\nwait 3\nshow " + row +
                       "Label\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown(row + "Label", 0)->str("active"), "false");
  // The result holds a line break as a backslash and an n, so the expected text has those two
  // characters and not a real newline.
  EXPECT_EQ(r.shown(row + "Desert Eagle/Caption")->str("text"), "Desert Eagle\\nWatch a video to unlock");
  EXPECT_TRUE(r.first("ads.rewarded.reward"));
  EXPECT_EQ(r.shown(row + "Label", 1)->str("active"), "true");
}

TEST(GunCatalogue, AVideoClosedBeforeItsRewardLeavesTheGunLocked) {
  // The outcome is set before the scene starts. The steps in kWatch are those of the earned video,
  // so the missing reward is what makes the difference.
  Result r = runScript(std::string("ads rewarded-outcome close-early\nstart Scene7\nframes 2\n") + kWatch + "show " +
                       gunButton(2) + "/Lock\nshow WatchVideoBtn\nprefs dump\n");
  ASSERT_TRUE(r.ok) << r.error;
  // A video did run, so the gun stays locked for want of the reward, not for want of a video.
  EXPECT_TRUE(r.first("ads.rewarded.show"));
  EXPECT_EQ(active(r, gunButton(2) + "/Lock"), "true");
  EXPECT_EQ(active(r, "WatchVideoBtn"), "true");
  EXPECT_FALSE(r.first("prefs.set", "key", "Desert Eagle"));
}

TEST(GunCatalogue, AGunUnlockedInTheHubIsUnlockedInTheCatalogue) {
  // Rocket Launcher is the row Artillery_1 in the hub and gun 1 of category 5 in the catalogue.
  // The click goes to its overlay, because a locked row is not interactable.
  Result r = runScript("start ModeSelection\nwait 2\nclick Mode_Artillery\nframes 1\nshow " + q("Rocket Launcher") +
                       "\nshow Artillery_1\nclick " + q("Rocket Launcher") +
                       "\nwait 3\nshow Artillery_1\nclick Artillery_AllGuns\nframes 2\ncall M_Controller.openGunTypes 5\n"
                       "show " + gunButton(1) + "/Lock\nshow " + gunButton(2) + "/Lock\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(active(r, "Rocket Launcher"), "true");
  EXPECT_EQ(r.shown("Artillery_1", 0)->str("interactable"), "false");
  EXPECT_EQ(r.shown("Artillery_1", 1)->str("interactable"), "true");
  EXPECT_TRUE(r.first("scene.load", "name", "Scene7"));
  EXPECT_EQ(active(r, gunButton(1) + "/Lock"), "false");
}

TEST(GunCatalogue, TheSettingsPanelTakesTheScreenAndGivesItBack) {
  Result r = runScript("start Scene7\nframes 2\nclick SettingsButton\nshow SettingPanel\nshow MainMenuPanel\n"
                       "show Particles\nshow GunsParent\nclick Canvas/Settings/SettingPanel/Card/Close\n"
                       "show SettingPanel\nshow MainMenuPanel\nshow Particles\nshow GunsParent\n");
  ASSERT_TRUE(r.ok) << r.error;
  // Show 0 of each object is taken with the panel open, show 1 after its Close control.
  for (const char* o : {"MainMenuPanel", "Particles", "GunsParent"}) {
    EXPECT_EQ(active(r, o, 0), "false") << o;
    EXPECT_EQ(active(r, o, 1), "true") << o;
  }
  EXPECT_EQ(active(r, "SettingPanel", 0), "true");
  EXPECT_EQ(active(r, "SettingPanel", 1), "false");
}

TEST(GunCatalogue, PlayRecordsTheGunOnViewAndOpensTheShootingScreen) {
  // The two numbers are read once the shooting screen has replaced the catalogue, so they prove
  // that the choice outlives the scene change. Gun 1 of category 6 is the Musket.
  Result r = runScript("start Scene7\nframes 2\ncall M_Controller.openGunTypes 6\ncall M_Controller.openGun 1\n"
                       "click PlayButton\nframes 2\nget SelectionManager.guntypeNum\nget SelectionManager.selectedNum\n"
                       "show WeaponsParent/Category6/Musket/Picture\nshow GunName\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.first("scene.load", "name", "Game"));
  EXPECT_EQ(r.got("SelectionManager.guntypeNum"), "6");
  EXPECT_EQ(r.got("SelectionManager.selectedNum"), "1");
  EXPECT_EQ(active(r, "WeaponsParent/Category6/Musket/Picture"), "true");
  EXPECT_EQ(r.shown("GunName")->str("text"), "Musket");
  EXPECT_TRUE(r.first("sound.oneshot", "clip", "select"));
}

// Back at the hub after a gun the catalogue played: the sub-menu of the row
// that offers its category, or the list of modes where no row does.
TEST(GunCatalogue, AGunPlayedHereReopensItsCategorysSubMenuInTheHub) {
  const int categories = int(guns::categories().size());
  for (int c = 0; c < categories; ++c) {
    SCOPED_TRACE(guns::categories()[c].title);
    int gun = 0;  // an unlocked one, which Play plays
    while (guns::find(c, gun) && guns::find(c, gun)->locked) ++gun;
    // find gives null past the last gun, so a category whose guns are all locked is skipped: Play
    // would have nothing to play there.
    if (!guns::find(c, gun)) continue;
    Result r = runScript("start Scene7\nframes 2\ncall M_Controller.openGunTypes " + std::to_string(c) +
                         "\ncall M_Controller.openGun " + std::to_string(gun) +
                         "\nclick PlayButton\nframes 2\nload ModeSelection\nframes 2\nget SelectionManager._ModeName\n"
                         "show Modes\n");
    ASSERT_TRUE(r.ok) << r.error;
    // The sub-menu checks below mean something only if Play really opened the shooting screen.
    ASSERT_TRUE(r.first("scene.load", "name", "Game"));
    const char* menu = catalog::gunMenu(c);
    // A null menu means that no row of the hub offers this category: _ModeName is then "Modes" and
    // the list of modes is on view. Otherwise the name is the sub-menu's and the list is hidden.
    EXPECT_EQ(r.got("SelectionManager._ModeName"), q(menu ? menu : "Modes"));
    EXPECT_EQ(active(r, "Modes"), menu ? "false" : "true");
  }
}

TEST(GunCatalogue, EachGunSubMenuOfTheHubLeadsToTheCatalogue) {
  for (const char* mode : {"HandGun", "Rifle", "Artillery"}) {
    SCOPED_TRACE(mode);
    // Both object names are built from the mode: HandGun gives Mode_HandGun, which opens the
    // sub-menu, and HandGun_AllGuns inside it. A mode added to the list has to follow that
    // pattern.
    Result r = runScript(std::string("start ModeSelection\nframes 1\nclick Mode_") + mode + "\nclick " + mode +
                         "_AllGuns\nframes 1\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.first("scene.load", "name", "Scene7"));
  }
}

TEST(GunCatalogue, BackLeadsToTheHub) {
  Result r = runScript("start Scene7\nframes 2\nclick Back\nframes 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  // The run starts in Scene7, so a load of ModeSelection can only come from Back.
  EXPECT_TRUE(r.first("scene.load", "name", "ModeSelection"));
}

}  // namespace
}  // namespace pb::test
