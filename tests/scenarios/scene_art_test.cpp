// The effect pictures each screen of the app lists as it opens, for the
// page to make before the user sets an effect off: the chosen bomb's or
// grenade's blast alone and the cracked screen it leaves, a gun's muzzle fire, smoke and casing in its own
// picture, a rocket and its trail, the sci-fi guns' shots and flares, the
// saber's blade.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/headless/headless_host.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_art.h"
#include "scenes/app.h"

namespace pb::test {
namespace {

// "sprite r,g,b" for each picture the screen a script opens lists (colours
// in whole percent).
std::set<std::string> listedAfter(const std::string& script) {
  MemoryStore store;
  AppDefinition app{installApp, &appClasses(), kFirstScene, addAppServices};
  HeadlessHost host{app, store, [](std::string_view) {}};
  std::string error;
  int line = 0;
  EXPECT_TRUE(host.interpreter().run("start ModeSelection\nframes 1\n" + script + "\nframes 2\n", error, line)) << error;
  Engine& e = *host.engine();
  DrawList out;
  const Vec2 screen{390, 844};
  SceneArt::list(*e.activeScene(), screen, renderer(e).pixelsPerUnit(screen), out);
  std::set<std::string> seen;
  auto pc = [](float v) { return std::to_string(static_cast<int>(v * 100 + 0.5f)); };
  for (const DrawCmd& c : out.commands())
    seen.insert(c.sprite->name + " " + pc(c.color.r) + "," + pc(c.color.g) + "," + pc(c.color.b));
  return seen;
}

bool has(const std::set<std::string>& seen, const std::string& picture) {
  for (const std::string& s : seen)
    if (s.rfind(picture, 0) == 0) return true;
  return false;
}

TEST(SceneArt, TheBombScreenListsTheChosenBlastAloneTheGrenadeScreenItsOwn) {
  const auto bomb = listedAfter("call SelectionManager.SelectTimeBomb 0");
  EXPECT_TRUE(bomb.count("fx_shock_ring 100,95,70")) << "the fire blast's ring";
  EXPECT_FALSE(bomb.count("fx_shock_ring 85,100,85")) << "not the plasma grenade's";
  EXPECT_TRUE(bomb.count("fx_smoke 25,23,22"));
  EXPECT_TRUE(has(bomb, "crack_screen") && has(bomb, "icon_reload")) << "and what the blast leaves";
  const auto grenade = listedAfter("call SelectionManager.SelectSciFiGrenade 0");
  EXPECT_TRUE(grenade.count("fx_shock_ring 85,100,85"));
  EXPECT_FALSE(grenade.count("fx_shock_ring 100,95,70"));
}

TEST(SceneArt, AGunListsItsMuzzleFireSmokeSparksAndWhatItEjectsOrLaunches) {
  const auto pistol = listedAfter("call SelectionManager.SelectGunType 0\ncall SelectionManager.SelectGunShooting 0");
  for (const char* p : {"fx_muzzle_pistol", "fx_smoke", "fx_spark", "fx_casing"}) EXPECT_TRUE(has(pistol, p)) << p;
  const auto shotgun = listedAfter("call SelectionManager.SelectGunType 2\ncall SelectionManager.SelectGunShooting 1");
  EXPECT_TRUE(has(shotgun, "fx_hull")) << "a shotgun ejects its shell";
  const auto rocket = listedAfter("call SelectionManager.SelectGunType 5\ncall SelectionManager.SelectGunShooting 1");
  EXPECT_TRUE(has(rocket, "fx_rocket"));
}

TEST(SceneArt, TheSciFiGunListsItsShotsAndFlaresTheSaberItsBladeAndGlow) {
  const auto scifi = listedAfter("call SelectionManager.SelectSciFiGun 1");
  for (const char* p : {"proj_plasma", "flare_plasma", "fx_glow", "fx_spark"}) EXPECT_TRUE(has(scifi, p)) << p;
  const auto saber = listedAfter("call SelectionManager.SelectLightSaber 0");
  for (const char* p : {"saber_blade", "saber_glow", "fx_glow"}) EXPECT_TRUE(has(saber, p)) << p;
}

}  // namespace
}  // namespace pb::test
