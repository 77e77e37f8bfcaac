// A heavy gun's screen shake comes with the shot that opens fire: a held
// spray does not keep the screen shaking (it would be painted whole, frame
// after frame), and fire opened again after a pause shakes again.
#include <gtest/gtest.h>

#include "gunrange/gun_controller1.h"
#include "gunrange/gun_effects.h"
#include "platform/fx/screen_shake.h"
#include "tests/support/world.h"

namespace pb::test {
namespace {

TEST(GunEffects, OnlyTheShotThatOpensFireShakesTheScreen) {
  GunEffects* effects = nullptr;
  World w([&](Scene& s) {
    Object& gun = s.createObject("Minigun");
    gun.addComponent<GunController1>().MagzineSize = 1000;
    effects = &gun.addComponent<GunEffects>();
    effects->shake = 0.3f;
  });
  ScreenShake& shake = screenShake(w.engine);
  auto spray = [&](double seconds) {
    for (double t = 0; t < seconds; t += 4 * TestWorld::kFrame) {
      effects->shotEffects();
      w.step(4);  // 15 shots a second
    }
  };
  spray(1.0);
  EXPECT_EQ(shake.kicks(), 1) << "one shake for the whole spray";
  EXPECT_FALSE(shake.shaking()) << "the screen is still a second into the spray";
  w.step(30);  // half a second without a shot
  spray(0.5);
  EXPECT_EQ(shake.kicks(), 2) << "fire opened again shakes again";
}

}  // namespace
}  // namespace pb::test
