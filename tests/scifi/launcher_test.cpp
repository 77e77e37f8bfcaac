// The projectile launcher: what fires in each mode and when, what one shot
// creates, the torch pulse, and configuration faults that skip a step.
#include <cmath>

#include "platform/fx/rigid_body.h"
#include "tests/scifi/scifi_fixture.h"

namespace pb::test {
namespace {

class Launcher : public SciFiScreen {};

// ---- fire modes --------------------------------------------------------------

// The frames, counted from the press (frame 0), in which a shot fires while
// the finger is held for `held` frames after it.
struct ModeCase {
  const char* name;
  int gun;
  int mode;  // ToogleFunc
  int held;
  std::vector<int> shotFrames;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class Modes : public SciFiScreen, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, FireWhenTheModeSays) {
  const ModeCase& c = GetParam();
  open(c.gun);
  run("call SciFiGun.ToogleFunc " + std::to_string(c.mode) + "\n");
  std::vector<int> fired;
  int before = shots();
  press();
  for (int f = 0; f <= c.held; ++f) {
    if (shots() > before) fired.push_back(f);
    before = shots();
    if (f < c.held) hold();
  }
  lift();
  EXPECT_EQ(shots(), before) << "the release fires nothing";
  EXPECT_EQ(fired, c.shotFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Modes,
    ::testing::Values(
        // Single: one shot per press, holding fires no more ("Fire1" is not read).
        ModeCase{"single", SciFiScreen::PulseRifle, 1, 60, {0}},
        // Automatic, a record without rapid fire: one shot per press.
        ModeCase{"autoWithoutRapidFire", SciFiScreen::Blaster, 2, 60, {0}},
        // Automatic with rapid fire (cooldown 0.2 s + delay 0.05 s): at once,
        // then at the first frame more than 0.25 s after the previous shot.
        ModeCase{"autoRapidFire", SciFiScreen::PulseRifle, 2, 60, {0, 16, 32, 48}},
        // Shake: the pointer does not fire at all.
        ModeCase{"shake", SciFiScreen::Blaster, 3, 10, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launcher, TheRapidFireGunIsConfiguredAsTheTableSays) {
  open(PulseRifle);
  const auto& r = launcher().bombList[launcher().bombType];
  EXPECT_TRUE(r.rapidFire);
  EXPECT_FLOAT_EQ(r.rapidFireCooldown, 0.2f);
  EXPECT_FLOAT_EQ(launcher().rapidFireDelay, 0.05f);
}

TEST_F(Launcher, AutomaticFiresInTheFrameOfTheTouchBecausePointerEventsComeFirst) {
  open(Blaster);
  run("call SciFiGun.ToogleFunc 2\n");
  const int64_t frame = engine.frame() + 1;
  press();  // "Fire1" goes down in this frame; only a launcher that already saw the press fires
  ASSERT_EQ(shots(), 1);
  EXPECT_EQ(events("torch", "on", "true").back().frame(), frame);
  lift();
}

TEST_F(Launcher, AReleaseEndsTheRapidSequenceSoTheNextPressFiresOnce) {
  open(PulseRifle);
  run("call SciFiGun.ToogleFunc 2\n");
  press();
  hold(15);  // the time since the shot is now just past the interval
  lift();
  EXPECT_EQ(launcher().firingTimer, 0);
  EXPECT_FALSE(launcher().firing);
  const int before = shots();
  press();
  EXPECT_EQ(shots(), before + 1);  // one shot, not a second one for the time held before
  lift();
}

TEST_F(Launcher, ShakeFiresOnEveryFrameAtOrAboveTheThresholdWithThePointerUp) {
  open(RayGun);
  run("call SciFiGun.ToogleFunc 3\n");
  const int before = shots();
  run("accel 2 0.99 0\nframes 5\n");  // 4.98 g²: below
  EXPECT_EQ(shots(), before);
  run("accel 2 1 0\nframes 5\n");  // 5.0 g²: at the threshold
  EXPECT_EQ(shots(), before + 5);
  EXPECT_EQ(launcher().accelerationDir, (Vec3{2, 1, 0}));
  run("accel 0 0 -1\nframes 3\n");
  EXPECT_EQ(shots(), before + 5);
  // Not in the other modes.
  run("call SciFiGun.ToogleFunc 1\naccel 3 0 0\nframes 5\n");
  EXPECT_EQ(shots(), before + 5);
}

// ---- one shot ------------------------------------------------------------------

TEST_F(Launcher, TheShotgunGunMakesSixProjectilesAndOnlyTheMainOneSpins) {
  open(PlasmaGun);
  tap();
  run("frames 4\n");  // the force and the torque act in the next physics step
  std::vector<ShotLife*> shots = inFlight();
  ASSERT_EQ(shots.size(), 6u);
  const Vec3 muzzle = launcher().spawnLocator->position();
  int spinning = 0, fromMuzzle = 0;
  for (ShotLife* s : shots) {
    const RigidBody& body = *s->body.get();
    EXPECT_GT(body.velocity.magnitude(), 5) << "pushed";
    EXPECT_GT(body.velocity.y, 0) << "up the screen, the way the gun points";
    if (body.angularVelocity.z != 0) {
      ++spinning;
      // The spinning one is the main projectile, pushed straight along the barrel.
      EXPECT_NEAR(body.velocity.x, 0, 1e-3);
      EXPECT_NEAR(s->object().position().x, muzzle.x, 1e-3);
      fromMuzzle += 1;
    }
  }
  EXPECT_EQ(spinning, 1);
  EXPECT_EQ(fromMuzzle, 1);
}

// At 50 frames a second every frame runs one physics step.
class LauncherAt50 : public SciFiScreen {
 protected:
  LauncherAt50() : SciFiScreen(50) {}
};

TEST_F(LauncherAt50, TheFirstCopyOfAProjectileLeavesTheMuzzleInItsShotFrameAsAReusedOneDoes) {
  open(Blaster);
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot == 0 ? "the first copy, with the screen's first body" : "the copy reused");
    const Vec3 muzzle = launcher().spawnLocator->position();
    press();
    std::vector<ShotLife*> shots = inFlight();
    ASSERT_EQ(shots.size(), 1u);
    const float speed = shots[0]->body->velocity.magnitude();
    EXPECT_GT(speed, 5) << "pushed in its shot frame";
    EXPECT_NEAR((shots[0]->object().position() - muzzle).magnitude(), speed / 50, 1e-4) << "and moved one step";
    lift();
    run("wait 1.5\n");  // gone off the screen, back in its pool
  }
}

TEST_F(Launcher, EachShotIsPushedWithAFreshForceWithinTheRecordsBounds) {
  open(Blaster);
  const auto& r = launcher().bombList[Blaster];
  std::vector<float> speeds;
  for (int i = 0; i < 5; ++i) {
    tap();
    run("frames 2\n");
    for (ShotLife* s : inFlight()) speeds.push_back(s->body->velocity.magnitude());
    run("wait 1\n");  // gone off the screen
  }
  ASSERT_EQ(speeds.size(), 5u);
  // One force for one physics step of 1/50 s on a body of mass 1.
  for (float v : speeds) {
    EXPECT_GE(v, r.min / 50 - 1e-3);
    EXPECT_LE(v, r.max / 50 + 1e-3);
  }
  EXPECT_NE(speeds[0], speeds[1]);
}

TEST_F(Launcher, EveryShotPulsesTheTorchForHalfASecondFromTheEarliestPendingShot) {
  open(Blaster, "prefs set FlashCheck 1\n");  // the torch flash switched off in the settings
  const double t0 = engine.time() + 1.0 / 60;
  tap();
  run("wait 0.2\n");
  tap();
  run("wait 1\n");
  std::vector<Line> torch = events("torch");
  ASSERT_EQ(torch.size(), 4u);
  EXPECT_EQ(torch[0].str("on"), "true");
  EXPECT_NEAR(torch[0].t(), t0, 1e-6);
  EXPECT_EQ(torch[1].str("on"), "true");
  EXPECT_EQ(torch[2].str("on"), "false");
  EXPECT_NEAR(torch[2].t() - torch[0].t(), 0.5, 1.0 / 60 + 1e-6);  // the first shot's pulse ends first
  EXPECT_EQ(torch[3].str("on"), "false");
  EXPECT_NEAR(torch[3].t() - torch[1].t(), 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(Launcher, EachShotHasAFlareAndTheGunKicks) {
  open(RayGun);
  Object& body = *launcher().gun.get();
  const Vec3 rest = body.localPosition();
  tap();
  EXPECT_TRUE(body.getComponent<Animator>()->isInState("gun"));
  EXPECT_LT(body.localPosition().x, rest.x);  // thrown back along the barrel
  int flares = 0;
  engine.forEachObject([&](Object& o) {
    if (auto* s = o.getComponent<ShotLife>(); s && s->isActiveAndEnabled() && !s->body) ++flares;
    return true;
  });
  EXPECT_EQ(flares, 1);
  run("wait 0.5\n");
  EXPECT_EQ(body.localPosition(), rest);
  EXPECT_TRUE(body.getComponent<Animator>()->isInState("idle"));
}

// ---- configuration faults: the step is skipped, one error line -------------------

TEST_F(Launcher, ABulletNumberWithoutARecordSkipsTheProjectile) {
  open(Blaster);
  gun().bulletNum = 9;
  tap();
  tap();
  EXPECT_EQ(shots(), 2);  // counted, heard, the torch pulses
  EXPECT_EQ(gun().shellCount, 28);
  EXPECT_TRUE(inFlight().empty());
  EXPECT_EQ(errors(), 1);
}

TEST_F(Launcher, ABombTypeWithoutARecordFiresOnlyThePressShot) {
  open(PulseRifle);
  run("call SciFiGun.ToogleFunc 2\n");
  launcher().bombType = -1;
  press();
  hold(40);
  lift();
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(errors(), 1);
}

TEST_F(Launcher, MorePelletsThanLocatorsFiresOnePelletPerLocator) {
  open(PlasmaGun);
  launcher().bombList[PlasmaGun].shotgunPellets = 8;
  tap();
  EXPECT_EQ(inFlight().size(), 6u);  // the main projectile and the five locators' pellets
  tap();
  EXPECT_EQ(errors(), 1);
}

// ---- rotation steps --------------------------------------------------------------

TEST_F(Launcher, TheRotationSequencesShareTheirStepAndAddUpToNothing) {
  open(Blaster);
  ECprojectileActor& l = launcher();
  const Vec3 start = l.object().localEulerAngles();
  for (int i = 0; i < 6; ++i) l.RandomizeRotation();
  EXPECT_EQ(l.seq, 0);
  EXPECT_EQ(l.object().localEulerAngles(), start);
  l.RandomizeRotation();  // step 0: 0, 1, 0
  l.Major_RandomizeRotation();  // step 1: 0, -50, 0
  EXPECT_EQ(l.seq, 2);
  EXPECT_EQ(l.object().localEulerAngles(), (start + Vec3{0, -49, 0}));
  l.seq = 6;
  l.RandomizeRotation();
  EXPECT_EQ(l.seq, 6);
  l.Switch(3);
  EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace pb::test
