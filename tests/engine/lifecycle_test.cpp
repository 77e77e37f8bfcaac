// The lifecycle contract: which calls each component receives, and in which
// order, through scene loads, activation, run-time additions, enabling,
// destroy and moves to the surviving objects.
#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

// One script and the complete journal it must leave. Wakes and "#N" markers are part of the
// expectation, so it also pins down whether a call falls inside a frame or between two.
struct Scenario {
  const char* name;
  std::function<void(World&)> run;
  Journal expected;
};

const Scenario kScenarios[] = {
    {"scene load wakes active objects in hierarchy order; inactive ones sleep",
     [](World& w) {
       // The first scene registered is loaded at once, so the builder's components wake before the
       // "#1" marker.
       w.scene("S", [&](Scene& s) {
         Object& r = s.createObject("R");
         w.probe(r, "A1");
         w.probe(r, "A2");
         w.probe(r.createChild("C"), "B");
         Object& offChild = r.createChild("OffChild");
         // Switched off before the component is added. Y and X do not appear in the journal at
         // all, since their objects are never activated.
         offChild.setActive(false);
         w.probe(offChild, "Y");
         Object& off = s.createObject("Off");
         off.setActive(false);
         w.probe(off, "X");
         w.probe(s.createObject("S2"), "D");
       });
       // Two frames, to show that all starts come before the first update and are not repeated in
       // the second frame.
       w.frames(2);
     },
     {"A1.awake", "A1.enable", "A2.awake", "A2.enable", "B.awake", "B.enable", "D.awake", "D.enable",  //
      "#1", "A1.start", "A2.start", "B.start", "D.start",                                               //
      "A1.update", "A2.update", "B.update", "D.update",                                                 //
      "#2", "A1.update", "A2.update", "B.update", "D.update"}},

    {"an inactive object wakes at its first activation; reactivation never wakes or starts again",
     [](World& w) {
       Object* off = nullptr;
       w.scene("S", [&](Scene& s) {
         off = &s.createObject("Off");
         off->setActive(false);
         w.probe(*off, "X");
         // Waking follows the object and enabling follows the component: W gets awake with the
         // others, but no enable, start or update.
         w.probe(*off, "W").setEnabled(false);  // wakes, but stays disabled
         w.probe(off->createChild("Kid"), "Y");
       });
       w.frames(1);
       // Wakes the whole subtree immediately, between the frames, with the parent's components
       // ahead of the child's. The starts wait for frame 2.
       off->setActive(true);
       w.frames(1);
       // Off and on again without a frame in between still gives a full disable and enable pair,
       // and frame 3 goes straight to the updates.
       off->setActive(false);
       off->setActive(true);
       w.frames(1);
     },
     {"#1", "X.awake", "X.enable", "W.awake", "Y.awake", "Y.enable",  //
      "#2", "X.start", "Y.start", "X.update", "Y.update",             //
      "X.disable", "Y.disable", "X.enable", "Y.enable",               //
      "#3", "X.update", "Y.update"}},

    {"deactivating a parent disables its active descendants only",
     [](World& w) {
       Object* p = nullptr;
       w.scene("S", [&](Scene& s) {
         p = &s.createObject("P");
         w.probe(*p, "A");
         w.probe(p->createChild("C1"), "B");
         Object& c2 = p->createChild("C2");
         // The child has its own switch, which toggling the parent leaves alone, so Z stays asleep
         // even after P is active again.
         c2.setActive(false);
         w.probe(c2, "Z");
       });
       w.frames(1);
       p->setActive(false);
       // Frame 2 holds no calls at all: components under an inactive parent are not updated.
       w.frames(1);
       p->setActive(true);
       w.frames(1);
     },
     {"A.awake", "A.enable", "B.awake", "B.enable",                                  //
      "#1", "A.start", "B.start", "A.update", "B.update", "A.disable", "B.disable",  //
      "#2", "A.enable", "B.enable",                                                  //
      "#3", "A.update", "B.update"}},

    {"a component added at run time wakes and is enabled at once, starts with the next frame",
     [](World& w) {
       Object* o = nullptr;
       Object* off = nullptr;
       w.scene("S", [&](Scene& s) {
         o = &s.createObject("O");
         off = &s.createObject("Off");
         off->setActive(false);
       });
       w.frames(1);
       // Added between frames, so it wakes before the "#2" marker and starts in frame 2.
       w.probe(*o, "N");
       w.probe(*off, "Q");  // inactive: waits for its activation
       // Runs as a posted action, which comes after the pending starts of the frame. P therefore
       // wakes in frame 2, starts in frame 3, and has no update until it has started.
       w.engine.post([&w, o] { w.probe(*o, "P"); });
       w.frames(2);
     },
     {"#1", "N.awake", "N.enable",                         //
      "#2", "N.start", "P.awake", "P.enable", "N.update",  //
      "#3", "P.start", "N.update", "P.update"}},

    {"a component added during another's start starts with the next frame",
     [](World& w) {
       Object* later = nullptr;
       w.scene("S", [&](Scene& s) {
         // The pointer is captured by reference because it is still null here and is set on the
         // next line. The hook runs in frame 1, when the object exists.
         w.probe(s.createObject("First"), "A").onStart = [&w, &later](Probe&) { w.probe(*later, "L"); };
         later = &s.createObject("Later");
         // B's start follows L's awake in the same pass, yet L is left for frame 2, although its
         // object is one the pass has still to reach.
         w.probe(*later, "B");
       });
       w.frames(2);
     },
     {"A.awake", "A.enable", "B.awake", "B.enable",                               //
      "#1", "A.start", "L.awake", "L.enable", "B.start", "A.update", "B.update",  //
      "#2", "L.start", "A.update", "B.update", "L.update"}},

    {"setEnabled(false) disables, setEnabled(true) enables again; start waits for the first enable",
     [](World& w) {
       Probe* a = nullptr;
       Probe* b = nullptr;
       w.scene("S", [&](Scene& s) {
         Object& o = s.createObject("O");
         a = &w.probe(o, "A");
         b = &w.probe(o, "B");
         // Disabled before the load wakes it, so B gets awake alone. Its start comes in frame 2,
         // after the enable between the frames.
         b->setEnabled(false);
       });
       w.frames(1);
       b->setEnabled(true);
       w.frames(1);
       a->setEnabled(false);
       w.frames(1);
       // A goes back to updates with an enable but without a second start, since it has started
       // before.
       a->setEnabled(true);
       w.frames(1);
     },
     {"A.awake", "A.enable", "B.awake",                      //
      "#1", "A.start", "A.update", "B.enable",               //
      "#2", "B.start", "A.update", "B.update", "A.disable",  //
      "#3", "B.update", "A.enable",                          //
      "#4", "A.update", "B.update"}},

    {"a component destroying its own object in awake: siblings and later roots wake properly",
     [](World& w) {
       w.scene("S", [&](Scene& s) {
         w.probe(s.createObject("Before"), "before");
         Object& dup = s.createObject("Dup");
         // The object goes while its first component is waking. That component gets destroy
         // without enable or disable, because it was not enabled yet; the sibling and the child
         // never woke and so get no calls.
         w.probe(dup, "dup").onAwake = [](Probe& p) { p.object().destroy(); };
         w.probe(dup, "dupSibling");
         w.probe(dup.createChild("Kid"), "dupKid");
         // A root behind the destroyed one, to show that the walk over the roots carries on.
         w.probe(s.createObject("After"), "after");
       });
       w.frames(1);
     },
     {"before.awake", "before.enable", "dup.awake", "dup.destroy", "after.awake", "after.enable",  //
      "#1", "before.start", "after.start", "before.update", "after.update"}},

    {"a child moving itself to the surviving objects in awake does not stop its sibling waking",
     [](World& w) {
       w.scene("S", [&](Scene& s) {
         Object& p = s.createObject("P");
         // Takes the first child out of its parent while the parent's children are being woken.
         // The next child moves up a place and must not be passed over.
         w.probe(p.createChild("Keep"), "keep").onAwake = [](Probe& k) { k.object().dontDestroyOnLoad(); };
         w.probe(p.createChild("Sib"), "sib");
         w.probe(s.createObject("After"), "after");
       });
       // The move came before any start, so keep starts and updates after the scene's own objects.
       w.frames(1);
     },
     {"keep.awake", "keep.enable", "sib.awake", "sib.enable", "after.awake", "after.enable",  //
      "#1", "sib.start", "after.start", "keep.start", "sib.update", "after.update", "keep.update"}},

    {"an object moved to the surviving objects in its start does not make another skip its start",
     [](World& w) {
       // Used as a start hook, this changes the list of roots (a) and a list of children (c1) in
       // the middle of the start pass. The starts still come in the original order a, c1, c2, b,
       // while the updates follow the new places: c2, b, a, c1.
       auto keep = [](Probe& k) { k.object().dontDestroyOnLoad(); };
       w.scene("S", [&](Scene& s) {
         w.probe(s.createObject("A"), "a").onStart = keep;
         Object& p = s.createObject("P");
         w.probe(p.createChild("C1"), "c1").onStart = keep;
         w.probe(p.createChild("C2"), "c2");
         w.probe(s.createObject("B"), "b");
       });
       w.frames(1);
     },
     {"a.awake", "a.enable", "c1.awake", "c1.enable", "c2.awake", "c2.enable", "b.awake", "b.enable",  //
      "#1", "a.start", "c1.start", "c2.start", "b.start",
      // the current scene first, then the surviving objects
      "c2.update", "b.update", "a.update", "c1.update"}},

    {"destroy disables the subtree, then each woken component gets onDestroy, and nothing after",
     [](World& w) {
       Object* p = nullptr;
       Object* q = nullptr;
       w.scene("S", [&](Scene& s) {
         p = &s.createObject("P");
         w.probe(*p, "p");
         w.probe(p->createChild("C"), "c");
         Object& asleep = p->createChild("Asleep");
         // Z was never woken, so the destroy of its parent brings it neither onDisable nor
         // onDestroy.
         asleep.setActive(false);
         w.probe(asleep, "z");
         q = &s.createObject("Q");
         w.probe(*q, "q");
       });
       w.frames(1);
       // Two passes over the subtree: c is disabled before p gets onDestroy, so no component is
       // destroyed while another in the subtree is still enabled.
       p->destroy();
       q->setActive(false);
       q->destroy();  // woken but inactive: onDestroy only
       w.frames(1);
     },
     {"p.awake", "p.enable", "c.awake", "c.enable", "q.awake", "q.enable",       //
      "#1", "p.start", "c.start", "q.start", "p.update", "c.update", "q.update",  //
      "p.disable", "c.disable", "p.destroy", "c.destroy",                         //
      "q.disable", "q.destroy",                                                   //
      "#2"}},

    {"destroying an object again from its own onDisable or onDestroy calls nothing twice",
     [](World& w) {
       Object* o = nullptr;
       w.scene("S", [&](Scene& s) {
         o = &s.createObject("O");
         // The object is already being destroyed when this runs, so the nested call must return
         // without starting the passes again.
         auto again = [](Probe& p) { p.object().destroy(); };
         w.probe(*o, "a").onDestroyed = again;
         w.probe(*o, "b").onDisabled = again;
         // The same from below: the child's hook destroys the parent whose destroy is in progress.
         w.probe(o->createChild("Kid"), "k").onDestroyed = [](Probe& p) { p.object().parent()->destroy(); };
       });
       // Called before the first frame, so the components have been woken and enabled but not
       // started, and the journal has no start.
       o->destroy();
       w.frames(1);
     },
     {"a.awake", "a.enable", "b.awake", "b.enable", "k.awake", "k.enable",  //
      "a.disable", "b.disable", "k.disable", "a.destroy", "b.destroy", "k.destroy", "#1"}},

    {"a component destroyed alone gets onDisable and onDestroy, then nothing; its siblings go on",
     [](World& w) {
       Probe* gone = nullptr;
       w.scene("S", [&](Scene& s) {
         Object& o = s.createObject("O");
         w.probe(o, "a");
         gone = &w.probe(o, "b");
         w.probe(o, "c");
       });
       w.frames(1);
       // Taken while the component lives. It must read as gone directly after destroy(), before
       // another frame has run.
       Ref<Probe> handle(gone);
       gone->destroy();
       gone->destroy();  // a second time calls nothing
       if (!handle.alive()) w.journal.push_back("b is gone");
       w.frames(1);
     },
     {"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable",                //
      "#1", "a.start", "b.start", "c.start", "a.update", "b.update", "c.update",          //
      "b.disable", "b.destroy", "b is gone", "#2", "a.update", "c.update"}},

    {"a component destroyed from its own update is not called again",
     [](World& w) {
       w.scene("S", [&](Scene& s) {
         Object& o = s.createObject("O");
         // The disable and destroy come inside the update pass, right after a's own update. The
         // sibling behind it still gets its update in the same frame.
         w.probe(o, "a").onUpdate = [](Probe& p) { p.destroy(); };
         w.probe(o, "b");
       });
       w.frames(2);
     },
     {"a.awake", "a.enable", "b.awake", "b.enable",                                         //
      "#1", "a.start", "b.start", "a.update", "a.disable", "a.destroy", "b.update",          //
      "#2", "b.update"}},
};

TEST(Lifecycle, CallSequences) {
  for (const Scenario& c : kScenarios) {
    SCOPED_TRACE(c.name);
    // A fresh world for each scenario, so frame numbers begin at #1 and no object or journal entry
    // carries over.
    World w;
    c.run(w);
    // Compares the whole journal, so an extra call fails as surely as a missing one. The world
    // still stands at this point, so teardown calls are not part of it.
    EXPECT_EQ(w.journal, c.expected);
  }
}

}  // namespace
}  // namespace pb::test
