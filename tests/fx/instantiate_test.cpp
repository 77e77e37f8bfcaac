// Copies of templates and the object pool.
#include "platform/fx/instantiate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/object_pool.h"
#include "platform/fx/rigid_body.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/headless/alloc_count.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

// Holds references into its own tree and one outside it; notes what it
// sees when it wakes.
class Rig : public ComponentOf<Rig> {
 public:
  // Made on the first call and kept, so later calls return the same ClassInfo.
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Rig>("Rig");
    return k;
  }
  Ref<Object> muzzle;
  Ref<SpriteRenderer> flash;
  Ref<Object> target;  // outside the tree
  int awakes = 0;
  bool muzzleWasMineAtWake = false;
  // Hands each Ref to the map: one that points into the copied tree is turned to the matching part
  // of the copy, while target, outside it, stays as it was. A Ref left out here would go on
  // pointing into the template.
  void remap(const RefMap& m) {
    m.apply(muzzle);
    m.apply(flash);
    m.apply(target);
  }

 protected:
  void awake() override {
    ++awakes;
    // With references not yet remapped, the muzzle's parent would be the template's root and this
    // would be false. The first test guards against an empty Ref.
    muzzleWasMineAtWake = muzzle && muzzle->parent() == &object();
  }
};

// A Ref without a remap hook: copied as it is.
class Pointer : public ComponentOf<Pointer> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Pointer>("Pointer");
    return k;
  }
  Ref<Object> at;
};

// The unique_ptr member makes the class impossible to copy, which is the case an instantiate must
// cope with.
class Unique : public ComponentOf<Unique> {
 public:
  static const ClassInfo& info() {
    static const ClassInfo k = ClassBuilder<Unique>("Unique");
    return k;
  }
  std::unique_ptr<int> only;
};

// Plain pointers into a tree owned by the engine, valid only while the World and the template
// live.
struct GunTemplate {
  Object* root;
  Rig* rig;
  SpriteRenderer* body;
};

// Gun (SpriteRenderer, Rig, Pointer) / Muzzle ; Flash (inactive, SpriteRenderer) / Glow
GunTemplate makeGun(Engine& e, Object* target) {
  Object& gun = templates(e).create("Gun");
  // Doubles the muzzle's local offset of 1, so in the world it sits 2 units from the root.
  gun.setLocalScale({2, 2, 1});
  auto& body = gun.addComponent<SpriteRenderer>();
  body.color = {1, 0, 0, 1};
  Object& muzzle = gun.createChild("Muzzle");
  muzzle.setLocalPosition({1, 0, 0});
  Object& flash = gun.createChild("Flash");
  // Off on purpose: the copy must keep the flag, and rig.flash must be remapped although its
  // object is inactive.
  flash.setActive(false);
  auto& flashSprite = flash.addComponent<SpriteRenderer>();
  flash.createChild("Glow");
  auto& rig = gun.addComponent<Rig>();
  rig.muzzle = &muzzle;
  rig.flash = &flashSprite;
  rig.target = target;
  gun.addComponent<Pointer>().at = &muzzle;
  return {&gun, &rig, &body};
}

TEST(Instantiate, CopiesTheTreeWithItsFieldsAndRemapsInnerReferences) {
  World w;
  Object& target = w.scene().createObject("Target");
  GunTemplate t = makeGun(w.engine, &target);

  Object& copy = instantiate(*t.root, w.scene(), {3, 4, 0}, {0, 0, 90});
  ASSERT_EQ(copy.childCount(), 2);
  EXPECT_EQ(copy.name(), "Gun");
  EXPECT_EQ(copy.scene(), &w.scene());
  Object* muzzle = copy.findChild("Muzzle");
  Object* flash = copy.findChild("Flash");
  ASSERT_TRUE(muzzle && flash);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(flash->childCount(), 1);
  // Only position and rotation are passed in; the scale comes from the template.
  EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(copy.getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));

  Rig* rig = copy.getComponent<Rig>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->muzzle.get(), muzzle);
  EXPECT_EQ(rig->flash.get(), flash->getComponent<SpriteRenderer>());
  EXPECT_EQ(rig->target.get(), &target);
  EXPECT_EQ(copy.getComponent<Pointer>()->at.get(), t.root->findChild("Muzzle"));  // no hook: as copied
  // It woke once, after its references were fixed; the template never wakes.
  EXPECT_EQ(rig->awakes, 1);
  EXPECT_TRUE(rig->muzzleWasMineAtWake);
  // Gives the template frames in which it could wake, before checking that it did not.
  w.step(3);
  EXPECT_EQ(t.rig->awakes, 0);
  // The template has a Muzzle too, but a find does not see templates.
  EXPECT_EQ(w.engine.find("Muzzle"), muzzle);
}

TEST(Instantiate, TheCopyIsIndependentOfItsTemplate) {
  World w;
  GunTemplate t = makeGun(w.engine, nullptr);
  Object& copy = instantiate(*t.root, w.scene(), {}, {});
  // From here each kind of state is changed once on the copy: a component field, a Ref, a child's
  // transform, an active flag, the list of children and the root's scale. The checks below go
  // through the same list on the template.
  copy.getComponent<SpriteRenderer>()->color = {0, 0, 1, 1};
  copy.getComponent<Rig>()->muzzle = nullptr;
  copy.findChild("Muzzle")->setLocalPosition({9, 9, 0});
  copy.findChild("Flash")->setActive(true);
  copy.createChild("Extra");
  copy.setLocalScale({5, 5, 5});

  EXPECT_EQ(t.body->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(t.rig->muzzle.get(), t.root->findChild("Muzzle"));
  EXPECT_EQ(t.root->findChild("Muzzle")->localPosition(), (Vec3{1, 0, 0}));
  EXPECT_FALSE(t.root->findChild("Flash")->activeSelf());
  EXPECT_EQ(t.root->childCount(), 2);
  EXPECT_EQ(t.root->localScale(), (Vec3{2, 2, 1}));

  copy.destroy();
  // Lets the destruction finish before the template is checked for damage.
  w.step();
  EXPECT_TRUE(t.root->alive());
  EXPECT_TRUE(t.rig->muzzle.alive());
  // A second copy is as the template is, not as the first copy was left.
  Object& again = instantiate(*t.root, w.scene(), {}, {});
  EXPECT_EQ(again.getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(again.childCount(), 2);
}

struct PlaceCase {
  const char* name;
  Vec3 parentPosition;
  float parentRotation;
  Vec3 position;
  float rotation;
  // Makes GoogleTest print the case's name instead of the bytes of the struct.
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, PutsTheRootAtTheWorldPositionAndRotation) {
  const PlaceCase& c = GetParam();
  World w;
  GunTemplate t = makeGun(w.engine, nullptr);
  Object* parent = nullptr;
  // A case with zero position and rotation means no parent at all, so a parent resting at the
  // origin cannot be expressed here.
  if (c.parentPosition != Vec3{} || c.parentRotation != 0) {
    parent = &w.scene().createObject("Rack");
    parent->setLocalPosition(c.parentPosition);
    parent->setLocalEulerAngles({0, 0, c.parentRotation});
  }
  // The position and rotation are in world space even under a parent. With the parent at (10, 0,
  // 0) turned by 90 and a target of (10, 1, 0) at 45, the copy ends up at local (1, 0, 0), turned
  // by -45.
  Object& copy = instantiate(*t.root, w.scene(), c.position, {0, 0, c.rotation}, parent);
  EXPECT_EQ(copy.parent(), parent);
  EXPECT_NEAR(copy.position().x, c.position.x, 1e-4);
  EXPECT_NEAR(copy.position().y, c.position.y, 1e-4);
  EXPECT_NEAR(copy.eulerAngles().z, c.rotation, 1e-4);
  // The muzzle, one unit ahead at scale 2, turns with the root.
  const float r = c.rotation * 3.14159265f / 180;
  Vec3 m = copy.findChild("Muzzle")->position();
  // For the root case, (3, 4) at 90 degrees, the muzzle belongs at (3, 6).
  EXPECT_NEAR(m.x, c.position.x + 2 * std::cos(r), 1e-4);
  EXPECT_NEAR(m.y, c.position.y + 2 * std::sin(r), 1e-4);
}

// The last argument names each test after its case, so names must be unique and hold only
// characters GoogleTest allows in a test name.
INSTANTIATE_TEST_SUITE_P(Placement, Place,
                         ::testing::Values(PlaceCase{"root", {}, 0, {3, 4, 0}, 90},
                                           PlaceCase{"underTurnedParent", {10, 0, 0}, 90, {10, 1, 0}, 45},
                                           PlaceCase{"underMovedParent", {-2, 5, 0}, 0, {0, 0, 0}, -30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Instantiate, AComponentThatCannotBeCopiedIsLeftOutWithOneErrorLine) {
  World w;
  Object& t = templates(w.engine).create("Odd");
  t.addComponent<Unique>();
  t.addComponent<SpriteRenderer>();
  Object& copy = instantiate(t, w.scene(), {}, {});
  // Only the component itself is dropped; the object and its other components are still copied.
  EXPECT_EQ(copy.getComponent<Unique>(), nullptr);
  EXPECT_NE(copy.getComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(w.errors(), 1);
}

TEST(Instantiate, IntoASceneBeingBuiltWakesWithTheScene) {
  Rig* rig = nullptr;
  // The builder runs while World is being constructed, so rig is set by the time the constructor
  // returns.
  World w([&](Scene& scene) {
    GunTemplate t = makeGun(scene.engine(), nullptr);
    Object& copy = instantiate(*t.root, scene, {}, {});
    rig = copy.getComponent<Rig>();
    // Still inside the builder: the copy must wait for its scene rather than wake inside
    // instantiate().
    EXPECT_EQ(rig->awakes, 0);
  });
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->awakes, 1);
  EXPECT_TRUE(rig->muzzleWasMineAtWake);
}

TEST(Instantiate, ALiveObjectCopiesItsCurrentState) {
  World w;
  Object& crate = w.scene().createObject("Crate");
  auto& rb = crate.addComponent<RigidBody>();
  rb.velocity = {0, 5, 0};
  // Without gravity the velocity stays exactly (0, 5, 0) over the steps, so it can be compared
  // without a tolerance.
  rb.gravityScale = 0;
  w.step(3);
  // The source here is a running object, not a template, so the velocity it has now goes into the
  // copy.
  Object& copy = instantiate(crate, w.scene(), {7, 0, 0}, {});
  auto* copyBody = copy.getComponent<RigidBody>();
  EXPECT_EQ(copyBody->velocity, (Vec3{0, 5, 0}));
  // Stops the copy alone; the crate must keep its speed, which shows that the two bodies share no
  // state.
  copyBody->velocity = {};
  w.step(2);
  EXPECT_EQ(rb.velocity, (Vec3{0, 5, 0}));
  EXPECT_EQ(copy.position(), (Vec3{7, 0, 0}));  // stands still
}

// ---- the pool ------------------------------------------------------------------

struct PoolFixture {
  ObjectPool* pool = nullptr;  // before w: the scene builder sets it
  World w;
  PoolFixture()
      : w([this](Scene& scene) {
          Object& shell = templates(scene.engine()).create("Shell");
          shell.addComponent<SpriteRenderer>();
          shell.addComponent<RigidBody>();
          pool = &scene.createObject("Shells").addComponent<ObjectPool>();
          // Set while the scene is still being built, before the pool wakes and makes its copies
          // from source.
          pool->source = &shell;
          pool->prewarm = 4;
        }) {}
};

TEST(ObjectPool, PrewarmsGetsAndReusesCopies) {
  PoolFixture f;
  ObjectPool& pool = *f.pool;
  EXPECT_EQ(pool.size(), 4);
  EXPECT_EQ(pool.spareCount(), 4);
  // Spares are kept as inactive children of the pool's own object.
  EXPECT_EQ(pool.object().childCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(pool.object().child(i)->activeSelf());

  Object* a = pool.get({1, 2, 0}, {0, 0, 30});
  Object* b = pool.get({-1, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(a->eulerAngles().z, 30);
  EXPECT_EQ(pool.spareCount(), 2);

  pool.release(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.get({5, 5, 0}), a);  // the copy released last comes back first
  EXPECT_EQ(a->position(), (Vec3{5, 5, 0}));

  // Past the spares, the pool grows.
  for (int i = 0; i < 3; ++i) EXPECT_NE(pool.get({}), nullptr);
  // Two copies were out and two spare, so of the three gets above two used up the spares and the
  // third made a new copy: 4 + 1 = 5.
  EXPECT_EQ(pool.size(), 5);
  EXPECT_EQ(pool.spareCount(), 0);
  EXPECT_EQ(f.w.errors(), 0);
}

TEST(ObjectPool, WarmGetAndReleaseAllocateNothing) {
  PoolFixture f;
  ObjectPool& pool = *f.pool;
  Object* out[4];
  for (int round = 0; round < 2; ++round) {  // the first round settles the engine's lists
    long before = allocationCount();
    for (int i = 0; i < 50; ++i) {
      // Takes all four prewarmed copies, and the step lets them live through a frame before they
      // go back, so the engine's own work is measured along with the pool's.
      for (Object*& o : out) o = pool.get({float(i), 0, 0});
      f.w.step();
      for (Object* o : out) pool.release(*o);
    }
    // The first round may allocate; only the second has to come out at zero.
    if (round == 1) {
      EXPECT_EQ(allocationCount() - before, 0);
    }
  }
  // Never more than four were out at once, so the pool had no need to grow.
  EXPECT_EQ(pool.size(), 4);
}

TEST(ObjectPool, ReleasingAStrangerOrTwiceIsOneErrorLineEach) {
  PoolFixture f;
  ObjectPool& pool = *f.pool;
  Object* a = pool.get({});
  pool.release(*a);
  // A second entry among the spares would let one copy be handed out to two callers.
  pool.release(*a);
  Object& stranger = f.w.scene().createObject("Stranger");
  pool.release(stranger);
  // One for the repeated release and one for the stranger.
  EXPECT_EQ(f.w.errors(), 2);
  // A refused object is left untouched, not switched off as a released copy would be.
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(pool.spareCount(), 4);
}

TEST(ObjectPool, ACopiedPoolMakesItsOwnCopies) {
  PoolFixture f;
  Object& holder = templates(f.w.engine).create("ShellRack");
  auto& rackPool = holder.addComponent<ObjectPool>();
  rackPool.source = f.pool->source;
  rackPool.prewarm = 2;
  // The copy lands in a running scene and wakes there, which is when it makes its two spares.
  Object& rack = instantiate(holder, f.w.scene(), {}, {});
  auto* copied = rack.getComponent<ObjectPool>();
  // The shell lies outside the copied tree, so both pools draw on the same source.
  EXPECT_EQ(copied->source.get(), f.pool->source.get());
  EXPECT_EQ(copied->size(), 2);
  EXPECT_EQ(rackPool.size(), 0);  // the template never wakes
  EXPECT_EQ(holder.childCount(), 0);
  EXPECT_EQ(f.pool->size(), 4);
}

}  // namespace
}  // namespace pb
