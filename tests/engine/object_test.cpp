// Scene objects and references: active in hierarchy, the world transform
// through the parent chain, re-parenting, child lookup, and Refs that report
// a destroyed target at once and never dangle.
#include <climits>

#include "tests/engine/engine_world.h"

namespace pb::test {
namespace {

// Compares each component with a tolerance, since float rotations don't give exact zeros and ones.
// The label goes into the failure text, because the reported line is the same for all callers.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// The expected values are the object's own flag combined with those of all its ancestors. In the
// case true, false, true the leaf is inactive in the hierarchy through its parent, yet its own
// flag must still read true.
TEST(Objects, ActiveInHierarchyNeedsEveryAncestorActive) {
  struct Case {
    bool root, mid, leaf;
    bool midExpected, leafExpected;
  };
  const Case cases[] = {
      {true, true, true, true, true},   {false, true, true, false, false},   {true, false, true, false, false},
      {true, true, false, true, false}, {false, false, false, false, false}, {true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.root << c.mid << c.leaf);
    World w;
    Object *root = nullptr, *mid = nullptr, *leaf = nullptr;
    w.scene("S", [&](Scene& s) {
      root = &s.createObject("Root");
      mid = &root->createChild("Mid");
      leaf = &mid->createChild("Leaf");
    });
    // Set from the leaf upwards, so later changes to mid and root get the chance to overwrite the
    // leaf's own flag, which activeSelf would show.
    leaf->setActive(c.leaf);
    mid->setActive(c.mid);
    root->setActive(c.root);
    EXPECT_EQ(root->activeInHierarchy(), c.root);
    EXPECT_EQ(mid->activeInHierarchy(), c.midExpected);
    EXPECT_EQ(leaf->activeInHierarchy(), c.leafExpected);
    EXPECT_EQ(leaf->activeSelf(), c.leaf);
  }
}

// The defaults form the identity, so an empty {} in the tables below means a level that changes
// nothing.
struct Pose {
  Vec3 position{};
  Vec3 euler{};
  Vec3 scale{1, 1, 1};
};

void apply(Object& o, const Pose& p) {
  o.setLocalPosition(p.position);
  o.setLocalEulerAngles(p.euler);
  o.setLocalScale(p.scale);
}

// A point is scaled, then rotated about z, then moved, one level at a time from the leaf up. In
// "three levels" (1, 0, 0) becomes (3, 0, 0), turns to (0, 3, 0) and moves to (1, 3, 0) under the
// parent; the grandparent doubles it to (2, 6, 0) and turns it to (-6, 2, 0).
TEST(Objects, WorldTransformComposesThroughTheParents) {
  struct Case {
    const char* name;
    Pose grand, parent, leaf;
    Vec3 position, euler, scale;
  };
  const Case cases[] = {
      {"translation", {{1, 2, 3}}, {{4, 5, 6}}, {{1, 0, 0}}, {6, 7, 9}, {0, 0, 0}, {1, 1, 1}},
      {"scale", {}, {{}, {}, {2, 3, 1}}, {{1, 1, 1}, {}, {1, 2, 1}}, {2, 3, 1}, {0, 0, 0}, {2, 6, 1}},
      {"z rotation", {}, {{}, {0, 0, 90}}, {{1, 0, 0}, {0, 0, 30}}, {0, 1, 0}, {0, 0, 120}, {1, 1, 1}},
      {"translation, rotation and scale",
       {},
       {{10, 0, 0}, {0, 0, 90}, {2, 2, 2}},
       {{1, 0, 0}},
       {10, 2, 0},
       {0, 0, 90},
       {2, 2, 2}},
      {"x and y rotations are added but do not move children",
       {},
       {{}, {45, 30, 0}},
       {{1, 0, 0}, {10, 0, 0}},
       {1, 0, 0},
       {55, 30, 0},
       {1, 1, 1}},
      {"three levels",
       {{}, {0, 0, 90}, {2, 2, 2}},
       {{1, 0, 0}, {0, 0, 90}, {3, 3, 3}},
       {{1, 0, 0}},
       {-6, 2, 0},
       {0, 0, 180},
       {6, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Object* leaf = nullptr;
    w.scene("S", [&](Scene& s) {
      Object& g = s.createObject("G");
      Object& p = g.createChild("P");
      leaf = &p.createChild("L");
      apply(g, c.grand);
      apply(p, c.parent);
      apply(*leaf, c.leaf);
    });
    expectNear(leaf->position(), c.position, "position");
    expectNear(leaf->eulerAngles(), c.euler, "rotation");
    expectNear(leaf->lossyScale(), c.scale, "scale");
    // Local and world space map back and forth.
    Vec3 p{0.5f, -2, 1};
    // The inverse exists because no pose in the table has a zero scale.
    expectNear(leaf->worldToLocal(leaf->localToWorld(p)), p, "round trip");
    // Setting the world position lands exactly there.
    leaf->setPosition({3, 4, 5});
    expectNear(leaf->position(), {3, 4, 5}, "setPosition");
  }
}

// With keepWorld the local values must be recomputed under the new parent. For "rotated and scaled
// parent" the world offset (2, -1, 0), turned back by 90 degrees and halved, gives the local
// position (-0.5, -1, 0), with a local angle of -45 and a local scale of 2. Without it the local
// values stay and the world transform changes.
TEST(Objects, SetParentKeepsTheWorldTransformOnlyWhenAsked) {
  struct Case {
    const char* name;
    Pose newParent, mover;
  };
  const Case cases[] = {
      {"translated parent", {{5, -3, 1}}, {{1, 2, 0}, {0, 0, 10}, {1, 1, 1}}},
      {"rotated and scaled parent", {{1, 1, 0}, {0, 0, 90}, {2, 2, 2}}, {{3, 0, 0}, {0, 0, 45}, {4, 4, 4}}},
      {"unevenly scaled parent", {{}, {}, {2, 4, 1}}, {{2, 8, 0}, {}, {2, 2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool keepWorld : {true, false}) {
      SCOPED_TRACE(keepWorld ? "keepWorld" : "keep local");
      // Each run needs a new world, since the move alters both objects.
      World w;
      Object *parent = nullptr, *mover = nullptr;
      w.scene("S", [&](Scene& s) {
        parent = &s.createObject("Parent");
        mover = &s.createObject("Mover");
        apply(*parent, c.newParent);
        apply(*mover, c.mover);
      });
      // Read before the move, while the mover is still a root and its world values equal its local
      // ones.
      Vec3 wp = mover->position(), we = mover->eulerAngles(), ws = mover->lossyScale();
      mover->setParent(parent, keepWorld);
      ASSERT_EQ(mover->parent(), parent);
      // A re-parented object goes to the end of the child list. It must also leave the list of
      // roots, which drops from two to one.
      EXPECT_EQ(parent->child(parent->childCount() - 1), mover);
      EXPECT_EQ(w.engine.activeScene()->rootCount(), 1);
      if (keepWorld) {
        expectNear(mover->position(), wp, "world position");
        expectNear(mover->eulerAngles(), we, "world rotation");
        expectNear(mover->lossyScale(), ws, "world scale");
      } else {
        expectNear(mover->localPosition(), c.mover.position, "local position");
        expectNear(mover->localEulerAngles(), c.mover.euler, "local rotation");
        expectNear(mover->localScale(), c.mover.scale, "local scale");
      }
      // And back to a root, keeping the world transform.
      Vec3 wp2 = mover->position();
      mover->setParent(nullptr, true);
      EXPECT_EQ(mover->parent(), nullptr);
      EXPECT_EQ(w.engine.activeScene()->rootCount(), 2);
      expectNear(mover->position(), wp2, "back at the root");
    }
  }
}

TEST(Objects, SetParentRefusesCyclesAndFollowsTheNewParentsActivity) {
  World w;
  Object *a = nullptr, *b = nullptr, *off = nullptr;
  w.scene("S", [&](Scene& s) {
    a = &s.createObject("A");
    b = &a->createChild("B");
    off = &s.createObject("Off");
    off->setActive(false);
    w.probe(*b, "b");
  });
  // One frame lets the probe on b get its first enable, so that the journal can be emptied before
  // the moves that matter.
  w.frames(1);
  a->setParent(b);  // would be its own grandchild
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  a->setParent(a);
  EXPECT_EQ(a->parent(), nullptr);

  w.take();
  b->setParent(off);
  EXPECT_FALSE(b->activeInHierarchy());
  b->setParent(a);
  EXPECT_TRUE(b->activeInHierarchy());
  // Each move changes b's activity once and is reported during the call, with no frame run in
  // between.
  EXPECT_EQ(w.take(), (Journal{"b.disable", "b.enable"}));
  EXPECT_EQ(b->path(), "A/B");
}

TEST(Objects, ChildOutsideTheChildrenIsNullAndOneErrorLine) {
  World w;
  Object* p = nullptr;
  w.scene("S", [&](Scene& s) {
    p = &s.createObject("P");
    p->createChild("First");
    p->createChild("Second");
  });
  struct Case {
    int index;
    const char* name;  // nullptr: outside
  };
  for (const Case& c : {Case{0, "First"}, Case{1, "Second"}, Case{-1, nullptr}, Case{2, nullptr}, Case{100, nullptr},
                        Case{INT_MIN, nullptr}}) {
    SCOPED_TRACE(c.index);
    // Empties the error count, so that the checks below see only what this one lookup reports.
    w.takeErrors();
    Object* found = p->child(c.index);
    if (c.name) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name(), c.name);
      EXPECT_EQ(w.takeErrors(), 0);
    } else {
      EXPECT_EQ(found, nullptr);
      EXPECT_EQ(w.takeErrors(), 1);
    }
  }
}

// Destroying the root must end the whole subtree: the child, the probes on both objects, and a
// handle of the base type. The probes set the two flags when their memory is released, which
// separates being dead from being freed.
TEST(Refs, DeadAtOnceFreedAtTheEndOfTheFrameNeverDangling) {
  World w;
  bool rootFreed = false, kidFreed = false;
  Ref<Object> root, kid;
  Ref<Probe> rootProbe, kidProbe;
  w.scene("S", [&](Scene& s) {
    root = s.createObject("Root");
    kid = root->createChild("Kid");
    rootProbe = w.probe(*root, "r", &rootFreed);
    kidProbe = w.probe(*kid, "k", &kidFreed);
  });
  Ref<Component> asComponent = kidProbe;
  w.frames(1);
  bool checkedInFrame = false;
  // Posted so that it runs inside a frame. Between destroy and the end of that frame the objects
  // are dead but still in memory, and that state can't be seen from outside.
  w.engine.post([&] {
    root->destroy();
    for (bool alive : {root.alive(), kid.alive(), rootProbe.alive(), kidProbe.alive(), asComponent.alive()})
      EXPECT_FALSE(alive);
    EXPECT_EQ(root.get(), nullptr);
    EXPECT_EQ(kid.get(), nullptr);
    EXPECT_EQ(kidProbe.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(rootProbe));
    EXPECT_EQ(w.engine.find("Kid"), nullptr);
    EXPECT_FALSE(rootFreed || kidFreed) << "memory is released at the end of the frame";
    checkedInFrame = true;
  });
  w.frames(1);
  // Without this check, a callback that did not run would leave its expectations silently
  // untested.
  EXPECT_TRUE(checkedInFrame);
  EXPECT_TRUE(rootFreed && kidFreed);
  EXPECT_EQ(w.engine.activeScene()->rootCount(), 0);
  // The memory is gone; the handles still answer.
  EXPECT_FALSE(root.alive());
  EXPECT_EQ(kidProbe.get(), nullptr);
  Ref<Component> copy = kidProbe;
  EXPECT_EQ(copy.get(), nullptr);
}

// The handles are declared outside the block, so the world and its engine are gone when they are
// asked. Their answer can't rest on memory that the engine frees.
TEST(Refs, OutliveTheEngine) {
  Ref<Object> obj;
  Ref<Probe> probe;
  {
    World w;
    w.scene("S", [&](Scene& s) {
      obj = s.createObject("O");
      probe = w.probe(*obj, "o");
    });
    w.frames(1);
    EXPECT_TRUE(obj.alive() && probe.alive());
  }
  EXPECT_FALSE(obj.alive());
  EXPECT_EQ(probe.get(), nullptr);
}

}  // namespace
}  // namespace pb::test
