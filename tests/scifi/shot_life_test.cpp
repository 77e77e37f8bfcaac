// The life of a fired object on a small scene: it flies, ends off the screen
// or fades where its life runs out, goes back to its pool, and comes back
// out looking and reporting exactly like a fresh copy.
#include <gtest/gtest.h>

#include "platform/engine/json.h"
#include "platform/fx/instantiate.h"
#include "platform/fx/object_pool.h"
#include "platform/fx/pooled.h"
#include "platform/render/renderer.h"
#include "platform/script/describe.h"
#include "scifi/shot_life.h"
#include "tests/support/world.h"

namespace pb {
namespace {

using test::World;

struct Shot {
  Object* templ = nullptr;

  // Bolt (sprite, body, life) / Glow (sprite) ; Trail (particles)
  explicit Shot(Engine& e, float lifetime, float fadeTime = 0.1f) {
    templ = &templates(e).create("Bolt");
    templ->setLocalScale({2, 2, 1});
    auto& sprite = templ->addComponent<SpriteRenderer>();
    sprite.sprite = &sprites(e).add("bolt", {64, 16});
    sprite.color = {0.5f, 1, 1, 0.9f};
    auto& body = templ->addComponent<RigidBody>();
    body.gravityScale = 0;
    auto& life = templ->addComponent<ShotLife>();
    life.lifetime = lifetime;
    life.fadeTime = fadeTime;
    life.endScale = 2;
    life.body = Ref<RigidBody>(&body);
    templ->createChild("Glow").addComponent<SpriteRenderer>().sprite = sprite.sprite;
    ParticleSettings p;
    p.looping = true;
    p.playOnEnable = true;
    p.rate = 60;
    auto& trail = templ->createChild("Trail").addComponent<ParticleSystem>();
    trail.configure(p);
    life.trail = Ref<ParticleSystem>(&trail);
  }
};

// What `show` prints of a copy and of each object below it.
std::string shown(const Object& o) {
  JsonWriter w;
  w.beginObject();
  describeObject(o, w);
  w.endObject();
  std::string out = w.str();
  for (int i = 0; i < o.childCount(); ++i) out += "\n" + shown(*o.child(i));
  return out;
}

Object* fire(World& w, const Shot& shot, Vec3 push) {
  Object* o = spawn(*shot.templ, w.scene(), {0, -1, 0}, {0, 0, 90});
  if (o) o->getComponent<RigidBody>()->addForce(push);
  return o;
}

TEST(ShotLife, FliesOffTheScreenAndGoesBackToItsPool) {
  World w;
  renderer(w.engine);
  Shot shot(w.engine, 5);
  Object* o = fire(w, shot, {0, 1000, 0});  // 20 units a second, up
  ASSERT_NE(o, nullptr);
  ObjectPool& pool = poolOf(*shot.templ, w.scene());
  w.step(10);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_GT(o->position().y, 1);
  w.step(30);  // past the top edge at 5 units (and the glow's margin)
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pool.spareCount(), 1);
  EXPECT_LT(o->position().y, 7);  // it went as soon as it was out
  EXPECT_EQ(w.errors(), 0);
}

TEST(ShotLife, WhereItsLifeEndsItHaltsSwellsAndFadesOut) {
  World w;
  Shot shot(w.engine, 0.1f, 0.1f);
  Object* o = fire(w, shot, {100, 0, 0});
  w.step(7);  // one frame into the fade
  auto* life = o->getComponent<ShotLife>();
  ASSERT_TRUE(life->fading());
  EXPECT_EQ(life->body->velocity, (Vec3{}));
  EXPECT_FALSE(life->trail->isEmitting());
  const float alpha = o->getComponent<SpriteRenderer>()->color.a;
  EXPECT_LT(alpha, 0.9f);
  EXPECT_GT(o->localScale().x, 2);
  w.step(6);
  EXPECT_FALSE(o->activeSelf());
}

TEST(ShotLife, AReusedCopyLooksAndReportsLikeAFreshOne) {
  struct Case {
    const char* how;
    float lifetime;
    Vec3 push;
  };
  // Ended by leaving the screen (moved, turned), and by fading (swollen, faded).
  for (const Case& c : {Case{"offScreen", 5, {0, 1000, 0}}, Case{"faded", 0.1f, {0, 100, 0}}}) {
    SCOPED_TRACE(c.how);
    World w;
    renderer(w.engine);
    Shot shot(w.engine, c.lifetime);
    Object& fresh = instantiate(*shot.templ, w.scene(), {0, -1, 0}, {0, 0, 90});
    const std::string freshShown = shown(fresh);
    fresh.destroy();
    w.step();

    Object* first = fire(w, shot, c.push);
    first->getComponent<RigidBody>()->addTorque(500);
    w.step(90);
    ASSERT_FALSE(first->activeSelf());
    // Shot as the launcher shoots, inside a frame.
    Object* again = nullptr;
    std::string againShown;
    w.engine.post([&] {
      again = fire(w, shot, {});
      againShown = shown(*again);
    });
    w.step();
    ASSERT_EQ(again, first);  // the same copy, out of the pool
    EXPECT_EQ(againShown, freshShown);
    EXPECT_EQ(again->getComponent<RigidBody>()->angularVelocity, (Vec3{}));
    EXPECT_EQ(again->getComponent<ShotLife>()->age(), 0) << "counts from the next frame, as a fresh copy's";
    w.step();
    EXPECT_GT(again->getComponent<ShotLife>()->age(), 0);
  }
}

}  // namespace
}  // namespace pb
