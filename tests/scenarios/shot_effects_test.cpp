// What a gun-range shot throws, shows and shakes, played through the real
// app: casings, rockets and bolts fly and are gone, the flame lasts as long
// as the fire, the white flash keeps under three a second, the shake
// answers to its switches, and no two shots in a row sound the same.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/support/scenario_fixture.h"

namespace pb::test {
namespace {

// The shooting screen with gun `gun` of `category`; `automatic` stores the
// automatic fire mode first.
std::string gameWith(int category, int gun, bool automatic = false, const std::string& before = "") {
  std::string mode = automatic ? "prefs set FirstTimeFire 1\nprefs set FireModeValue 2\n" : "";
  return mode + before + "start ModeSelection\nframes 1\ncall SelectionManager.SelectGunType " +
         std::to_string(category) + "\ncall SelectionManager.SelectGunShooting " + std::to_string(gun) +
         "\nframes 2\n";
}

constexpr const char* kPress = "touch 0 began 540 1100\nframes 1\n";
constexpr const char* kRelease = "touch 0 ended 540 1100\nframes 1\n";

std::vector<Line> replies(const Result& r, const std::string& key, const std::string& name) {
  std::vector<Line> out;
  for (const Line& l : r.lines)
    if (l.has(key) && l.str(key) == name) out.push_back(l);
  return out;
}

// The [x, y] of a `show` reply's world position.
std::pair<double, double> where(const Line& shown) {
  std::string p = shown.fields.at("position");
  double x = 0, y = 0;
  std::sscanf(p.c_str(), "[%lf,%lf", &x, &y);
  return {x, y};
}

TEST(ShotEffects, WhatAShotThrowsFliesAndIsGoneWithinTwoSeconds) {
  struct Case {
    const char* gun;
    int category, index;
    const char* name;
    bool falls;        // a casing drops to the floor line
    bool leavesScreen;  // a projectile flies off the side (2.8 world units from the centre)
  } cases[] = {
      {"Pistol", 0, 0, "Casing", true, false},
      {"Combat Shotgun", 2, 1, "Casing", true, false},
      {"Rocket Launcher", 5, 1, "Rocket", false, true},
      {"Crossbow", 7, 1, "Bolt", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    Result r = runScript(gameWith(c.category, c.index) + kPress + "count " + c.name + "\nshow " + c.name +
                         "\nwait 0.1\ntouch 0 ended 540 1100\nwait 0.8\nshow " + c.name + "\nwait 1\ncount " +
                         c.name + "\n");
    ASSERT_TRUE(r.ok) << r.error;
    auto counts = replies(r, "count", c.name);
    auto shown = replies(r, "show", c.name);
    ASSERT_EQ(counts.size(), 2u);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(counts[0].num("active"), 1) << "one per shot";
    EXPECT_EQ(counts[0].num("total"), 1);
    EXPECT_EQ(counts[1].num("active"), 0) << "gone two seconds after the shot";
    auto [x0, y0] = where(shown[0]);
    auto [x1, y1] = where(shown[1]);
    if (c.falls) {
      EXPECT_LT(y1, y0 - 0.5) << "falls";
      EXPECT_LT(x1, x0) << "thrown back, away from the muzzle";
    }
    if (c.leavesScreen) EXPECT_GT(x1, 2.8) << "off the right side";
  }
}

TEST(ShotEffects, GunsWithoutCasingsEjectNone) {
  for (auto [category, gun] : {std::pair{0, 1}, {6, 1}, {7, 0}, {5, 1}}) {  // revolver, musket, flamer, rocket
    SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(gun));
    Result r = runScript(gameWith(category, gun) + kPress + kRelease + "count Casing\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(replies(r, "count", "Casing").at(0).num("total"), 0);
  }
}

TEST(ShotEffects, TheFlamePlaysWhileFireIsHeldAndStopsAfterRelease) {
  Result r = runScript(gameWith(7, 0, true) + kPress + "wait 1\nshow Flame\n" + kRelease + "wait 1\nshow Flame\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto flame = replies(r, "show", "Flame");
  ASSERT_EQ(flame.size(), 2u);
  EXPECT_EQ(flame[0].str("playing"), "true");
  EXPECT_GT(flame[0].num("particles"), 10);
  EXPECT_EQ(flame[1].str("playing"), "false");
}

TEST(ShotEffects, MinigunFireFlashesTheScreenAtMostThreeTimesInAnySecond) {
  // The minigun fires 20 shots a second; the torch keeps every one.
  std::string script = gameWith(5, 0, true) + kPress;
  const int frames = 180;
  for (int i = 0; i < frames; ++i) script += "count ScreenFlash\nframes 1\n";
  Result r = runScript(script + kRelease);
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<long> onsets;
  bool was = false;
  for (const Line& l : replies(r, "count", "ScreenFlash")) {
    bool on = l.num("active") > 0;
    if (on && !was) onsets.push_back(l.frame());
    was = on;
  }
  for (size_t i = 3; i < onsets.size(); ++i)
    EXPECT_GT(onsets[i] - onsets[i - 3], 60) << "four flashes within one second, the last at frame " << onsets[i];
  EXPECT_GE(onsets.size(), 7u) << "the flash still comes, three times a second";
  EXPECT_GE(r.events("torch", "on", "true").size(), 50u);
}

TEST(ShotEffects, HeavyGunsAndShotgunsShakeTheScreenUnlessSwitchedOff) {
  struct Case {
    const char* name;
    int category, gun;
    std::string before;
    bool shakes;
  } cases[] = {
      {"a minigun", 5, 0, "", true},
      {"a shotgun", 2, 0, "", true},
      {"a pistol", 0, 0, "", false},
      {"the screen-flash switch off", 5, 0, "prefs set EffectCheck 1\n", false},
      {"reduced motion", 2, 0, "reduced-motion on\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = runScript(gameWith(c.category, c.gun, false, c.before) + kPress + kRelease + "wait 0.5\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(r.events("audio.play").empty()) << "it fired";
    EXPECT_EQ(!r.events("screen.shake").empty(), c.shakes);
  }
}

TEST(ShotEffects, NoTwoShotsInARowSoundTheSame) {
  std::string script = gameWith(3, 0, true) + kPress;  // the assault rifle, a shot every 6 frames
  for (int i = 0; i < 60; ++i) script += "show \"WeaponsParent/Category3/Assault Rifle\"\nframes 1\n";
  Result r = runScript(script + kRelease);
  ASSERT_TRUE(r.ok) << r.error;
  std::vector<double> pitches;
  long lastShot = -1;
  for (const Line& l : replies(r, "show", "WeaponsParent/Category3/Assault Rifle"))
    if (l.str("stateTime") == "0.0" && l.frame() != lastShot) {
      lastShot = l.frame();
      pitches.push_back(l.has("pitch") ? l.num("pitch") : 1.0);
    }
  ASSERT_GE(pitches.size(), 8u);
  for (size_t i = 1; i < pitches.size(); ++i) {
    EXPECT_NE(pitches[i], pitches[i - 1]) << "shot " << i;
    EXPECT_NEAR(pitches[i], 1.0, 0.06) << "a small change only";
  }
}

}  // namespace
}  // namespace pb::test
