#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "tests/tween/tween_fixture.h"

namespace pb {
namespace {

using tweentest::expectNear;
using tweentest::Stage;

TweenAnimation& animate(Object& o, std::vector<TweenStep> steps, bool autoPlay = false) {
  auto& a = o.addComponent<TweenAnimation>();
  a.steps = std::move(steps);
  a.autoPlay = autoPlay;
  return a;
}

TEST(TweenAnimation, RestartPlayAndPauseByName) {
  Stage s;
  Object& m = s.mover();
  TweenAnimation& a = animate(m, {{.value = TweenValue::onlyX(6), .onComplete = {"OnDone", &s.receiver()}}});
  // Each row: a message (or none), then frames, then where x is.
  struct Row {
    const char* op;
    int frames;
    float x;
    bool playing;
    int calls;  // per Listener, so far
  } rows[] = {
      {nullptr, 30, 0, false, 0},  // not played yet
      {"Restart", 30, 3, true, 0},
      {"Pause", 30, 3, false, 0},
      {"Play", 30, 6, false, 1},   // on to the end, which calls the completion once
      {"Play", 30, 6, false, 1},   // nothing left to play
      {"Restart", 0, 0, true, 1},  // back to the start at once
      {nullptr, 60, 6, false, 2},
  };
  for (const Row& r : rows) {
    if (r.op) {
      EXPECT_EQ(m.sendMessage(r.op), 1) << r.op;
    }
    s.run(r.frames);
    SCOPED_TRACE(r.op ? r.op : "(run)");
    EXPECT_NEAR(m.position().x, r.x, 1e-3);
    EXPECT_EQ(a.playing(), r.playing);
    EXPECT_EQ(s.listenerCalls, 2 * r.calls);
  }
}

TEST(TweenAnimation, AZeroLengthStepSetsItsTargetAgainOnEveryRestart) {
  Stage s;
  Object& m = s.mover();
  TweenAnimation& a = animate(m, {{.value = TweenValue::onlyX(6), .time = 0, .onComplete = {"OnDone", &s.receiver()}}});
  for (int play = 1; play <= 2; ++play) {
    a.restart();
    EXPECT_NEAR(m.position().x, 0, 1e-3) << "play " << play << ": back at the start";
    s.run(1);
    EXPECT_NEAR(m.position().x, 6, 1e-3) << "play " << play;
    EXPECT_EQ(s.listenerCalls, 2 * play);
  }
}

TEST(TweenAnimation, AutoPlayedFromStepTakesItsStartAtOnce) {
  Stage s;
  Object& m = s.mover();
  m.setPosition({1, 0, 0});
  animate(m, {{.value = TweenValue::onlyX(5), .from = true, .delay = 0.5f}}, true);
  s.run(1);  // the component starts
  EXPECT_NEAR(m.position().x, 5, 1e-3);
  s.run(30);
  EXPECT_NEAR(m.position().x, 5, 1e-3) << "held through the delay";
  s.run(30);
  EXPECT_NEAR(m.position().x, 3, 1e-3);
  s.run(30);
  EXPECT_NEAR(m.position().x, 1, 1e-3) << "back where it was";
}

TEST(TweenAnimation, BackwardsUnwindsASequenceToItsStart) {
  Stage s;
  Object& m = s.mover();
  // x: 0 -> 4 in the first second, then 4 -> 10 from 0.99 s on (the two
  // overlap for a moment); a ping-pong turn of 10 degrees a second all along.
  TweenAnimation& a = animate(m, {{.value = TweenValue::onlyX(4)},
                                  {.value = TweenValue::onlyX(10), .delay = 0.99f},
                                  {.kind = TweenKind::rotate, .value = TweenValue::onlyZ(10), .loop = Loop::pingPong}});
  a.playForward();
  s.run(150);  // 2.5 s
  EXPECT_NEAR(m.position().x, 10, 1e-3);
  EXPECT_NEAR(m.eulerAngles().z, 5, 1e-2);
  EXPECT_TRUE(a.playing()) << "a looping step keeps it going";

  a.playBackward();
  struct Row {
    int frames;
    float x, z;
  } rows[] = {
      {30, 10, 0},             // 2.0 s: the second step not yet reached
      {30, 4 + 6 * 0.51f, 5},  // 1.5 s
      // 59/60 s: the frame that leaves the second step; the first one,
      // nearer the playhead, writes last.
      {31, 4 * 59 / 60.0f, 10 * 59 / 60.0f},
      {29, 2, 5},  // 0.5 s
      {30, 0, 0},  // the beginning
      {30, 0, 0},  // and it stays there
  };
  for (const Row& r : rows) {
    s.run(r.frames);
    EXPECT_NEAR(m.position().x, r.x, 1e-3) << "at " << a.position();
    EXPECT_NEAR(m.eulerAngles().z, r.z, 1e-2) << "at " << a.position();
  }
  EXPECT_FALSE(a.playing());
}

TEST(TweenAnimation, PlayAllForwardsAndBackwards) {
  Stage s;
  Object& first = s.mover();
  Object& second = s.receiver();
  Object& hidden = s.child();
  for (Object* o : {&first, &second, &hidden}) animate(*o, {{.kind = TweenKind::scale, .value = {3, 3}, .local = true}});
  hidden.setActive(false);
  auto scaleX = [](Object& o) { return o.localScale().x; };

  s.tw().playAllForward();
  s.run(60);
  EXPECT_NEAR(scaleX(first), 3, 1e-3);
  EXPECT_NEAR(scaleX(second), 3, 1e-3);
  EXPECT_NEAR(scaleX(hidden), 1, 1e-3) << "an inactive object's animation waits";

  s.tw().playAllBackward();
  s.run(30);
  EXPECT_NEAR(scaleX(first), 2, 1e-3);
  s.run(30);
  EXPECT_NEAR(scaleX(first), 1, 1e-3);
  EXPECT_NEAR(scaleX(second), 1, 1e-3);

  s.tw().playAllForward();
  hidden.setActive(true);
  s.run(60);
  for (Object* o : {&first, &second, &hidden}) EXPECT_NEAR(scaleX(*o), 3, 1e-3) << o->name();
}

TEST(TweenAnimation, ACopyTakesItsEndpointsFromItsOwnObject) {
  Stage s;
  Object& original = s.mover();
  original.setPosition({2, 0, 0});
  TweenAnimation& a = animate(original, {{.value = TweenValue::onlyX(6)}});
  a.restart();
  s.run(60);
  ASSERT_NEAR(original.position().x, 6, 1e-3);

  Object& copy = s.receiver();
  auto& b = static_cast<TweenAnimation&>(copy.addComponent(a.clone()));
  EXPECT_FALSE(b.playing());
  b.restart();
  s.run(30);
  EXPECT_NEAR(copy.position().x, 3, 1e-3) << "half-way from the copy's own start";
}

TEST(TweenAnimation, AnimationOfADestroyedObjectEndsSilently) {
  Stage s;
  Object& m = s.mover();
  animate(m, {{.value = TweenValue::onlyX(6), .onComplete = {"OnDone", &s.receiver()}}}, true);
  s.run(30);
  m.destroy();
  s.run(60);
  EXPECT_EQ(s.listenerCalls, 0);
  s.tw().playAllForward();  // finds nothing to play
  s.run(1);
  EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace pb
