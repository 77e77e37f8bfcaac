// Routines and delayed calls: the inline first step, when each kind of wait
// resumes, stopping by name, how routines end with their component, and the
// delayed calls that outlive deactivation.
#include <algorithm>

#include "platform/headless/alloc_count.h"
#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

std::string at(const std::string& tag, const Engine& e) { return tag + "@" + std::to_string(e.frame()); }

// Writes "tag ended" when the routine's frame is destroyed.
struct EndNote {
  // A reference, so the journal has to outlive the coroutine: a routine still waiting when the
  // world goes writes here during the engine's teardown.
  Journal& j;
  std::string tag;
  ~EndNote() { j.push_back(tag + " ended"); }
};

// Writes "tag@frame" at its start and after each of `steps` waits.
Routine stepper(Engine& e, Journal& j, std::string tag, std::function<WaitAwaiter()> next, int steps) {
  // tag and next are taken by value and so live in the coroutine's own frame across the waits; e
  // and j are references and must outlast it. next makes a fresh awaiter for each wait.
  j.push_back(at(tag, e));
  for (int i = 0; i < steps; ++i) {
    co_await next();
    j.push_back(at(tag, e));
  }
}

// Ticks every frame until it is ended from outside.
Routine ticker(Engine& e, Journal& j, std::string tag) {
  // The loop has no exit, so this note's destructor runs when the suspended coroutine is
  // destroyed, which makes the moment of stopping visible in the journal.
  EndNote note{j, tag};
  for (;;) {
    j.push_back(at(tag, e));
    co_await nextFrame();
  }
}

TEST(Routines, FirstStepInlineThenEveryWaitSuspendsToALaterFrame) {
  struct Case {
    const char* name;
    std::function<WaitAwaiter()> next;
  };
  const Case cases[] = {
      {"wait(0)", [] { return wait(0); }},
      {"nextFrame()", [] { return nextFrame(); }},
      {"wait(-1)", [] { return wait(-1); }},
      {"until(true)", [] { return until([] { return true; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Probe* p = nullptr;
    w.scene("S", [&](Scene& s) { p = &w.probe(s.createObject("O"), "p"); });
    w.frames(1);
    w.take();
    // startRoutine runs the body up to its first wait before it returns, hence r@1 with no frame
    // stepped. Three waits then give r@2 to r@4, each after that frame's update, and frame 5 shows
    // the update alone.
    p->startRoutine("r", stepper(w.engine, w.journal, "r", c.next, 3));
    EXPECT_EQ(w.take(), Journal{"r@1"});
    w.frames(4);
    EXPECT_EQ(w.take(),
              (Journal{"#2", "p.update", "r@2", "#3", "p.update", "r@3", "#4", "p.update", "r@4", "#5", "p.update"}));
  }
}

TEST(Routines, WaitSecondsResumesAtTheFirstFrameWithThatMuchGameTime) {
  struct Case {
    double seconds;
    int startFrame;   // the wait begins in this frame (60 fps, frame 1 at t = 0)
    int resumeFrame;  // the first frame at which `seconds` have passed
  };
  // Frame n is at (n - 1) / 60 s. Half a second from frame 1 is 30 frames, so frame 31; 0.0175 s
  // is just over one frame of 0.016667 s, so frame 2 is too early and frame 3 resumes it.
  const Case cases[] = {
      {0.5, 1, 31}, {1, 1, 61}, {1.0 / 60, 1, 2}, {0.001, 1, 2}, {0.0175, 1, 3}, {0.5, 10, 40}, {2, 1, 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wait(" << c.seconds << ") from frame " << c.startFrame);
    World w;
    Probe* p = nullptr;
    w.scene("S", [&](Scene& s) { p = &w.probe(s.createObject("O"), "p"); });
    int64_t resumed = -1;
    w.frames(c.startFrame - 1);
    w.engine.post([&] {
      // What the coroutine needs comes as parameters, which are kept in its frame. Captures would
      // stay in the lambda object, a temporary gone at the end of this statement while the routine
      // is still waiting.
      p->startRoutine("w", [](Engine& e, double s, int64_t& out) -> Routine {
        co_await wait(s);
        out = e.frame();
      }(w.engine, c.seconds, resumed));
    });
    // The limit of 200 steps, above the latest expected frame of 121, turns a wait that does not
    // resume into a failed check instead of a hang.
    for (int i = 0; i < 200 && resumed < 0; ++i) w.engine.step(kDt);
    EXPECT_EQ(resumed, c.resumeFrame);
  }
}

TEST(Routines, UntilTestsItsConditionOncePerFrame) {
  World w;
  Probe* p = nullptr;
  w.scene("S", [&](Scene& s) { p = &w.probe(s.createObject("O"), "p"); });
  w.frames(1);
  int tests = 0;
  int64_t resumed = -1;
  p->startRoutine("u", [](Engine& e, int& tests, int64_t& out) -> Routine {
    // Begun in frame 1, the condition is tested in frames 2, 3 and 4 and is true at the third
    // test. The count staying at 3 after frame 6 shows that testing stops once it has held.
    co_await until([&tests] { return ++tests == 3; });
    out = e.frame();
  }(w.engine, tests, resumed));
  EXPECT_EQ(tests, 0);  // not tested in the frame it began
  w.frames(5);
  EXPECT_EQ(tests, 3);
  EXPECT_EQ(resumed, 4);
}

TEST(Routines, ResumeInTheOrderTheyWereStarted) {
  World w;
  Probe* p = nullptr;
  w.scene("S", [&](Scene& s) { p = &w.probe(s.createObject("O"), "p"); });
  w.frames(1);
  w.take();
  auto once = [&](const char* tag) {
    return stepper(
        w.engine, w.journal, tag, [] { return nextFrame(); }, 1);
  };
  // The names run against the alphabet, so an order by name would show. The delayed call takes its
  // place in the same order, between the two routines.
  p->startRoutine("b", once("first"));
  p->invoke(0, [&] { w.journal.push_back("delayed"); });
  p->startRoutine("a", once("third"));
  w.frames(1);
  EXPECT_EQ(w.take(), (Journal{"first@1", "third@1", "#2", "p.update", "first@2", "delayed", "third@2"}));
}

// Waits until *level reaches 3, then notes the frame.
Routine waitFull(Engine& e, const int& level, int64_t& out) {
  co_await until([&level] { return level >= 3; });
  out = e.frame();
}

// Raises *level by one a frame up to 3, then notes the frame.
Routine fill(Engine& e, int& level, int64_t& out) {
  while (++level < 3) co_await nextFrame();
  out = e.frame();
}

TEST(Routines, AConditionSeesWhatTheFramesTimedRoutinesDidWhicheverStartedFirst) {
  World w;
  Probe* p = nullptr;
  w.scene("S", [&](Scene& s) { p = &w.probe(s.createObject("O"), "p"); });
  w.frames(1);
  int level = 0;
  int64_t first = -1, full = -1, later = -1;
  // fill raises the level to 1 in its inline first step, to 2 in frame 2 and to 3 in frame 3. This
  // routine is started first but still sees 3 in frame 3, as conditions are tested after the
  // frame's timed waits have resumed.
  p->startRoutine("earlier", waitFull(w.engine, level, first));
  p->startRoutine("fill", fill(w.engine, level, full));
  p->startRoutine("later", waitFull(w.engine, level, later));
  w.frames(4);
  ASSERT_EQ(full, 3);
  EXPECT_EQ(first, full);  // started before the routine that filled it, it acts in the same frame
  EXPECT_EQ(later, full);
}

TEST(Routines, StopByNameEndsEveryRoutineOfThatNameIncludingTheRunningOne) {
  World w;
  Probe *p = nullptr, *q = nullptr;
  w.scene("S", [&](Scene& s) {
    p = &w.probe(s.createObject("P"), "p");
    q = &w.probe(s.createObject("Q"), "q");
  });
  w.frames(1);
  w.take();
  p->startRoutine("blink", ticker(w.engine, w.journal, "x1"));
  p->startRoutine("blink", [](Engine& e, Journal& j, Component& owner) -> Routine {
    for (;;) {
      j.push_back(at("x2", e));
      if (e.frame() == 3) {
        // A stop from inside ends the waiting x1 at once, so its note comes before the next line.
        // The running x2 cannot be destroyed in the middle of a step; it goes on to its co_await
        // and is not resumed from there.
        owner.stopRoutine("blink");
        j.push_back("x2 runs on to its next wait");
      }
      co_await nextFrame();
    }
  }(w.engine, w.journal, *p));
  p->startRoutine("other", ticker(w.engine, w.journal, "other"));
  q->startRoutine("blink", ticker(w.engine, w.journal, "q"));  // same name, another component
  w.frames(3);
  Journal j = w.take();
  std::erase_if(j, [](const std::string& s) { return s.ends_with(".update"); });
  EXPECT_EQ(j, (Journal{"x1@1", "x2@1", "other@1", "q@1",                                                   //
                        "#2", "x1@2", "x2@2", "other@2", "q@2",                                             //
                        "#3", "x1@3", "x2@3", "x1 ended", "x2 runs on to its next wait", "other@3", "q@3",  //
                        "#4", "other@4", "q@4"}));

  // Stopped in its own first step, a routine never resumes.
  p->startRoutine("self", [](Engine& e, Journal& j, Component& owner) -> Routine {
    j.push_back("self first step");
    // startRoutine has not returned yet, so the stop has to find a routine that is still in its
    // first step.
    owner.stopRoutine("self");
    co_await nextFrame();
    j.push_back("self resumed");
  }(w.engine, w.journal, *p));
  w.frames(2);
  EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "self resumed"), 0);
  EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "self first step"), 1);
}

TEST(Routines, EndWithTheirComponentButNotWhenItIsDisabled) {
  struct Case {
    const char* name;
    std::function<void(World&, Object&, Probe&)> act;  // in the Events phase of frame 3
    Journal after;                                     // what follows "t@2"
  };
  const Case cases[] = {
      {"deactivation", [](World&, Object& o, Probe&) { o.setActive(false); }, {"t ended"}},
      {"destroy", [](World&, Object& o, Probe&) { o.destroy(); }, {"t ended"}},
      {"scene load (the rest of the frame runs)",
       [](World& w, Object&, Probe&) { w.engine.loadScene("Next"); },
       {"t@3", "t ended"}},
      {"stopAllRoutines", [](World&, Object&, Probe& p) { p.stopAllRoutines(); }, {"t ended"}},
      {"setEnabled(false)", [](World&, Object&, Probe& p) { p.setEnabled(false); }, {"t@3", "t@4", "t@5", "t@6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Object* o = nullptr;
    w.scene("S", [&](Scene& s) { o = &s.createObject("O"); });
    w.scene("Next", [](Scene&) {});
    Probe& p = o->addComponent<Probe>();  // a quiet probe: no journal
    // Destroying the object or loading another scene may leave o dangling; the Ref gives null
    // then, which the check after the act relies on.
    Ref<Object> keep = o;
    w.frames(1);
    p.startRoutine("t", ticker(w.engine, w.journal, "t"));
    w.frames(1);
    // The posted act runs in frame 3 before the routines resume, so an immediate end leaves t@2 as
    // the last tick. A scene load waits for the end of the frame, which is why t@3 still appears.
    w.engine.post([&] { c.act(w, *o, p); });
    w.frames(2);
    if (Object* still = keep.get(); still && !still->activeSelf()) still->setActive(true);  // no comeback
    w.frames(2);
    Journal j = w.take();
    std::erase_if(j, [](const std::string& s) { return s[0] == '#'; });
    Journal expected{"t@1", "t@2"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(j, expected);
  }
}

TEST(Routines, DelayedCallsGoOnWhileInactiveAndEndWithTheComponent) {
  struct Case {
    const char* name;
    std::function<void(Object&, Probe&)> act;  // in frame 2
    int64_t firedAt;                           // -1: never
  };
  const Case cases[] = {
      {"untouched", [](Object&, Probe&) {}, 4},
      {"deactivation", [](Object& o, Probe&) { o.setActive(false); }, 4},
      {"setEnabled(false)", [](Object&, Probe& p) { p.setEnabled(false); }, 4},
      {"stopAllRoutines", [](Object&, Probe& p) { p.stopAllRoutines(); }, 4},
      {"stopRoutine(\"\")", [](Object&, Probe& p) { p.stopRoutine(""); }, 4},
      {"destroy", [](Object& o, Probe&) { o.destroy(); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Object* o = nullptr;
    Probe* p = nullptr;
    w.scene("S", [&](Scene& s) {
      o = &s.createObject("O");
      p = &o->addComponent<Probe>();
    });
    int64_t fired = -1;
    int calls = 0;
    w.engine.post([&] {
      p->invoke(0.05, [&] {  // frame 1 is at t = 0: due at frame 4 (t = 0.05)
        fired = w.engine.frame();
        ++calls;
      });
    });
    w.frames(1);
    // This runs in frame 2, between the request and the due time, so the delayed call is still
    // pending in each case. Deactivating the object or stopping routines must leave it alone;
    // destroying the object must drop it.
    w.engine.post([&] { c.act(*o, *p); });
    w.frames(6);
    EXPECT_EQ(fired, c.firedAt);
    EXPECT_LE(calls, 1);
  }
}

TEST(Routines, InvokeZeroRunsInTheNextFrameEvenOnAnInactiveObject) {
  World w;
  Object* o = nullptr;
  w.scene("S", [&](Scene& s) {
    o = &s.createObject("O");
    o->setActive(false);
  });
  Probe& p = o->addComponent<Probe>();
  w.frames(1);
  int64_t fired = -1;
  p.invoke(0, [&] { fired = w.engine.frame(); });
  EXPECT_EQ(fired, -1);
  // Unlike starting a routine, a delayed call on an inactive object is allowed and logs no error.
  EXPECT_EQ(w.takeErrors(), 0);
  w.frames(2);
  EXPECT_EQ(fired, 2);
}

TEST(Routines, CannotStartOnAnInactiveObjectOrADestroyedComponent) {
  World w;
  Object *off = nullptr, *gone = nullptr;
  Probe *asleep = nullptr, *dead = nullptr;
  w.scene("S", [&](Scene& s) {
    off = &s.createObject("Off");
    off->setActive(false);
    asleep = &off->addComponent<Probe>();
    gone = &s.createObject("Gone");
    dead = &gone->addComponent<Probe>();
  });
  w.frames(1);
  w.takeErrors();
  w.engine.post([&] {
    gone->destroy();
    for (Probe* p : {asleep, dead}) {
      p->startRoutine("r", stepper(
                               w.engine, w.journal, "never", [] { return nextFrame(); }, 2));
      EXPECT_EQ(w.takeErrors(), 1);
    }
  });
  w.frames(3);
  // never@2 is what the first step would have written: calling stepper makes the coroutine without
  // running it, so a refused start leaves nothing in the journal.
  EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "never@2"), 0);
  EXPECT_EQ(w.takeErrors(), 0);
  // Once active, the same component may run routines.
  off->setActive(true);
  asleep->startRoutine("r", stepper(
                                w.engine, w.journal, "now", [] { return nextFrame(); }, 1));
  w.frames(1);
  EXPECT_EQ(std::count_if(w.journal.begin(), w.journal.end(), [](auto& s) { return s.starts_with("now@"); }), 2);
}

TEST(Routines, AConditionThatEndsItsOwnRoutineIsSafe) {
  struct Case {
    const char* name;
    void (*end)(Probe&);
  };
  for (const Case& c : {Case{"destroy", [](Probe& p) { p.object().destroy(); }},
                        Case{"stop by name", [](Probe& p) { p.stopRoutine("u"); }},
                        Case{"deactivate", [](Probe& p) { p.object().setActive(false); }}}) {
    SCOPED_TRACE(c.name);
    World w;
    Probe* p = nullptr;
    w.scene("S", [&](Scene& s) { p = &s.createObject("O").addComponent<Probe>(); });
    w.frames(1);
    bool resumed = false;
    p->startRoutine("u", [](Probe& p, void (*end)(Probe&), bool& resumed) -> Routine {
      // The condition ends the very routine that is waiting on it and then reports true. The
      // engine has to notice the end before acting on that answer, and the callable must stay
      // alive until it returns.
      co_await until([&p, end] {
        end(p);
        return true;
      });
      resumed = true;
    }(*p, c.end, resumed));
    w.frames(3);
    EXPECT_FALSE(resumed);
  }
}

TEST(Routines, ManyStartedFromInsideARoutineAllRun) {
  World w;
  Probe* p = nullptr;
  w.scene("S", [&](Scene& s) { p = &s.createObject("O").addComponent<Probe>(); });
  w.frames(1);
  int firstSteps = 0, secondSteps = 0;
  p->startRoutine("spawner", [](Probe& p, int& first, int& second) -> Routine {
    co_await nextFrame();
    // So many starts during the pass over waiting routines can make the engine's storage grow
    // while it is being walked. Each child runs its first step here, inline, and waits for the
    // next frame's pass.
    for (int i = 0; i < 200; ++i)
      p.startRoutine("child", [](int& first, int& second) -> Routine {
        ++first;
        co_await nextFrame();
        ++second;
      }(first, second));
    co_await nextFrame();
  }(*p, firstSteps, secondSteps));
  w.frames(1);
  EXPECT_EQ(firstSteps, 200);
  EXPECT_EQ(secondSteps, 0);  // started during this frame's pass: they wait for the next
  w.frames(1);
  EXPECT_EQ(secondSteps, 200);
}

TEST(Routines, ARoutineStartedAgainAndAgainAllocatesNothingOnceItsFramesAreMade) {
  World w;
  Probe* p = nullptr;
  w.scene("S", [&](Scene& s) { p = &s.createObject("O").addComponent<Probe>(); });  // no journal to grow
  w.frames(1);
  if (!detail::routineFramesRecycled()) GTEST_SKIP() << "frames are not recycled under AddressSanitizer";
  int ended = 0;
  auto pulse = [](int& ended) -> Routine {
    // 0.05 s is three frames at 60 fps; the four steps below let all three routines end before the
    // next three start, so their coroutine frames can be used again.
    co_await wait(0.05);
    ++ended;
  };
  // Three at a time, over and over: the first round makes the frames.
  for (int round = 0; round < 2; ++round) {
    // Round 0 may allocate while coroutine frames are made; round 1 repeats the same work and has
    // to get by with what is there. Two rounds of 30 times 3 give the 180 endings.
    const long before = allocationCount();
    for (int i = 0; i < 30; ++i) {
      for (int k = 0; k < 3; ++k) p->startRoutine("pulse", pulse(ended));
      w.engine.step(kDt);
      w.engine.step(kDt);
      w.engine.step(kDt);
      w.engine.step(kDt);
    }
    if (round == 1) {
      EXPECT_EQ(allocationCount() - before, 0);
    }
  }
  EXPECT_EQ(ended, 180);
}

}  // namespace
}  // namespace pb::test
