// The scrolling background, the blinking sprite, the music keeper and the
// title's share button, on hand-built scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/toast.h"
#include "menufx/bg_scrolling.h"
#include "menufx/bg_sound_controller.h"
#include "menufx/blink_effect.h"
#include "menufx/share_app.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log_sink.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/headless/alloc_count.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/world.h"

namespace pb::test {
namespace {

// ---- bgScrollling --------------------------------------------------------------

// Keeps every line written every frame, in place (no allocation once grown).
struct FrameLines : LogSink {
  // A ring of 400 slots. count is the total ever written, not the number held, so the tests can
  // compare it with the frames run; a slot is reused only after 400 lines.
  std::vector<std::string> lines = std::vector<std::string>(400);
  size_t count = 0;
  // Room is reserved up front so that assigning a short line such as "X1 :0.008333334" never
  // touches the heap. The allocation check in the scrolling test depends on it.
  FrameLines() {
    for (auto& l : lines) l.reserve(32);
  }
  void write(std::string_view, bool) override {}
  void writeEveryFrame(std::string_view text) override { lines[count++ % lines.size()].assign(text); }
  // Meant for use after a write. With count at 0 the subtraction wraps round, and the modulo still
  // lands on a slot, which is empty.
  const std::string& last() const { return lines[(count - 1) % lines.size()]; }
};

// build fills these pointers while the scene is being made, and they point into the engine, so
// they hold only as long as it does. Without the collision system its pointer stays null.
struct ScrollScene {
  Material* wall = nullptr;
  bgScrollling* scroll = nullptr;
  ParticleSystem *collision = nullptr, *dust = nullptr;

  void build(Scene& s, bool withCollision = true) {
    wall = &materials(s.engine()).get("wall");
    // A start other than zero tells the restored offset apart from the zero at which scrolling
    // begins.
    wall->mainTextureOffset = {0.3f, 0.1f};
    Object& bg = s.createObject("Background");
    bg.addComponent<SpriteRenderer>().sharedMaterial = wall;
    scroll = &bg.addComponent<bgScrollling>();
    scroll->speed = 0.5f;
    ParticleSettings p;
    p.looping = true;
    p.rate = 10;
    if (withCollision) (collision = &s.createObject("collision").addComponent<ParticleSystem>())->configure(p);
    (dust = &s.createObject("partical1").addComponent<ParticleSystem>())->configure(p);
  }
};

TEST(BgScrollling, ScrollsItsMaterialOnceRoundEveryTwoSecondsAtHalfSpeed) {
  ScrollScene sc;
  FrameLines log;
  HeadlessDevices devices;
  Services services = devices.services(nullptr);
  // The sink goes into the services before the engine is made from them. It is also declared
  // before the engine, so it is destroyed after it.
  services.log = &log;
  Engine engine(services);
  engine.registerScene("Range", [&](Scene& s) { sc.build(s); });
  engine.loadSceneNow("Range");
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
  };

  step(1);  // game time 0: it stores the offset and starts the particles in front of it
  EXPECT_EQ(sc.scroll->savedOffset.x, 0.3f);
  EXPECT_EQ(sc.scroll->savedOffset.y, 0.1f);
  for (ParticleSystem* p : {sc.collision, sc.dust}) {
    EXPECT_EQ(p->settings().sortingOrder, 50);
    EXPECT_TRUE(p->isEmitting());
  }
  EXPECT_EQ(log.last(), "X1 :0");
  EXPECT_EQ(sc.wall->mainTextureOffset.x, 0);
  EXPECT_EQ(sc.wall->mainTextureOffset.y, 0);
  step(1);
  EXPECT_EQ(log.last(), "X1 :0.008333334");  // 1/60 s at half a turn a second
  // The first frame is at time 0, so frame n shows (n - 1) / 60 s. This makes 31 frames: 0.5 s at
  // half a turn a second is 0.25.
  step(29);  // 0.5 s
  EXPECT_EQ(log.last(), "X1 :0.25");
  EXPECT_NEAR(sc.wall->mainTextureOffset.x, 0.25f, 1e-6);
  step(89);  // a frame short of 2 s: just under a whole turn
  EXPECT_NEAR(sc.wall->mainTextureOffset.x, 119.0f / 120, 1e-5);
  step(1);  // 2 s: round to the start
  // The distance to the nearest whole turn is compared, so an offset of 0, of 1 or a rounding
  // error short of 1 passes alike.
  EXPECT_NEAR(std::remainder(sc.wall->mainTextureOffset.x, 1.0f), 0, 1e-5);
  EXPECT_EQ(log.count, 121u) << "one line a frame";

  // Steady scrolling costs no heap allocation.
  step(10);
  // The ten frames before this let buffers grow to their working size, so only the steady state is
  // counted.
  long before = allocationCount();
  step(60);
  EXPECT_EQ(allocationCount() - before, 0);

  // Disabled, it puts the texture back where it found it.
  sc.scroll->setEnabled(false);
  // Checked with no step in between: the offset must be back as soon as the component is disabled.
  // It is compared exactly, since it is the stored value.
  EXPECT_EQ(sc.wall->mainTextureOffset.x, 0.3f);
  EXPECT_EQ(sc.wall->mainTextureOffset.y, 0.1f);
  size_t lines = log.count;
  step(5);
  EXPECT_EQ(log.count, lines) << "no lines while disabled";
}

TEST(BgScrollling, WithoutOneOfItsParticleSystemsStillScrollsAndPlaysTheOther) {
  ScrollScene sc;
  // The collision object is never created. Its absence must neither stop the scrolling nor count
  // as an error.
  World w([&](Scene& s) { sc.build(s, false); });
  w.step(31);
  EXPECT_TRUE(sc.dust->isEmitting());
  EXPECT_NEAR(sc.wall->mainTextureOffset.x, 0.25f, 1e-6);
  EXPECT_EQ(w.errors(), 0);
}

// ---- BlinkEffect ---------------------------------------------------------------

TEST(BlinkEffect, HidesAndShowsItsSpriteForPhasesOfEightTenthsToOneSecond) {
  SpriteRenderer* lamp = nullptr;
  BlinkEffect* blink = nullptr;
  World w([&](Scene& s) {
    Object& o = s.createObject("Lamp");
    lamp = &o.addComponent<SpriteRenderer>();
    blink = &o.addComponent<BlinkEffect>();
  });
  w.step();
  EXPECT_EQ(lamp->color.a, 0) << "it starts hidden";
  EXPECT_EQ(lamp->color.r, 1);
  std::vector<int> phases;  // frames each phase lasted
  // Starts at 1 because the step above already showed one hidden frame.
  int run = 1;
  float shown = lamp->color.a;
  // 720 frames, or 12 s. Even if each phase took the longest 61 frames, 11 would finish (671
  // frames), which is the least asked for below. The run still open at the end is not recorded, as
  // it would look too short.
  for (int f = 0; f < 60 * 12; ++f) {
    w.step();
    EXPECT_GE(blink->time, 0.8f);
    EXPECT_LE(blink->time, 1.0f);
    if (lamp->color.a == shown) {
      ++run;
      continue;
    }
    EXPECT_EQ(lamp->color.a, shown == 0 ? 1 : 0) << "hidden and shown in turn";
    phases.push_back(run);
    run = 1;
    shown = lamp->color.a;
  }
  ASSERT_GE(phases.size(), 11u);
  for (int frames : phases) {
    EXPECT_GE(frames, 48);  // 0.8 s
    EXPECT_LE(frames, 61);  // 1 s, and the frame that notices
  }
}

TEST(BlinkEffect, WithoutASpriteRendererWritesOneErrorLine) {
  World w([](Scene& s) { s.createObject("Lamp").addComponent<BlinkEffect>(); });
  // More than three seconds, so an error repeated each frame or each phase would push the count
  // above one.
  w.step(200);
  EXPECT_EQ(w.errors(), 1);
}

// ---- BgSoundController -----------------------------------------------------------

class MusicKeeper : public EngineFixture {};

TEST_F(MusicKeeper, KeepsTheFirstMusicAcrossLoadsAndASecondCopyGoes) {
  clips(engine).add("tune", 8, true);
  // The builder only sets the music up and does not play it. The test starts it once by hand, so a
  // second play event can only come from a restart.
  auto title = [this](Scene& s) {
    Object& o = s.createObject("bgsound");
    auto& music = o.addComponent<AudioSource>();
    music.clip = clips(engine).find("tune");
    music.loop = true;
    o.addComponent<BgSoundController>();
  };
  scene("Title", title);
  scene("Other", [](Scene&) {});
  engine.loadSceneNow("Title");
  BgSoundController* first = BgSoundController::Instance();
  ASSERT_NE(first, nullptr);
  engine.find("bgsound")->getComponent<AudioSource>()->play();
  // Unlike loadSceneNow, this load is given a frame to happen in before anything is checked.
  engine.loadScene("Other");
  frames(1);
  EXPECT_EQ(BgSoundController::Instance(), first);
  ASSERT_NE(engine.find("bgsound"), nullptr);
  EXPECT_TRUE(engine.find("bgsound")->getComponent<AudioSource>()->isPlaying());
  engine.loadScene("Title");  // built again: its keeper removes its own object
  frames(1);
  EXPECT_EQ(BgSoundController::Instance(), first);
  int keepers = 0;
  engine.forEachObject([&](Object& o) {
    // Only living objects count, so a copy that has been destroyed is left out even if the walk
    // still meets it.
    keepers += o.alive() && o.name() == "bgsound";
    return true;
  });
  EXPECT_EQ(keepers, 1);
  EXPECT_TRUE(engine.find("bgsound")->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(events("audio.play").size(), 1u) << "never restarted";
}

// ---- ShareApp ----------------------------------------------------------------------

class Sharing : public EngineFixture {};

// Thanks only for a share that went through: not for a closed sheet, nor
// where the device can share nothing (one log line says it was skipped).
TEST_F(Sharing, ThanksOnlyOnceTheShareWentThrough) {
  ShareApp* share = nullptr;
  scene("Title", [&](Scene& s) {
    share = &s.createObject("rateus").addComponent<ShareApp>();
    share->text = "Try it!";
    share->thanks = "Thanks!";
  });
  engine.loadSceneNow("Title");
  share->Share();
  ASSERT_EQ(events("share.text").size(), 1u);
  EXPECT_EQ(events("share.text")[0].str("text"), "Try it!");
  ASSERT_EQ(events("toast").size(), 1u);
  EXPECT_EQ(events("toast")[0].str("text"), "Thanks!");
  // The events pile up over the three calls. The toast count must stay at 1 while share.text rises
  // to 3, since the request is recorded even when the device cannot share.
  devices.sharer.accepted = false;
  share->Share();
  devices.sharer.available = false;
  share->Share();
  EXPECT_EQ(events("share.text").size(), 3u);
  EXPECT_EQ(events("toast").size(), 1u) << "no thanks for a closed sheet or for nothing";
  int skipped = 0;
  // Each log line that mentions sharing adds one. Only the third call should write one: a closed
  // sheet is not a skipped share, and neither case is an error.
  for (const auto& l : events("log")) skipped += l.str("text").find("sharing") != std::string::npos;
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace pb::test
