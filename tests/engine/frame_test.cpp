// The frame: the order of its phases, and time (frame 1 at t = 0, game time
// scaled by timeScale, 0 stopping every timed wait).
#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

TEST(Frame, PhasesRunInTheDocumentedOrder) {
  World w;
  Object *o = nullptr, *doomed = nullptr;
  w.scene("A", [&](Scene& s) {
    o = &s.createObject("O");
    doomed = &s.createObject("Doomed");
    // This probe has no journal, so its lifecycle calls leave no entries. The hook runs in the
    // destructor and therefore marks the release of the memory, not the call to destroy().
    doomed->addComponent<Probe>().onFreed = [&w](Probe&) { w.journal.push_back("destroyed object freed"); };
  });
  w.scene("B", [&](Scene& s) { w.probe(s.createObject("New"), "loaded"); });
  // Frame 1 is at t = 0, so the Input system sees 1/60, printed as 0.016667, in frame 2.
  auto time = [](Engine& e) { return "t=" + formatNumber(e.time()); };
  Recorder input(w.journal, "Input", time), events(w.journal, "Events"), late(w.journal, "Late"),
      render(w.journal, "Render", [](Engine&e) { return e.activeScene()->name(); });
  // Registered in the reverse of the order in which the phases run, so the journal can only come
  // out right if the phase decides.
  w.engine.addSystem(Phase::Render, &render);  // registration order does not matter
  w.engine.addSystem(Phase::Late, &late);
  w.engine.addSystem(Phase::Events, &events);
  w.engine.addSystem(Phase::Input, &input);
  w.frames(1);

  // Everything that frame 2 will do, requested between the frames.
  Probe& c = w.probe(*o, "c");
  // The journal is passed as a parameter and not captured: the coroutine keeps its parameters,
  // while the captures would die with the temporary lambda at the end of this statement.
  c.startRoutine("r", [](Journal& j) -> Routine {
    co_await nextFrame();
    j.push_back("routine");
  }(w.journal));
  // A delay of 0 does not run the call here. It waits for the timed step of the next frame, behind
  // the routine that was started before it.
  c.invoke(0, [&w] { w.journal.push_back("delayed call"); });
  w.engine.post([&w] { w.journal.push_back("posted"); });
  // The destroy is requested here, but the memory is released in step 8 of the next frame.
  doomed->destroy();
  w.engine.loadScene("B");
  // Drops what frame 1 wrote and the awake and enable that c received when it was added, leaving
  // frame 2 alone to compare.
  w.take();
  w.frames(1);
  EXPECT_EQ(w.take(), (Journal{"#2",
                               "Input t=0.016667",               // 1. time advanced, 2. input sampled
                               "c.start",                        // 3. pending starts
                               "Events", "posted",               // 4. event systems, then posted actions
                               "c.update",                       // 5. updates
                               "routine", "delayed call",        // 6. routines and delayed calls, in start order
                               "Late",                           // 7.
                               "destroyed object freed",         // 8.
                               "c.disable", "c.destroy",         // 9. the load: the old scene goes,
                               "loaded.awake", "loaded.enable",  //    the new one wakes
                               "Render B"}));                    // 10.
}

TEST(Frame, SystemsCanLeaveDuringATick) {
  World w;
  w.scene("A", [](Scene&) {});
  Recorder second(w.journal, "second");
  struct Leaver : System {
    Engine* engine = nullptr;
    Journal* journal = nullptr;
    void tick(Engine& e) override {
      journal->push_back("leaver");
      // Removes the system from the phase that is being run. The one registered after it must
      // still tick in this same frame, not be skipped because the list got shorter.
      e.removeSystem(this);
    }
  } leaver;
  leaver.journal = &w.journal;
  w.engine.addSystem(Phase::Late, &leaver);
  w.engine.addSystem(Phase::Late, &second);
  w.frames(2);
  EXPECT_EQ(w.take(), (Journal{"#1", "leaver", "second", "#2", "second"}));
  // The same removal from outside a tick: the next frame leaves nothing but its marker.
  w.engine.removeSystem(&second);
  w.frames(1);
  EXPECT_EQ(w.take(), Journal{"#3"});
}

TEST(Frame, PostedActionsRunOnceInTheNextFrame) {
  World w;
  w.scene("A", [](Scene&) {});
  w.engine.post([&w] {
    w.journal.push_back("first");
    // Posted while posted actions are running, so it belongs to the next frame. If it ran in the
    // same one, an action that posts itself again would keep the frame from ending.
    w.engine.post([&w] { w.journal.push_back("posted by the first"); });
  });
  w.frames(3);
  EXPECT_EQ(w.take(), (Journal{"#1", "first", "#2", "posted by the first", "#3"}));
}

TEST(Time, GameTimeAdvancesByScaledDeltaFromZeroAtFrameOne) {
  struct Step {
    double dt;
    float scale;
    double time, unscaledTime;
    float delta, unscaledDelta;
  };
  // Each row adds dt times scale to game time and plain dt to unscaled time, except the first,
  // which stays at 0. Row 3 gives 0.1 + 0.1 * 0.5 = 0.15, and row 5 gives 0.15 + 0.1 * 2 = 0.35.
  const Step steps[] = {
      {0.1, 1, 0, 0, 0.1f, 0.1f},           // frame 1 is at t = 0
      {0.1, 1, 0.1, 0.1, 0.1f, 0.1f},       //
      {0.1, 0.5f, 0.15, 0.2, 0.05f, 0.1f},  //
      {0.2, 0, 0.15, 0.4, 0, 0.2f},         // stopped
      {0.1, 2, 0.35, 0.5, 0.2f, 0.1f},      //
      {0.1, -1, 0.35, 0.6, 0, 0.1f},        // a negative scale counts as 0
  };
  World w;
  w.scene("A", [](Scene&) {});
  EXPECT_EQ(w.engine.frame(), 0);
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++frame);
    // Set before the step, so the scale already applies to that step's own delta.
    w.engine.setTimeScale(s.scale);
    w.engine.step(s.dt);
    EXPECT_EQ(w.engine.frame(), frame);
    EXPECT_NEAR(w.engine.time(), s.time, 1e-9);
    EXPECT_NEAR(w.engine.unscaledTime(), s.unscaledTime, 1e-9);
    if (frame > 1) {
      // The deltas are floats, hence a wider tolerance than for the times, which are doubles.
      EXPECT_NEAR(w.engine.deltaTime(), s.delta, 1e-6);
      EXPECT_NEAR(w.engine.unscaledDeltaTime(), s.unscaledDelta, 1e-6);
    }
  }
  // The last scale set was -1, and it reads back as 0.
  EXPECT_EQ(w.engine.timeScale(), 0.0f);
}

TEST(Time, ScaleZeroStopsTimedWaitsButNotTheFrames) {
  World w;
  Probe* p = nullptr;
  w.scene("A", [&](Scene& s) { p = &s.createObject("O").addComponent<Probe>(); });
  int64_t waited = -1, delayed = -1;
  int ticks = 0;
  // Posted so that both waits begin inside frame 1, at t = 0, and are due at t = 0.1 exactly. -1
  // marks a wait that has not ended.
  w.engine.post([&] {  // frame 1, t = 0
    p->startRoutine("w", [](Engine& e, int64_t& out) -> Routine {
      co_await wait(0.1);
      out = e.frame();
    }(w.engine, waited));
    p->invoke(0.1, [&] { delayed = w.engine.frame(); });
    p->startRoutine("tick", [](int& ticks) -> Routine {
      for (;;) {
        co_await nextFrame();
        ++ticks;
      }
    }(ticks));
  });
  w.frames(3);  // t = 2/60
  w.engine.setTimeScale(0);
  // Frames 4 to 103 run with time standing at 2/60. The routine that waits for frames resumes in
  // frames 2 to 103, which makes 102 ticks.
  w.frames(100);
  EXPECT_EQ(waited, -1);
  EXPECT_EQ(delayed, -1);
  EXPECT_EQ(ticks, 102);
  EXPECT_NEAR(w.engine.time(), 2.0 / 60, 1e-9);
  w.engine.setTimeScale(1);
  // Frames 104 to 107 take t from 3/60 to 6/60 = 0.1, so both waits end in frame 107: the time
  // spent stopped does not count towards them.
  w.frames(4);  // t = 6/60 at the fourth
  EXPECT_EQ(waited, 107);
  EXPECT_EQ(delayed, 107);
}

}  // namespace
}  // namespace pb::test
