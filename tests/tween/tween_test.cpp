/*
 * Runs tweens on an engine stepped frame by frame and checks where the object is, whether the
 * tween's handle still says it is running, how many completion calls arrived and how many errors
 * were logged. A test builds a Stage, starts a tween through s.tw() or a component, lets frames
 * pass with s.run() and reads the result. A frame is 1/60 s and the default duration 1 s, so 60
 * frames play a default tween once; the expected numbers follow from that. The state lives in the
 * Stage, so the tables of cases build a new one per row.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/alloc_count.h"
#include "tests/tween/tween_fixture.h"

namespace pb {
namespace {

using tweentest::expectNear;
using tweentest::Stage;

// The fraction of the current pass gives x: 135 frames are 2.25 s, so a loop is a quarter into its
// third pass, at 1.5. A ping-pong at 150 frames is half-way through its third leg, going up again,
// at 3. The loop rows keep away from whole seconds, where x jumps from 6 to 0.
TEST(Tweens, LoopTypes) {
  // x from 0 to 6 in 1 s, linear.
  struct Case {
    Loop loop;
    int frames;
    float x;
    bool running;
  } cases[] = {
      {Loop::none, 30, 3, true},      {Loop::none, 60, 6, false},    {Loop::none, 150, 6, false},
      {Loop::loop, 30, 3, true},      {Loop::loop, 90, 3, true},     {Loop::loop, 135, 1.5f, true},
      {Loop::pingPong, 60, 6, true},  {Loop::pingPong, 90, 3, true}, {Loop::pingPong, 120, 0, true},
      {Loop::pingPong, 150, 3, true},
  };
  for (const Case& c : cases) {
    Stage s;
    Tween t = s.tw().moveTo(s.mover(), TweenValue::onlyX(6), {.loop = c.loop});
    s.run(c.frames);
    SCOPED_TRACE("loop " + std::to_string(static_cast<int>(c.loop)) + " after " + std::to_string(c.frames));
    EXPECT_NEAR(s.mover().position().x, c.x, 1e-3);
    // A looping tween never ends by itself, so its handle keeps running; a plain one ends on frame
    // 60 and holds 6 from then on.
    EXPECT_EQ(t.running(), c.running);
  }
}

// Both directions run between 1 and 5. The rows with 0 frames show that a "from" tween puts the
// object at 5 inside start() itself, before a frame is run, while a "to" tween leaves it at 1.
TEST(Tweens, ToGoesToTheTargetAndFromComesBackFromTheStart) {
  struct Case {
    bool from;
    int frames;
    float x;
  } cases[] = {{false, 0, 1}, {false, 30, 3}, {false, 60, 5}, {true, 0, 5}, {true, 30, 3}, {true, 60, 1}};
  for (const Case& c : cases) {
    Stage s;
    s.mover().setPosition({1, 0, 0});
    s.tw().start(s.mover(), TweenKind::move, TweenValue::onlyX(5), c.from, {});
    s.run(c.frames);
    EXPECT_NEAR(s.mover().position().x, c.x, 1e-3) << (c.from ? "from" : "to") << " after " << c.frames;
  }
}

// The duration is the length of the change divided by the speed: a move by 3, 4 is 5 units, at 2
// per s that is 2.5 s or 150 frames. Rotation measures in degrees and scale in scale units, from
// the object's value at the start.
TEST(Tweens, SpeedSetsTheDurationFromTheDistance) {
  // `time` is 10 s in every row; speed replaces it when above 0.
  struct Case {
    TweenKind kind;
    TweenValue value;
    float speed;
    int frames;  // to the end
    Vec3 end;
  } cases[] = {
      {TweenKind::move, {3, 4, 0}, 2, 150, {3, 4, 0}},      // 5 units at 2 per s
      {TweenKind::rotate, TweenValue::onlyZ(90), 45, 120, {0, 0, 90}},  // degrees per s
      {TweenKind::scale, {4, 5}, 5, 60, {4, 5, 1}},         // from 1, 1: a change of 3, 4
      {TweenKind::move, {3, 4, 0}, 0, 600, {3, 4, 0}},      // no speed: the time
  };
  for (const Case& c : cases) {
    Stage s;
    Tween t = s.tw().start(s.mover(), c.kind, c.value, false, {.time = 10, .speed = c.speed});
    // Stopping one frame short and then running one more pins the end to an exact frame, so a
    // duration that is off by a frame either way fails.
    s.run(c.frames - 1);
    SCOPED_TRACE(c.frames);
    EXPECT_TRUE(t.running()) << "ended early";
    s.run(1);
    EXPECT_FALSE(t.running());
    Object& m = s.mover();
    Vec3 got = c.kind == TweenKind::move ? m.position() : c.kind == TweenKind::rotate ? m.eulerAngles() : m.lossyScale();
    expectNear(got, c.end, "end");
  }
}

// The delay of 0.5 s takes 30 frames and comes on top of the duration. The start value is read
// when the delay ends: from 2 to 6, half-way is 4. Read at the call, it would be 0 and half-way
// would be 3.
TEST(Tweens, DelayWaitsAndTheTweenStartsFromWhereTheObjectIsThen) {
  Stage s;
  s.tw().moveTo(s.mover(), TweenValue::onlyX(6), {.delay = 0.5f});
  s.run(15);
  s.mover().setPosition({2, 0, 0});  // moved by something else during the delay
  s.run(15);
  EXPECT_NEAR(s.mover().position().x, 2, 1e-3) << "moved during the delay";
  s.run(30);
  EXPECT_NEAR(s.mover().position().x, 4, 1e-3) << "half-way from where it was when the delay ended";
  s.run(30);
  EXPECT_NEAR(s.mover().position().x, 6, 1e-3);

  // A "from" tween takes its start at once and holds it through the delay.
  Stage f;
  // The target here is where the object stood, at 0, so 30 frames of waiting at 6 and 30 of moving
  // leave it at 3.
  f.tw().moveFrom(f.mover(), TweenValue::onlyX(6), {.delay = 0.5f});
  EXPECT_NEAR(f.mover().position().x, 6, 1e-3);
  f.run(30);
  EXPECT_NEAR(f.mover().position().x, 6, 1e-3);
  f.run(30);
  EXPECT_NEAR(f.mover().position().x, 3, 1e-3);
}

// A value with two components leaves z out, and onlyX or onlyZ leaves out the other two. The
// object begins at 2 on all axes, so an omitted axis overwritten with 0 or 1 would show.
TEST(Tweens, AxesLeftOutKeepTheirValues) {
  const Vec3 before{2, 2, 2};
  struct Case {
    TweenKind kind;
    TweenValue value;
    Vec3 end;
  } cases[] = {
      {TweenKind::move, {5, 6}, {5, 6, 2}},
      {TweenKind::move, {5, 6, 7}, {5, 6, 7}},
      {TweenKind::rotate, TweenValue::onlyZ(90), {2, 2, 90}},
      {TweenKind::rotate, {10, 20, 30}, {10, 20, 30}},
      {TweenKind::scale, TweenValue::onlyX(3), {3, 2, 2}},
      {TweenKind::scale, {3, 4}, {3, 4, 2}},
      {TweenKind::scale, {3, 4, 5}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    Stage s;
    Object& m = s.mover();
    m.setPosition(before);
    m.setEulerAngles(before);
    m.setLocalScale(before);
    s.tw().start(m, c.kind, c.value, false, {});
    s.run(60);
    Vec3 got = c.kind == TweenKind::move ? m.position() : c.kind == TweenKind::rotate ? m.eulerAngles() : m.lossyScale();
    expectNear(got, c.end, "kind " + std::to_string(static_cast<int>(c.kind)));
  }

  // An axis left out may be changed by others while the tween runs.
  Stage s;
  // The z of 9 survives only if the tween leaves that axis as it finds it on later frames; writing
  // back a z remembered from the start would undo it.
  s.tw().moveTo(s.mover(), {5, 6});
  s.run(30);
  s.mover().setPosition({s.mover().position().x, s.mover().position().y, 9});
  s.run(30);
  expectNear(s.mover().position(), {5, 6, 9}, "z set mid-way");
}

TEST(Tweens, LocalFlagTweensInTheParentsSpace) {
  // The child's parent is moved, scaled by 2 and turned by 30 degrees, so
  // world and local values differ on every axis tweened here.
  struct Case {
    TweenKind kind;
    bool local;
    Vec3 target;
  } cases[] = {
      {TweenKind::move, false, {1, 2, 3}},  {TweenKind::move, true, {1, 2, 3}},
      {TweenKind::rotate, false, {0, 0, 90}}, {TweenKind::rotate, true, {0, 0, 90}},
      {TweenKind::scale, false, {4, 6, 8}}, {TweenKind::scale, true, {4, 6, 8}},
  };
  // Reads the property a tween kind drives, in the parent's space or in the world's, so one loop
  // can check both the tweened space and the other one.
  auto read = [](const Object& o, TweenKind k, bool local) {
    switch (k) {
      case TweenKind::move: return local ? o.localPosition() : o.position();
      case TweenKind::rotate: return local ? o.localEulerAngles() : o.eulerAngles();
      case TweenKind::scale: return local ? o.localScale() : o.lossyScale();
    }
    return Vec3{};
  };
  for (const Case& c : cases) {
    Stage s;
    Object& child = s.child();
    s.tw().start(child, c.kind, c.target, false, {.local = c.local});
    s.run(60);
    std::string what = "kind " + std::to_string(static_cast<int>(c.kind)) + (c.local ? " local" : " world");
    expectNear(read(child, c.kind, c.local), c.target, what);
    // Guards the check above: if both spaces gave the same numbers, a tween that ignored the flag
    // would pass as well. For scale, a world target of 4, 6, 8 under a parent scaled by 2 is 2, 3,
    // 4 locally.
    EXPECT_GT((read(child, c.kind, !c.local) - c.target).magnitude(), 0.5f) << what << ": the other space matches too";
  }
}

// Angles are interpolated as plain numbers and read back unwrapped, so -540 is not reported as
// 180. From 350 to 10 the half-way point is 180; the short way would pass through 360 instead.
TEST(Tweens, RotationsTurnThroughTheLiteralDifference) {
  struct Case {
    float from, to;
    Loop loop;
    int frames;
    float z;
  } cases[] = {
      {0, -1080, Loop::none, 30, -540},  // three full turns
      {0, -1080, Loop::none, 60, -1080},
      {-5, 5, Loop::pingPong, 30, 0},    // a wobble through 10 degrees
      {-5, 5, Loop::pingPong, 60, 5},
      {-5, 5, Loop::pingPong, 120, -5},
      {350, 10, Loop::none, 30, 180},    // never wrapped to the short way
  };
  for (const Case& c : cases) {
    Stage s;
    s.mover().setEulerAngles({0, 0, c.from});
    s.tw().rotateTo(s.mover(), c.to, {.loop = c.loop});
    s.run(c.frames);
    EXPECT_NEAR(s.mover().eulerAngles().z, c.z, 1e-2) << c.from << " to " << c.to << " after " << c.frames;
  }
}

// A completion is counted per finished pass, not per frame: 210 frames are 3.5 passes and give 3
// calls. With 1/256 s per leg, 60 frames hold 256 turns, more than four a frame, and none may be
// dropped or merged.
TEST(Tweens, CompletionIsCalledByNameOnEveryComponentThatAnswers) {
  // Two Listeners answer "OnDone"; the Bystander does not.
  struct Case {
    Loop loop;
    float time;
    int frames;
    int calls;  // per Listener
  } cases[] = {
      {Loop::none, 1, 59, 0}, {Loop::none, 1, 60, 1}, {Loop::none, 1, 300, 1},  // once, at the end
      {Loop::loop, 1, 210, 3},                                                   // each jump back
      {Loop::pingPong, 1, 210, 3},                                               // each turn
      {Loop::pingPong, 1 / 256.0f, 60, 256},  // several turns in one frame
  };
  for (const Case& c : cases) {
    Stage s;
    s.tw().moveTo(s.mover(), {1, 1}, {.time = c.time, .loop = c.loop, .onComplete = {"OnDone", &s.receiver()}});
    s.run(c.frames);
    // The counter is shared by both Listeners, hence the factor of 2.
    EXPECT_EQ(s.listenerCalls, 2 * c.calls) << "loop " << static_cast<int>(c.loop) << " after " << c.frames;
    EXPECT_EQ(s.bystanderCalls, 0);
  }
}

// The tween is cut off half-way in three ways. In each the record must be released, the handle
// must stay usable, and a missing object or receiver must not be logged as an error.
TEST(Tweens, NothingIsCalledForADestroyedOrStoppedTween) {
  enum class End { destroyObject, stop, destroyReceiver };
  for (End end : {End::destroyObject, End::stop, End::destroyReceiver}) {
    Stage s;
    Tween t = s.tw().moveTo(s.mover(), TweenValue::onlyX(6), {.onComplete = {"OnDone", &s.receiver()}});
    s.run(30);
    switch (end) {
      case End::destroyObject: s.mover().destroy(); break;
      case End::stop: t.stop(); break;
      case End::destroyReceiver: s.receiver().destroy(); break;
    }
    // Runs to 1.5 s in all, past the moment the tween would have finished, so a completion that
    // was still pending would have been heard.
    s.run(60);
    SCOPED_TRACE(static_cast<int>(end));
    EXPECT_EQ(s.listenerCalls, 0);
    EXPECT_EQ(s.tw().count(), 0);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(s.errors(), 0);
    if (end == End::stop) {
      EXPECT_NEAR(s.mover().position().x, 3, 1e-3) << "a stopped tween stays where it was";
    }
  }
}

// A handle must recognise its own tween, not just the record it points to, or stopping a finished
// tween would end an unrelated one.
TEST(Tweens, AStaleHandleDoesNotStopTheTweenThatReusedItsRecord) {
  Stage s;
  Tween first = s.tw().moveTo(s.mover(), TweenValue::onlyX(1), {.time = 0.5f});
  s.run(30);
  // Must hold before going on: while the first tween runs, its record is not free to be taken by
  // the second.
  ASSERT_FALSE(first.running());
  Tween second = s.tw().moveTo(s.mover(), TweenValue::onlyX(6));
  first.stop();
  EXPECT_TRUE(second.running());
  // Stopping by object takes effect at once, with no frame needed before the handle reports it.
  s.tw().stopAll(s.mover());
  EXPECT_FALSE(second.running());
}

// A bad number falls back to linear or to playing once, and the tween still runs. Looping would
// put x at 3 after 90 frames, so 6 shows it played once. One error after many frames means the
// check is not repeated per frame.
TEST(Tweens, NumbersOutsideTheCurvesAndLoopsAreLoggedOnceAndPlayPlainly) {
  struct Case {
    Ease ease;
    Loop loop;
    float time;
    int frames;
    float x;
  } cases[] = {
      {static_cast<Ease>(40), Loop::none, 1, 30, 3},  // linear
      {static_cast<Ease>(-1), Loop::none, 1, 30, 3},
      {Ease::linear, static_cast<Loop>(7), 1, 90, 6},   // once
      {Ease::linear, Loop::loop, 0, 90, 6},             // no duration to loop over: once
  };
  for (const Case& c : cases) {
    Stage s;
    Tween t = s.tw().moveTo(s.mover(), TweenValue::onlyX(6), {.time = c.time, .ease = c.ease, .loop = c.loop});
    s.run(c.frames);
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(s.mover().position().x, c.x, 1e-3);
    EXPECT_EQ(s.errors(), 1);
    // The two rows with a bad curve stop at 30 frames, half-way, so their tweens are still
    // running.
    if (c.frames >= 60) {
      EXPECT_FALSE(t.running());
    }
  }
}

// Frames advance the tween by scaled time: at 0.5, 60 frames count as half a second and reach 3.
// At 0 the tween stands still.
TEST(Tweens, DurationCountsGameTime) {
  struct Case {
    float timeScale;
    int frames;
    float x;
  } cases[] = {{1, 30, 3}, {0.5f, 60, 3}, {0.5f, 120, 6}, {0, 60, 0}};
  for (const Case& c : cases) {
    Stage s;
    s.engine.setTimeScale(c.timeScale);
    s.tw().moveTo(s.mover(), TweenValue::onlyX(6));
    s.run(c.frames);
    EXPECT_NEAR(s.mover().position().x, c.x, 1e-3) << "time scale " << c.timeScale << " after " << c.frames;
  }
}

// The tween's clock stops with the object. It resumes from 3 and needs the 30 frames it had left;
// had time gone on, it would have finished during the 60 inactive frames.
TEST(Tweens, AnInactiveObjectsTweenWaitsForIt) {
  Stage s;
  s.tw().moveTo(s.mover(), TweenValue::onlyX(6), {.onComplete = {"OnDone", &s.receiver()}});
  s.run(30);
  Object& m = s.mover();
  m.setActive(false);
  s.run(60);
  EXPECT_NEAR(m.position().x, 3, 1e-3);
  EXPECT_EQ(s.listenerCalls, 0);
  m.setActive(true);
  s.run(30);
  EXPECT_NEAR(m.position().x, 6, 1e-3);
  EXPECT_EQ(s.listenerCalls, 2);
}

// Starts many tweens from a completion: the pool grows while the runner is
// walking it.
class Burst : public ComponentOf<Burst> {
 public:
  // Registers go() under the name "Go", which is what lets a completion find it by name.
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Burst>("Burst").op<&Burst::go>("Go");
    return k;
  }
  void go() {
    // All 300 move the same object at once: starting a move does not replace one already running
    // on it.
    for (int i = 0; i < 300; ++i) tweens(engine()).moveTo(object(), {float(i), 0}, {.time = 0.5f});
  }
};

TEST(Tweens, ACompletionMayStartTweens) {
  Stage s;
  Object& m = s.mover();
  m.addComponent<Burst>();
  s.tw().moveTo(m, {1, 1}, {.time = 0.5f, .onComplete = {"Go", &m}});
  s.run(30);
  // The tween that completed is gone and the new ones are all kept, so exactly 300 remain; 30
  // frames later they have ended too.
  EXPECT_EQ(s.tw().count(), 300);
  s.run(30);
  EXPECT_EQ(s.tw().count(), 0);
}

TEST(Tweens, RunningTweensAllocateNothing) {
  Stage s;
  for (int i = 0; i < 100; ++i) {
    Object& o = s.engine.activeScene()->createObject("Box");
    Loop loop = i % 2 ? Loop::loop : Loop::pingPong;
    s.tw().moveTo(o, {1, 2}, {.time = 0.25f, .loop = loop, .onComplete = {"OnDone", &s.receiver()}});
  }
  // Covers tweens started by a component as well. The steps are filled in before the first frame
  // runs.
  auto& a = s.mover().addComponent<TweenAnimation>();
  a.steps = {{.kind = TweenKind::scale, .value = {2, 2}, .time = 0.25f, .loop = Loop::pingPong,
              .onComplete = {"OnDone", &s.receiver()}}};
  // Lets the start-up work of the tweens and the component happen before the count is taken.
  s.run(2);
  // Class tables are built on first use; build them before counting.
  tweentest::Listener::info();
  tweentest::Bystander::info();
  long before = allocationCount();
  s.run(120);
  EXPECT_EQ(allocationCount() - before, 0);
  // Without this, zero allocations could just mean nothing ran. A pass takes 15 frames, so 120
  // frames bring about 8 completions per tween; the bound asks for more than 7 for each of 100
  // tweens and 2 Listeners.
  EXPECT_GT(s.listenerCalls, 100 * 2 * 7);  // the completions ran
}

}  // namespace
}  // namespace pb
