// Copies from the pool behind a template: one pool per template and scene,
// placed like fresh copies, given back at their end.
#include "platform/fx/pooled.h"

#include <gtest/gtest.h>

#include "platform/fx/instantiate.h"
#include "platform/fx/object_pool.h"
#include "platform/fx/sprite_renderer.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

// The template is made through templates(e), not in a scene, so a test can load another scene and
// go on spawning from it. Its one child lets a test see that a copy brings its children along.
Object& sparkTemplate(Engine& e, const char* name = "Spark") {
  Object& t = templates(e).create(name);
  t.addComponent<SpriteRenderer>();
  t.createChild("Glow");
  return t;
}

TEST(Pooled, SpawnPlacesACopyAsInstantiateDoesFromOnePoolPerTemplate) {
  World w;
  Object& spark = sparkTemplate(w.engine);
  Object& smoke = sparkTemplate(w.engine, "Smoke");
  Object* a = spawn(spark, w.scene(), {1, 2, 0}, {0, 0, 45});
  Object* b = spawn(spark, w.scene(), {-1, 0, 0}, {});
  Object* c = spawn(smoke, w.scene(), {}, {});
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(a->eulerAngles().z, 45);
  EXPECT_EQ(a->name(), "Spark");
  EXPECT_EQ(a->childCount(), 1);
  EXPECT_TRUE(a->activeInHierarchy());
  // Copies of one template hang under one parent, the pool's object, named "Pool " plus the
  // template's name. The smoke copy has another parent because its template differs.
  EXPECT_EQ(a->parent(), b->parent());
  EXPECT_NE(a->parent(), c->parent());
  EXPECT_EQ(a->parent()->name(), "Pool Spark");
  // Asking for the pool again finds the one the spawns made. Its size of 2 counts copies that are
  // out in the scene.
  EXPECT_EQ(&poolOf(spark, w.scene()), a->parent()->getComponent<ObjectPool>());
  EXPECT_EQ(poolOf(spark, w.scene()).size(), 2);
}

TEST(Pooled, DespawnGivesACopyBackAndDestroysAnyOtherObject) {
  World w;
  Object& spark = sparkTemplate(w.engine);
  prewarm(spark, w.scene(), 3);
  ObjectPool& pool = poolOf(spark, w.scene());
  EXPECT_EQ(pool.spareCount(), 3);
  Object* a = spawn(spark, w.scene(), {}, {});
  EXPECT_EQ(pool.spareCount(), 2);
  despawn(*a);
  despawn(*a);  // already back: nothing more
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.spareCount(), 3);
  // Of the three spares, the copy given back last is the one handed out again.
  EXPECT_EQ(spawn(spark, w.scene(), {}, {}), a);

  Object& fresh = instantiate(spark, w.scene(), {}, {});
  // The Ref can still be asked after the object is destroyed; the plain reference must not be used
  // past the despawn.
  Ref<Object> freshRef(&fresh);
  despawn(fresh);
  EXPECT_FALSE(freshRef.alive());
  EXPECT_EQ(w.errors(), 0);
}

TEST(Pooled, EachSceneMakesItsOwnPool) {
  World w;
  Object& spark = sparkTemplate(w.engine);
  w.engine.registerScene("Next", [](Scene&) {});
  Ref<Object> first(spawn(spark, w.scene(), {}, {}));
  w.engine.loadScene("Next");
  // The load requested above takes effect during this step.
  w.step();
  EXPECT_FALSE(first.alive());  // gone with its scene, and its pool with it
  Object* again = spawn(spark, w.scene(), {}, {});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->scene(), &w.scene());
  EXPECT_EQ(poolOf(spark, w.scene()).size(), 1);
}

}  // namespace
}  // namespace pb
