// The app shell end to end: splash, hub, sub-menus, scene switching and the
// selection state, driven by scripts as a user would.
#include <gtest/gtest.h>

#include "scenes/catalog.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

TEST(Navigation, SplashLeadsToTheHubWithTheScreenAwakeAndChannelsStopped) {
  Result r = runScript("start\nwait 5\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto loads = r.events("scene.load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].str("name"), "Splash");
  EXPECT_EQ(loads[0].frame(), 0);
  EXPECT_EQ(loads[1].str("name"), "ModeSelection");
  EXPECT_NEAR(loads[1].t(), 1.0, 1e-6);  // its second at least; headless, the content is in at once

  auto sleep = r.first("screen.sleep");
  ASSERT_TRUE(sleep);
  EXPECT_EQ(sleep->str("timeout"), "-1");
  EXPECT_EQ(sleep->frame(), 1);

  // Entering the hub stops the four channels, in this order.
  auto stops = r.events("channel.stop");
  ASSERT_EQ(stops.size(), 4u);
  const char* order[] = {"TeaserSound", "laserIdle", "timerCountDown", "TrimmerSound"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(stops[i].str("channel"), order[i]);
    EXPECT_EQ(stops[i].frame(), loads[1].frame() + 1);
  }
}

TEST(Navigation, PickingATimeBombAndComingBackReopensItsSubMenu) {
  Result r = runScript(R"(
start
wait 3
click Mode_TimeBomb
wait 2
click TimeBomb_2
wait 1
get SelectionManager.selectedNum
get SelectionManager._ModeName
call GamePlay.BackClick
wait 1
show TimeBomb
show Back
show Modes
)");
  ASSERT_TRUE(r.ok) << r.error;
  // Opening the sub-menu and picking a variant both play the select sound;
  // the load is at the end of the frame of the click.
  auto selects = r.events("sound.oneshot", "clip", "select");
  ASSERT_EQ(selects.size(), 2u);
  auto load = r.first("scene.load", "name", "GamePlay_Timerbomb");
  ASSERT_TRUE(load);
  EXPECT_EQ(load->frame(), selects[1].frame());
  EXPECT_EQ(r.got("SelectionManager.selectedNum"), "2");
  EXPECT_EQ(r.got("SelectionManager._ModeName"), "\"TimeBomb\"");
  // Back in the hub: the time bomb sub-menu is open, the back control shows.
  EXPECT_EQ(r.shown("TimeBomb")->str("active"), "true");
  EXPECT_EQ(r.shown("Back")->str("active"), "true");
  EXPECT_EQ(r.shown("Modes")->str("active"), "false");
}

// What the hub shows on entry after a sequence of operations.
struct EntryCase {
  const char* name;
  const char* ops;  // calls made on the hub before leaving it and coming back
  const char* modeName;
  const char* openSubMenu;  // nullptr: the top-level list
  int guntype, selected;
};

class HubEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HubEntry, ReopensWhatWasPlayedLast) {
  const EntryCase& c = GetParam();
  std::string script = std::string("start ModeSelection\nframes 2\n") + c.ops +
                       "\nload Game\nload ModeSelection\nframes 1\n"
                       "get SelectionManager._ModeName\nget SelectionManager.guntypeNum\n"
                       "get SelectionManager.selectedNum\nshow Modes\nshow Back\n";
  if (c.openSubMenu) script += std::string("show ") + c.openSubMenu + "\n";
  Result r = runScript(script);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.got("SelectionManager._ModeName"), std::string("\"") + c.modeName + "\"");
  EXPECT_EQ(r.got("SelectionManager.guntypeNum"), std::to_string(c.guntype));
  EXPECT_EQ(r.got("SelectionManager.selectedNum"), std::to_string(c.selected));
  EXPECT_EQ(r.shown("Modes")->str("active"), c.openSubMenu ? "false" : "true");
  EXPECT_EQ(r.shown("Back")->str("active"), c.openSubMenu ? "true" : "false");
  if (c.openSubMenu) {
    EXPECT_EQ(r.shown(c.openSubMenu)->str("active"), "true");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HubEntry,
    ::testing::Values(
        EntryCase{"first_arrival", "", "Modes", nullptr, 0, 0},
        EntryCase{"rifle", "call SelectionManager.SelectGunType 3\ncall SelectionManager.SelectGunShooting 4", "Rifle",
                  "Rifle", 3, 4},
        EntryCase{"category_without_menu_name", "call SelectionManager.SelectGunType 2", "Modes", nullptr, 2, 0},
        EntryCase{"sub_menu_alone_changes_nothing", "call SelectionManager.SelectModeType 6", "Modes", nullptr, 0, 0},
        EntryCase{"back_click_resets", "call SelectionManager.SelectTeaser 1\nload ModeSelection\nframes 1\n"
                  "call SelectionManager.BackClick", "Modes", nullptr, 0, 1},
        EntryCase{"saber", "call SelectionManager.SelectLightSaber 2", "LightSaber", "LightSaber", 0, 2},
        EntryCase{"grenade", "call SelectionManager.SelectSciFiGrenade 1", "SciFi", "SciFi", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Navigation, VariantsLoadTheirScenes) {
  struct Case {
    const char* op;
    const char* scene;
  } cases[] = {{"SelectGunShooting 0", "Game"},         {"SelectTimeBomb 1", "GamePlay_Timerbomb"},
               {"SelectSciFiGrenade 1", "GamePlay_Timerbomb"}, {"SelectLightSaber 0", "LightSaberScene"},
               {"SelectSciFiGun 0", "SciFiGun"},        {"SelectTrimmer 0", "TrimmerScene"},
               {"SelectTeaser 0", "TeaserScene"}};
  for (auto& c : cases) {
    Result r = runScript(std::string("start ModeSelection\nframes 1\ncall SelectionManager.") + c.op + "\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto load = r.first("scene.load", "name", c.scene);
    ASSERT_TRUE(load) << c.op;
    // The select sound is requested in the same handler, before the load runs.
    auto sel = r.first("sound.oneshot", "clip", "select");
    ASSERT_TRUE(sel) << c.op;
    EXPECT_EQ(sel->frame(), load->frame()) << c.op;
  }
}

TEST(Navigation, ARelaunchResetsTheSelectionState) {
  Result r = runScript(
      "start ModeSelection\nframes 1\ncall SelectionManager.SelectTimeBomb 2\n"
      "start\nget SelectionManager._ModeName\nget SelectionManager.selectedNum\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.got("SelectionManager._ModeName"), "\"Modes\"");
  EXPECT_EQ(r.got("SelectionManager.selectedNum"), "0");
}

TEST(Navigation, AnOutOfRangeSubMenuIsLoggedAndChangesNothing) {
  // The first number past the sub-menus.
  Result r = runScript("start ModeSelection\nframes 1\ncall SelectionManager.SelectModeType " +
                       std::to_string(catalog::menuCount()) + "\nshow Modes\nshow Back\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto errors = r.events("log", "level", "error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(r.shown("Modes")->str("active"), "true");
  EXPECT_EQ(r.shown("Back")->str("active"), "false");
  EXPECT_FALSE(r.first("sound.oneshot", "clip", "select"));
}

}  // namespace
}  // namespace pb::test
