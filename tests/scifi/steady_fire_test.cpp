// Steady automatic fire allocates nothing: the projectiles and flares come
// from their pools, the torch routines from recycled frames.
#include "platform/engine/routine.h"
#include "platform/headless/alloc_count.h"
#include "tests/scifi/scifi_fixture.h"

namespace pb::test {
namespace {

class SteadyFire : public SciFiScreen {};

TEST_F(SteadyFire, AutomaticRapidFireAllocatesNothingOnceWarm) {
  if (!detail::routineFramesRecycled()) GTEST_SKIP() << "routine frames are not recycled under AddressSanitizer";
  open(PulseRifle);
  run("call SciFiGun.ToogleFunc 2\n");
  engine.trace().setSink({});  // the headless trace writes lines; the app does not
  auto heldFor = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      gun().shellCount = SciFiGun::kMagazine;  // a bottomless magazine: the mode stays automatic
      hold();
    }
  };
  press();
  heldFor(120);
  const long before = allocationCount();
  heldFor(240);
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_FALSE(inFlight().empty());
  lift();
}

}  // namespace
}  // namespace pb::test
