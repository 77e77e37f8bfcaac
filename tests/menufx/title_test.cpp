// The gun range's title screen in the real app: the entrance frame by frame,
// the music across scene loads, the exit animation, and the hub's entry to
// it and its loading overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "menufx/decorations.h"
#include "platform/tween/ease.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/alloc_count.h"
#include "scenes/app.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/test_world.h"

namespace pb::test {
namespace {

// The app booted straight at the title, stepped at 60 frames per second.
class TitleScreen : public ::testing::Test, public TestWorld {
 protected:
  TitleScreen() {
    appClasses().resetStatics();
    installApp(engine);
    engine.buildPersistent(addAppServices);
    engine.loadSceneNow(scenes::Title);
  }
  void toFrame(int64_t f) {
    while (engine.frame() < f) engine.step(kFrame);
  }
  Object& obj(const char* name) {
    Object* o = engine.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  template <class T>
  int count(const char* name) {
    Object& o = obj(name);
    int n = 0;
    for (int i = 0; i < o.componentCount(); ++i) n += o.component(i)->classInfo().isA(T::info());
    return n;
  }
  static void expectAt(const Object& o, Vec2 want, const char* when) {
    EXPECT_NEAR(o.position().x, want.x, 1e-4) << o.name() << " " << when;
    EXPECT_NEAR(o.position().y, want.y, 1e-4) << o.name() << " " << when;
  }
  // The orientations asked for, and the title's scroll lines in the log.
  std::vector<std::string> orientations() const {
    std::vector<std::string> out;
    for (const Line& l : events("screen.orientation")) out.push_back(l.str("value"));
    return out;
  }
  int scrollLines() const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.str("text").rfind("X1 :", 0) == 0; }));
  }
};

// The targets written out again: the test checks the numbers, not the constants.
constexpr Vec2 kTitleEnd{2.039622f, 1.154681f}, kPlayEnd{0.9414684f, 0.0425787f}, kRateEnd{2.335824f, -0.8807113f};

// 0 to 1 s the title flies in; at 1 s it starts to sway and "play" bounces
// in until 2 s, "rateus" from 1.1 s to 2.1 s; then both wobble. A 1 s tween
// started in frame 1 ends in frame 61.
TEST_F(TitleScreen, TheEntranceBringsInTheTitleThenTheButtonsThenTheirMotions) {
  toFrame(1);
  Object &name = obj("name"), &play = obj("play"), &rate = obj("rateus");
  const Vec3 playFrom = play.position(), rateFrom = rate.position();
  // Read after frame 1, in which the title's tween stands at progress 0. That makes it the start
  // value the easing formula below needs.
  const Vec3 nameFrom = name.position();
  EXPECT_GT(nameFrom.y, 4) << "the title starts above the screen";
  EXPECT_LT(playFrom.x, -3) << "play starts left of it";
  EXPECT_GT(rateFrom.x, 7) << "rateus starts right of it";

  toFrame(31);  // half a second in: the title on its way (easeOutBack), the buttons waiting
  // Frame 31 is 30 steps after the start, so the progress is 30 / 60 = 0.5. The standard
  // easeOutBack curve is already at about 1.09 there, so the title is slightly past its target and
  // coming back, not halfway.
  EXPECT_NEAR(name.position().y, findEase(Ease::easeOutBack)(nameFrom.y, kTitleEnd.y, 0.5f), 1e-4);
  expectAt(play, {playFrom.x, playFrom.y}, "at 0.5 s");
  toFrame(61);
  expectAt(name, kTitleEnd, "at 1 s");
  expectAt(play, {playFrom.x, playFrom.y}, "at 1 s");
  EXPECT_EQ(count<LeftArrowEffect>("name"), 1);
  // In frame 61 the tween of "play" has only begun and still shows its start position, so frame 62
  // is the first that can show movement.
  toFrame(62);
  EXPECT_GT(play.position().x, playFrom.x) << "play moves from 1 s";
  // 1.1 s is frame 67. Frame 66 is the last one before it, and frame 68 the first with visible
  // progress.
  toFrame(66);
  expectAt(rate, {rateFrom.x, rateFrom.y}, "before 1.1 s");
  toFrame(68);
  EXPECT_LT(rate.position().x, rateFrom.x) << "rateus moves from 1.1 s";
  // "play" ran from frame 61 to 121, while "rateus" runs from 67 to 127 and so has six frames left
  // here.
  toFrame(121);
  expectAt(play, kPlayEnd, "at 2 s");
  EXPECT_GT(rate.position().x, kRateEnd.x + 1e-3) << "rateus is still on its way at 2 s";
  toFrame(126);
  EXPECT_EQ(count<niddle>("play") + count<niddle>("rateus"), 0) << "no wobble before 2.1 s";
  toFrame(127);
  expectAt(rate, kRateEnd, "at 2.1 s");
  toFrame(128);
  EXPECT_NEAR(play.eulerAngles().z, -5, 1e-4) << "the wobble's first turn";

  // Long after: one motion each, within its bounds.
  float swayLo = 99, swayHi = -99, wobbleLo = 99, wobbleHi = -99;
  // Two seconds of frames are sampled for the extremes. The starting values 99 and -99 lie outside
  // both ranges, so the first sample replaces them. "play" only turns by now, hence the fixed x.
  for (int i = 0; i < 120; ++i) {
    toFrame(engine.frame() + 1);
    swayLo = std::min(swayLo, name.position().x), swayHi = std::max(swayHi, name.position().x);
    wobbleLo = std::min(wobbleLo, rate.eulerAngles().z), wobbleHi = std::max(wobbleHi, rate.eulerAngles().z);
    EXPECT_NEAR(play.position().x, kPlayEnd.x, 1e-4);
  }
  EXPECT_NEAR(swayLo, kTitleEnd.x, 1e-3);
  EXPECT_NEAR(swayHi, kTitleEnd.x + 0.2f, 1e-3);
  // The tolerance is wider than for the sway because a sampled frame can fall just short of the
  // turning point.
  EXPECT_NEAR(wobbleLo, -5, 0.2);
  EXPECT_NEAR(wobbleHi, 5, 0.2);
  EXPECT_EQ(count<LeftArrowEffect>("name"), 1);
  EXPECT_EQ(count<niddle>("play"), 1);
  EXPECT_EQ(count<niddle>("rateus"), 1);
  EXPECT_EQ(errors(), 0);
}

TEST_F(TitleScreen, AsksForLandscapeEveryFrameLeavesFullScreenAndLogsItsScrollEveryFrame) {
  toFrame(90);
  const std::vector<std::string> asked = orientations();
  EXPECT_EQ(asked.size(), 90u);
  EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](auto& o) { return o == "landscapeLeft"; }));
  EXPECT_EQ(scrollLines(), 90);
  EXPECT_EQ(events("screen.fullscreen").size(), 1u);
  EXPECT_EQ(devices.screen.fullScreen, false);
  EXPECT_EQ(devices.screen.orientation, Orientation::LandscapeLeft);
}

// The busiest decorated screen in steady play: no heap allocation a frame,
// with the trace kept in a string of its own (bench/menu_bench.cpp times it).
TEST_F(TitleScreen, SteadyFramesAllocateNothing) {
  toFrame(300);  // past the entrance and the rounds' loading
  std::string last;
  last.reserve(512);
  // Replaces the fixture's sink, which parses and stores each line and would add its own
  // allocations to the count. Assigning into the reserved string reuses its buffer as long as a
  // line fits in 512 characters.
  engine.trace().setSink([&](std::string_view l) { last.assign(l.data(), l.size()); });
  toFrame(310);
  long before = allocationCount();
  toFrame(430);  // two seconds: blinks, wobbles, sparks, a scrolling wall
  EXPECT_EQ(allocationCount() - before, 0);
}

// ---- through the scenario runner -----------------------------------------------

int count(const Result& r, const char* ev, const char* object) {
  return static_cast<int>(r.events(ev, "object", object).size());
}

TEST(TitleScenario, PlayDuringTheEntranceLoadsTheCatalogueAtOnceAndNothingFollows) {
  Result r = runScript("start Title\nwait 0.5\ncall s1.play\nwait 3\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto loads = r.events("scene.load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].str("name"), "Scene7");
  EXPECT_NEAR(loads[1].t(), 0.5, 1e-6) << "at the end of the frame that asked";
  // The title writes its "X1 :" line every frame, so none after 0.5 s shows that it no longer
  // runs.
  for (const Line& l : r.lines)
    if (l.t() > 0.5 && l.ev() == "log") EXPECT_EQ(l.str("text").rfind("X1 :", 0), std::string::npos) << l.raw;
  EXPECT_TRUE(r.events("log", "level", "error").empty());
  EXPECT_EQ(count(r, "audio.stop", "bgsound"), 0) << "the music plays on into the catalogue";
}

TEST(TitleScenario, TheMusicRunsAcrossLoadsIsNotRestartedAndStopsAtTheHub) {
  Result r = runScript(
      "start Title\nwait 1\nload Scene7\nwait 1\nload Title\nwait 1\nshow bgsound\n"
      "load ModeSelection\nwait 1\nload Title\nwait 1\nshow bgsound\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto plays = r.events("audio.play", "object", "bgsound");
  // The first play survives the trip to Scene7 and back without a second one. Only the stop at the
  // hub makes the last title load play again. The size is asserted because the entries are indexed
  // below.
  ASSERT_EQ(plays.size(), 2u) << "once at the start, once after the hub stopped it";
  EXPECT_EQ(plays[0].str("clip"), "title_music");
  auto stops = r.events("audio.stop", "object", "bgsound");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].frame(), r.events("scene.load", "name", "ModeSelection")[0].frame() + 1)
      << "the hub stops it when it starts";
  EXPECT_EQ(r.shown("bgsound", 0)->str("playing"), "true");
  EXPECT_EQ(r.shown("bgsound", 1)->str("playing"), "true");
  EXPECT_TRUE(r.events("log", "level", "error").empty());
}

TEST(TitleScenario, EndsceneTwiceEndsNextAtItsMarkAndStartsBothSoundsTwice) {
  // The second call comes 0.3 s into the first one's 1 s tween. Waiting 1.5 s more lets the later
  // tween finish too, so the position is read at rest.
  Result r = runScript("start Title\nwait 2.5\ncall scenefinish.endscene\nwait 0.3\ncall scenefinish.endscene\n"
                       "wait 1.5\nshow next\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("next")->fields.at("position"), "[8.91,-1.14,0.0]");
  EXPECT_EQ(count(r, "audio.play", "task5"), 2);
  EXPECT_EQ(count(r, "audio.play", "task4"), 2);
  auto first = r.events("audio.play", "object", "task5")[0];
  EXPECT_EQ(r.events("audio.play", "object", "task4")[0].frame(), first.frame()) << "together, with the tween";
}

TEST(TitleScenario, BackPlaysTheExitThenReturnsToTheHub) {
  Result r = runScript("start Title\nwait 2.5\nclick Back\nwait 1.5\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto ding = r.first("audio.play", "object", "task5");
  ASSERT_TRUE(ding);
  auto hub = r.first("scene.load", "name", "ModeSelection");
  ASSERT_TRUE(hub);
  // Loads take effect at the end of a frame, so the gap may differ from 1 s by one frame.
  EXPECT_NEAR(hub->t() - ding->t(), 1.0, 1.0 / 60 + 1e-6) << "once the exit animation is over";
  EXPECT_EQ(count(r, "audio.stop", "bgsound"), 1);
}

TEST(TitleScenario, TheSecondButtonSharesTheApp) {
  Result r = runScript("start Title\nwait 2.5\nclick rateus\n");
  ASSERT_TRUE(r.ok) << r.error;
  auto share = r.first("share.text");
  ASSERT_TRUE(share);
  EXPECT_NE(share->str("text").find("Prankbox"), std::string::npos);
  auto thanks = r.first("toast");
  ASSERT_TRUE(thanks) << "the phone's share sheet reported the share made";
  EXPECT_EQ(thanks->str("text"), "Thanks for playing Prankbox!");
}

TEST(TitleScenario, TheTargetCanBeKnockedAwayWithABurstAndTheRoundsLoad) {
  // The rounds appear 0.6 s apart, counted from Round0, so Round6 is due at 6 * 0.6 = 3.6 s and is
  // shown well before 4.3 s. The click starts the 1 s exit tween, which the following wait just
  // covers.
  Result r = runScript("start Title\nwait 4.3\nshow Round6\nclick next\nwait 1\nshow next\nshow Hint\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.shown("Round6")->str("active"), "true") << "all seven rounds loaded";
  EXPECT_EQ(r.shown("next")->fields.at("position"), "[8.91,-1.14,0.0]");
  EXPECT_EQ(r.shown("Hint")->str("active"), "false") << "the hint goes once used";
  EXPECT_EQ(count(r, "audio.play", "task5"), 1);
  EXPECT_TRUE(r.events("log", "level", "error").empty());
}

// ---- the hub -------------------------------------------------------------------

TEST(HubScenario, TheGunRangeBannerLeadsToTheTitle) {
  Result r = runScript("start ModeSelection\nframes 1\nclick GunRange\nframes 1\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.first("scene.load", "name", "Title"));
}

// The overlay's dots follow LoadingEffect from the moment it shows: the
// first 0.1 s after, the second 0.3 s, the third 0.7 s.
TEST(HubScenario, TheLoadingOverlaysDotsStepWithTheLoadingEffect) {
  // The frames after the click add up to 5, 6, 18 and 42. At 5 the first dot is still off; 6, 18
  // and 42 frames are 0.1, 0.3 and 0.7 s, when the three dots light.
  Result r = runScript(
      "start ModeSelection\nframes 1\nclick Mode_HandGun\nframes 5\nshow Dot0\nframes 1\nshow Dot0\nshow Dot1\n"
      "frames 12\nshow Dot1\nframes 24\nshow Dot2\nshow Spinner\n");
  ASSERT_TRUE(r.ok) << r.error;
  // The second argument picks which "show" of that object is meant, counted from 0 for each object
  // separately.
  EXPECT_EQ(r.shown("Dot0", 0)->str("active"), "false");
  EXPECT_EQ(r.shown("Dot0", 1)->str("active"), "true");
  EXPECT_EQ(r.shown("Dot1", 0)->str("active"), "false");
  EXPECT_EQ(r.shown("Dot1", 1)->str("active"), "true");
  EXPECT_EQ(r.shown("Dot2", 0)->str("active"), "true");
  EXPECT_NE(r.shown("Spinner")->fields.at("rotation"), "[0.0,0.0,0.0]") << "the ring spins";
}

}  // namespace
}  // namespace pb::test
