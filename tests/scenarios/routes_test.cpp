// Addresses and the back gesture, end to end: a link opens its variant
// through the hub's own buttons, the address follows what the screen shows,
// and back walks up the way the screens' back controls do.
#include <gtest/gtest.h>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// The `route` replies, in order (null: no address).
std::vector<std::string> routes(const Result& r) {
  std::vector<std::string> out;
  for (const Line& l : r.lines)
    if (l.has("route")) out.push_back(l.fields.at("route"));
  return out;
}

TEST(Routes, ALinkOpensItsVariantThroughTheHubsOwnSelection) {
  struct Case {
    const char* address;
    const char* before;    // prefs: the guns unlocked
    const char* scene;     // the scene it opens
    const char* modeName;  // SelectionManager._ModeName then
    int selected, gunType;
    const char* route;  // what the address reads then
  } cases[] = {
      {"time-bomb/c4", "", "GamePlay_Timerbomb", "TimeBomb", 1, 0, "\"time-bomb/c4\""},
      {"sci-fi-grenade/void-grenade", "", "GamePlay_Timerbomb", "SciFi", 2, 0, "\"sci-fi-grenade/void-grenade\""},
      {"rifles/sniper", "prefs set Sniper 1\n", "Game", "Rifle", 2, 3, "\"rifles/sniper\""},
      {"heavy-weapons/rocket-launcher", "prefs set \"Rocket Launcher\" 1\n", "Game", "Artillery", 1, 5,
       "\"heavy-weapons/rocket-launcher\""},
      {"taser/stun-stick", "", "TeaserScene", "Teaser", 2, 0, "\"taser/stun-stick\""},
      {"time-bomb/c4/settings", "", "GamePlay_Timerbomb", "TimeBomb", 1, 0, "\"time-bomb/c4\""},  // the screen, not its panel
  };
  for (const Case& c : cases) {
    Result r = runScript(std::string(c.before) + "start\nopen " + c.address +
                         "\nwait 2\nroute\nget SelectionManager._ModeName\nget SelectionManager.selectedNum\n"
                         "get SelectionManager.guntypeNum\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto loads = r.events("scene.load");
    ASSERT_EQ(loads.size(), 3u) << c.address;  // the splash, the hub, the mode
    EXPECT_EQ(loads[2].str("name"), c.scene) << c.address;
    // The hub's select sounds: its tile, then the variant's button.
    EXPECT_EQ(r.events("sound.oneshot", "clip", "select").size(), 2u) << c.address;
    EXPECT_EQ(r.got("SelectionManager._ModeName"), std::string("\"") + c.modeName + "\"") << c.address;
    EXPECT_EQ(r.got("SelectionManager.selectedNum"), std::to_string(c.selected)) << c.address;
    EXPECT_EQ(r.got("SelectionManager.guntypeNum"), std::to_string(c.gunType)) << c.address;
    EXPECT_EQ(routes(r), std::vector<std::string>{c.route}) << c.address;
  }
}

TEST(Routes, ALockedGunsLinkOpensItsSubMenuWithTheUnlockOverlayNeverTheGun) {
  struct Case {
    const char* address;
    const char* overlay;  // the unlock overlay over its row
    const char* route;
  } cases[] = {
      {"hand-guns/desert-eagle", "Desert Eagle", "\"hand-guns\""},
      {"rifles/sniper", "Sniper", "\"rifles\""},
      {"heavy-weapons/rocket-launcher", "Rocket Launcher", "\"heavy-weapons\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Result r = runScript(std::string("start\nopen ") + c.address + "\nwait 3\nroute\nshow \"" + c.overlay + "\"\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.first("scene.load", "name", "Game"));
    EXPECT_EQ(r.shown(c.overlay)->str("active"), "true");
    EXPECT_EQ(routes(r), std::vector<std::string>{c.route});
  }
}

TEST(Routes, TheGunRangesScreensHaveAddressesAndItsGunGoesBackToTheCatalogueOnIt) {
  // The hub's banner, the title's catalogue control, a gun of the second
  // category played from there, its share, then back twice.
  Result r = runScript(
      "start\nwait 3\nclick GunRange\nwait 2\nroute\nload Scene7\nframes 2\nroute\n"
      "call M_Controller.openGunTypes 1\ncall M_Controller.openGun 1\nframes 1\nclick PlayButton\nframes 3\nroute\n"
      "click Share\nframes 1\nclick Back\nframes 3\nroute\nget M_Controller.GunCatagory\nget M_Controller.GunNumber\n"
      "wait 3\nback\nframes 3\nroute\n"  // the interstitial of the way back gone first
      // A link to the catalogue's gun opens it to play, and back leads to the catalogue.
      "open gun-range/all-guns/machine-pistol\nwait 2\nroute\nclick Back\nframes 3\nroute\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(routes(r), (std::vector<std::string>{"\"gun-range\"", "\"gun-range/all-guns\"",
                                                 "\"gun-range/all-guns/machine-pistol\"", "\"gun-range/all-guns\"",
                                                 "\"\"", "\"gun-range/all-guns/machine-pistol\"",
                                                 "\"gun-range/all-guns\""}));
  auto share = r.first("share");
  ASSERT_TRUE(share);
  EXPECT_EQ(share->str("address"), "gun-range/all-guns/machine-pistol");
  EXPECT_EQ(share->str("title"), "Prankbox - SMGs: Machine Pistol");
  EXPECT_EQ(r.got("M_Controller.GunCatagory"), "1");  // the catalogue shows the gun it played
  EXPECT_EQ(r.got("M_Controller.GunNumber"), "1");
}

TEST(Routes, ALinkToALockedGunOfTheCatalogueOpensTheCatalogueOnIt) {
  Result r = runScript("start\nopen gun-range/all-guns/desert-eagle\nwait 3\nroute\nget M_Controller.GunNumber\n"
                       "show WatchVideoBtn\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.first("scene.load", "name", "Game"));
  EXPECT_EQ(routes(r), std::vector<std::string>{"\"gun-range/all-guns\""});
  EXPECT_EQ(r.got("M_Controller.GunNumber"), "2");
  EXPECT_EQ(r.shown("WatchVideoBtn")->str("active"), "true");
}

TEST(Routes, ABadOrStaleAddressOpensTheModeList) {
  for (const char* address : {"nope", "time-bomb/nope", "time-bomb/c4/extra", "time-bomb/c4/settings/x", "/", "TimeBomb"}) {
    // From the start, and from a mode screen.
    Result r = runScript(std::string("start\nwait 2\nopen time-bomb/c4\nframes 2\nopen ") + address +
                         "\nwait 1\nroute\nshow Modes\n");
    ASSERT_TRUE(r.ok) << r.error;
    bool reported = false;
    for (const Line& l : r.lines)
      if (l.has("open") && l.str("open") == address) reported = l.str("found") == "false";
    EXPECT_TRUE(reported) << address;
    EXPECT_EQ(r.events("scene.load", "name", "ModeSelection").size(), 2u) << address;
    EXPECT_EQ(r.shown("Modes")->str("active"), "true") << address;
    EXPECT_EQ(routes(r), std::vector<std::string>{"\"\""}) << address;
  }
}

TEST(Routes, TheAddressFollowsTheScreenAndBackWalksUpLikeTheBackControls) {
  Result r = runScript(R"(
start
route
wait 2
route
click Mode_TimeBomb
route
wait 2
click TimeBomb_2
frames 1
route
click SettingsButton
route
back
route
back
frames 1
route
click AdClose
back
route
back
route
)");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(routes(r), (std::vector<std::string>{"null", "\"\"", "\"time-bomb\"", "\"time-bomb/classic-bomb\"",
                                                 "\"time-bomb/classic-bomb/settings\"", "\"time-bomb/classic-bomb\"",
                                                 "\"time-bomb\"", "\"\"", "\"\""}));
  std::vector<std::string> backs;
  for (const Line& l : r.lines)
    if (l.has("back")) backs.push_back(l.fields.at("back"));
  // The panel's close, the bomb's back (its interstitial follows), the
  // sub-menu's back, and at the mode list nothing: back leaves the app.
  EXPECT_EQ(backs, (std::vector<std::string>{"true", "true", "true", "false"}));
  EXPECT_TRUE(r.first("log", "text", "Showing interstitial") || r.first("log", "text", "Show Admob"));
}

TEST(Routes, BackClosesAFullScreenAdFirst) {
  Result r = runScript("start ModeSelection\nwait 2\ncall SelectionManager.SelectModeType 7\n"
                       "call AdsManager.ShowInterstitial\nframes 1\nshow AdScreen\nback\nframes 1\nshow AdScreen\nroute\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("AdScreen", 0)->str("active"), "true");
  EXPECT_EQ(r.shown("AdScreen", 1)->str("active"), "false");
  EXPECT_EQ(routes(r), std::vector<std::string>{"\"time-bomb\""});  // still the sub-menu
}

TEST(Routes, TheShareControlSharesTheScreensAddress) {
  Result r = runScript("prefs set \"Desert Eagle\" 1\nstart\nopen hand-guns/desert-eagle\nwait 2\nclick SettingsButton\n"
                       "click Share\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto share = r.first("share");
  ASSERT_TRUE(share);
  EXPECT_EQ(share->str("address"), "hand-guns/desert-eagle");
  EXPECT_EQ(share->str("title"), "Prankbox - Hand Guns: Desert Eagle");
}

}  // namespace
}  // namespace pb::test
