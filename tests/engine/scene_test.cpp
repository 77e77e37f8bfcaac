// Scenes: loads by name or position carried out at the end of the frame,
// the replaced scene's objects destroyed, objects that survive loads, the
// single-survivor pattern, unknown requests, and finding objects.
#include <algorithm>

#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

// Counts the lines that hold the needle, not its occurrences: two hits in one line count once. The
// search runs over the raw JSON text, so quotes inside a logged message must be given in their
// escaped form.
int count(const std::vector<Line>& lines, std::string_view needle) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.raw.find(needle) != l.raw.npos; }));
}

TEST(Scenes, ALoadRequestedInAFrameIsCarriedOutAtItsEnd) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> request;
  };
  const Case cases[] = {
      {"by name", [](Engine& e) { e.loadScene("B"); }},
      {"by position", [](Engine& e) { e.loadScene(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Refs are used for objects that a load may destroy: alive() can still be asked afterwards,
    // where a plain pointer would dangle.
    Ref<Object> old;
    w.scene("A", [&](Scene& s) {
      old = s.createObject("Old");
      w.probe(*old, "old");
    });
    w.scene("B", [&](Scene& s) { w.probe(s.createObject("New"), "new"); });
    Recorder late(w.journal, "late");
    // This recorder adds the active scene's name to its entry, so the journal shows which scene
    // each frame draws.
    Recorder render(w.journal, "render", [](Engine& e) { return e.activeScene()->name(); });
    w.engine.addSystem(Phase::Late, &late);
    w.engine.addSystem(Phase::Render, &render);
    // The first frame gets the awake, start and first update of A out of the way; journal and
    // lines are then emptied so that only the load is compared.
    w.frames(1);
    w.take();
    w.lines.clear();
    w.engine.post([&] {
      c.request(w.engine);
      // Written after the request in the same handler: the name is still A, so the request alone
      // switches nothing.
      w.journal.push_back("the handler goes on in " + w.engine.activeScene()->name());
    });
    w.frames(2);
    // In frame 2 the old scene still gets its update and late phase. The swap comes after late and
    // before render, so B is drawn in the frame that asked for it, while its start and first
    // update wait for frame 3.
    EXPECT_EQ(w.take(), (Journal{"#2", "the handler goes on in A", "old.update", "late",        //
                                 "old.disable", "old.destroy", "new.awake", "new.enable", "render B",  //
                                 "#3", "new.start", "new.update", "late", "render B"}));
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(w.engine.activeScene()->buildIndex(), 1);
    EXPECT_EQ(count(w.lines, "\"ev\":\"scene.load\",\"name\":\"B\""), 1);
  }
}

TEST(Scenes, OfTwoLoadsInOneFrameTheLastHappensAndTheOtherIsLogged) {
  World w;
  w.scene("A", [](Scene&) {});
  w.scene("B", [](Scene&) {});
  w.scene("C", [](Scene&) {});
  w.frames(1);
  w.lines.clear();
  w.engine.post([&] { w.engine.loadScene("B"); });
  // Positions count from 0 in the order of registration, so 2 is C. Handlers run in the order they
  // were posted, which makes this the later request.
  w.engine.post([&] { w.engine.loadScene(2); });
  w.frames(1);
  EXPECT_EQ(w.engine.activeScene()->name(), "C");
  EXPECT_EQ(count(w.lines, "\"ev\":\"scene.load\""), 1);
  // In the raw string the backslashes are literal: they match the escaped quotes of a message
  // inside a JSON line.
  EXPECT_EQ(count(w.lines, R"(scene load \"B\" superseded by \"C\" in the same frame)"), 1);
  EXPECT_EQ(w.takeErrors(), 0) << "not an error: the app may ask twice";
  w.engine.post([&] { w.engine.loadScene("A"); });
  w.frames(1);
  EXPECT_EQ(count(w.lines, "superseded"), 0) << "a single load says nothing";
}

TEST(Scenes, SurvivorsOutliveLoadsAndAreFoundAfterTheCurrentScene) {
  World w;
  Ref<Object> keeper, holder, kid;
  w.scene("A", [&](Scene& s) {
    keeper = s.createObject("Keeper");
    // The mark is set from inside awake, so the object changes scenes while its own scene is still
    // being woken.
    w.probe(*keeper, "keep").onAwake = [](Probe& p) { p.object().dontDestroyOnLoad(); };
    holder = s.createObject("Holder");
    holder->setLocalPosition({5, 0, 0});
    kid = holder->createChild("Kid");
    kid->setLocalPosition({1, 0, 0});
    w.probe(*kid, "kid");
  });
  Probe* current = nullptr;
  // B has a Keeper of its own, so after the load two objects answer to that name and the lookup
  // order can be seen.
  w.scene("B", [&](Scene& s) { current = &w.probe(s.createObject("Keeper"), "current"); });
  w.frames(1);
  kid->dontDestroyOnLoad();  // a child: moved to the root of the survivors, where it was
  w.take();
  w.engine.loadScene("B");
  w.frames(2);
  // The survivors get no disable, awake or start around the load, just one update per frame. From
  // frame 3 on they update after the objects of the current scene.
  EXPECT_EQ(w.take(), (Journal{"#2", "keep.update", "kid.update", "current.awake", "current.enable",  //
                               "#3", "current.start", "current.update", "keep.update", "kid.update"}));
  EXPECT_TRUE(keeper.alive() && kid.alive());
  // Only the child was marked, so its former parent goes with scene A.
  EXPECT_FALSE(holder.alive());
  EXPECT_EQ(kid->parent(), nullptr);
  EXPECT_EQ(kid->scene(), &w.engine.persistentScene());
  // The world position is kept on the move to the root: 5 from the holder plus 1 of its own.
  EXPECT_NEAR(kid->position().x, 6, 1e-5);
  EXPECT_EQ(w.engine.persistentScene().rootCount(), 2);

  // The current scene first, then the survivors.
  EXPECT_EQ(w.engine.find("Keeper"), &current->object());
  EXPECT_EQ(w.engine.findComponent<Probe>(), current);
  EXPECT_EQ(w.engine.find("Kid"), kid.get());
  // With the current scene's match inactive, both lookups pass over it and reach the survivor.
  current->object().setActive(false);
  EXPECT_EQ(w.engine.find("Keeper"), keeper.get());
  EXPECT_EQ(w.engine.findComponent<Probe>(), keeper->getComponent<Probe>());
  kid->setActive(false);
  keeper->setActive(false);
  EXPECT_EQ(w.engine.find("Kid"), nullptr);
  EXPECT_EQ(w.engine.findComponent<Probe>(), nullptr);
  int visited = 0;
  // The comma expression counts the object and then returns true, which keeps the visit going. The
  // three are B's Keeper, the surviving Keeper and Kid.
  w.engine.forEachObject([&](Object&) { return ++visited, true; });
  EXPECT_EQ(visited, 3);  // inactive objects too
}

TEST(Scenes, AnObjectItsBuilderMarksToSurviveWakesWithTheScene) {
  World w;
  Ref<Object> kept;
  w.scene("A", [&](Scene& s) {
    kept = s.createObject("Kept");
    kept->dontDestroyOnLoad();
    w.probe(*kept, "kept");
    w.probe(s.createObject("Local"), "local");
  });
  w.scene("B", [](Scene&) {});
  // Requested before any frame has run, so A still gets the whole of frame 1 before it is
  // replaced.
  w.engine.loadScene("B");
  w.frames(2);
  // Awake follows the order of creation, with kept first. Start and update already take the
  // current scene before the survivors, so local comes first there.
  EXPECT_EQ(w.take(), (Journal{"kept.awake", "kept.enable", "local.awake", "local.enable",  //
                               "#1", "local.start", "kept.start", "local.update", "kept.update",  //
                               "local.disable", "local.destroy",                                  //
                               "#2", "kept.update"}));
  EXPECT_TRUE(kept.alive());
}

TEST(Scenes, TheSingleSurvivorPattern) {
  World w;
  // Lives outside the builder because the builder runs again on each load; the second awake must
  // see what the first one stored.
  Ref<Probe> instance;
  w.scene("Menu", [&](Scene& s) {
    w.probe(s.createObject("Music"), "music").onAwake = [&instance](Probe& p) {
      if (instance.alive()) {
        // Destroyed during its own awake, the duplicate is never enabled: the journal has its
        // awake and destroy with no enable or disable between them.
        p.object().destroy();  // a second one: leave the first alone
        return;
      }
      instance = p;
      p.object().dontDestroyOnLoad();
    };
    w.probe(s.createObject("Other"), "other");
  });
  // Copied before the reload, so the later comparison would notice if the second music had taken
  // over the instance. The first scene is already built and awake here, before any frame.
  Ref<Probe> first = instance;
  w.frames(1);
  w.take();
  w.engine.loadScene("Menu");  // the same scene again
  w.frames(2);
  EXPECT_EQ(w.take(), (Journal{"#2", "other.update", "music.update",  //
                               "other.disable", "other.destroy",      // the old scene goes,
                               "music.awake", "music.destroy",        // the second music leaves at once,
                               "other.awake", "other.enable",         //
                               "#3", "other.start", "other.update", "music.update"}));
  EXPECT_TRUE(first.alive());
  EXPECT_EQ(instance, first);
  int musics = 0;
  w.engine.forEachObject([&](Object& o) { return musics += o.name() == "Music", true; });
  EXPECT_EQ(musics, 1);
}

TEST(Scenes, AnUnknownRequestIsOneErrorLineAndNothingHappens) {
  World w;
  Ref<Object> o;
  w.scene("A", [&](Scene& s) { o = s.createObject("O"); });
  w.scene("B", [](Scene&) {});
  EXPECT_EQ(w.engine.sceneCount(), 2);
  EXPECT_TRUE(w.engine.hasScene("B"));
  EXPECT_FALSE(w.engine.hasScene("b"));
  struct Case {
    const char* name;
    std::function<void(Engine&)> request;
  };
  const Case cases[] = {
      {"unknown name", [](Engine& e) { e.loadScene("Nope"); }},
      {"empty name", [](Engine& e) { e.loadScene(""); }},
      {"position -1", [](Engine& e) { e.loadScene(-1); }},
      {"position past the end", [](Engine& e) { e.loadScene(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops errors left from the case before, so the count below belongs to this request alone.
    w.takeErrors();
    c.request(w.engine);
    // Checked before a frame runs: the error is reported by the call itself, not at the end of the
    // frame.
    EXPECT_EQ(w.takeErrors(), 1);
    w.frames(1);
    EXPECT_EQ(w.engine.activeScene()->name(), "A");
    EXPECT_TRUE(o.alive());
  }
  // A bad request leaves a good one of the same frame in place.
  w.engine.loadScene("B");
  // The unknown name comes last on purpose. The last valid request wins, so this one must be
  // refused without replacing the pending B.
  w.engine.loadScene("Nope");
  w.frames(1);
  EXPECT_EQ(w.engine.activeScene()->name(), "B");
}

TEST(Scenes, ReloadingByPositionBuildsFreshObjects) {
  World w;
  Ref<Object> built;
  int builds = 0;
  w.scene("A", [&](Scene& s) {
    built = s.createObject("O");
    ++builds;
  });
  // The builder overwrites the outer reference on reload, so the first object is remembered
  // separately.
  Ref<Object> first = built;
  w.frames(1);
  w.engine.loadScene(0);
  w.frames(1);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first.alive());
  EXPECT_TRUE(built.alive());
  EXPECT_EQ(w.engine.activeScene()->rootCount(), 1);
}

TEST(Scenes, ASceneBuiltDetachedWakesNothingIsNeitherFoundNorTracedAndGoesWithItsPointer) {
  World w;
  w.scene("A", [&](Scene& s) { w.probe(s.createObject("Shown"), "shown"); });
  bool freed = false;
  w.scene("B", [&](Scene& s) {
    Object& o = s.createObject("Ahead");
    w.probe(o, "ahead", &freed);
    w.probe(o.createChild("Kid"), "kid");
  });
  w.frames(1);
  w.take();
  w.lines.clear();

  // The caller owns the detached scene. Its builder runs here for the first time, since B was
  // never loaded.
  std::unique_ptr<Scene> ahead = w.engine.buildDetached("B");
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(ahead->name(), "B");
  EXPECT_FALSE(ahead->live());
  ASSERT_EQ(ahead->rootCount(), 1);
  EXPECT_EQ(ahead->root(0)->childCount(), 1);
  // Two frames pass while the scene is held, enough for an awake, start or update to show in the
  // journal if the engine ran it.
  w.frames(2);
  EXPECT_EQ(w.engine.find("Ahead"), nullptr);
  EXPECT_EQ(w.engine.activeScene()->name(), "A");
  // Frees the objects with the scene. They never woke, so no disable or destroy is journalled, and
  // the flag is what shows that they are gone.
  ahead.reset();
  EXPECT_TRUE(freed);
  EXPECT_EQ(w.take(), (Journal{"#2", "shown.update", "#3", "shown.update"}));
  EXPECT_EQ(count(w.lines, "scene.load"), 0);
  EXPECT_EQ(w.engine.buildDetached("Nope"), nullptr);
}

}  // namespace
}  // namespace pb::test
