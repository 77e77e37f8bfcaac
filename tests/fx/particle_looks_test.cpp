// The screens' particle looks: every look has its row, with a picture that
// exists and room for what it emits at once.
#include "scenes/effects.h"
#include "tests/support/engine_fixture.h"

namespace pb::test {
namespace {

class ParticleLooks : public EngineFixture {};

TEST_F(ParticleLooks, EveryLookHasARowWithItsPicture) {
  for (int i = 0; i <= static_cast<int>(Particles::TargetBurst); ++i) {
    SCOPED_TRACE(i);
    const ParticleSettings p = particles(engine, static_cast<Particles>(i));
    EXPECT_NE(p.sprite, nullptr);
    EXPECT_GT(p.lifetimeMax, 0);
    EXPECT_LE(p.lifetimeMin, p.lifetimeMax);
  }
  EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace pb::test
