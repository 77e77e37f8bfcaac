// The sci-fi gun screen of the real app, headless: boots at the hub, picks
// a gun as its button would, and drives the screen with real touches on the
// fire area, script lines and direct looks at the components.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scifi/ec_projectile_actor.h"
#include "scifi/sci_fi_gun.h"
#include "scifi/shot_life.h"
#include "tests/support/script_world.h"

namespace pb::test {

class SciFiScreen : public ::testing::Test, public ScriptWorld {
 public:
  // The hub's sci-fi guns, by their number.
  enum Gun { Blaster = 0, PlasmaGun = 1, PulseRifle = 2, RayGun = 3 };

 protected:
  explicit SciFiScreen(int fps = 60) : ScriptWorld(theApp(), fps) {}

  // Boots at the hub, runs `before` (prefs, seeds), picks the gun and runs
  // until the screen has started.
  void open(int gun, const std::string& before = "");
  // Runs script lines; fails the test on an error.
  void run(const std::string& script);

  SciFiGun& gun();
  ECprojectileActor& launcher();  // the launcher of the gun on show

  // A finger on the fire area, away from the controls and the panel:
  // press (began), hold (stationary, each frame), lift (ended); each runs
  // one frame.
  void press();
  void hold(int frames = 1);
  void lift();
  void tap() { press(), lift(); }

  // The fired objects in flight (projectiles and pellets), and the shots:
  // every shot switches the torch on.
  std::vector<ShotLife*> inFlight();
  int shots() const { return count("torch", "on", "true"); }
  int count(const std::string& ev, const std::string& field = {}, const std::string& value = {}) const;
  std::vector<Line> events(const std::string& ev, const std::string& field = {}, const std::string& value = {}) const;
  // The sound of the gun's shots.
  static std::string shotClip(int gun) { return "scifi_" + std::to_string(gun); }

 private:
  void touch(TouchPhase phase);
};

}  // namespace pb::test
