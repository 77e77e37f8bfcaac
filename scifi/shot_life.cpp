/*
 * Runs a shot from being shown to being despawned, in a flight phase and a fade phase. awake
 * records the starting look and motion, onEnable restores them for each use, and update ages the
 * object until end switches it to fading. Everything shown during the fade is computed from the
 * recorded values, so nothing builds up over frames or reuses.
 */
#include "scifi/shot_life.h"

#include <algorithm>

#include "platform/engine/engine.h"

#include "platform/device/device.h"
#include "platform/fx/instantiate.h"
#include "platform/fx/pooled.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_art.h"

namespace pb {

PB_CLASS(ShotLife) {
  return b.PB_FIELDS(lifetime, fadeTime, endScale, leaveScreen, trail, impact, body)
      .field("age", [](const Component& c) { return Value(static_cast<const ShotLife&>(c).age()); })
      .field("fading", [](const Component& c) { return Value(static_cast<const ShotLife&>(c).fading()); });
}

namespace {
constexpr float kScreenMargin = 0.6f;  // world units past the edge: the glow has left too
}

// sprites_ is absent because the copy constructor leaves it out and awake collects it from the
// object's own tree.
void ShotLife::remap(const RefMap& m) {
  m.apply(trail);
  m.apply(impact);
  m.apply(body);
}

void ShotLife::collectSprites(Object& o) {
  if (auto* s = o.getComponent<SpriteRenderer>()) sprites_.emplace_back(Ref<SpriteRenderer>(s), s->color);
  for (int i = 0; i < o.childCount(); ++i) collectSprites(*o.child(i));
}

void ShotLife::awake() {
  collectSprites(object());
  startScale_ = object().localScale();
  if (RigidBody* b = body.get()) {
    startVelocity_ = b->velocity;
    startSpin_ = b->angularVelocity;
  }
}

void ShotLife::onEnable() {
  shownInFrame_ = engine().frame();
  age_ = fadeAge_ = 0;
  fading_ = false;
  object().setLocalScale(startScale_);
  tint(1);
  if (RigidBody* b = body.get()) {
    b->velocity = startVelocity_;
    b->angularVelocity = startSpin_;
  }
}

void ShotLife::tint(float alphaFactor) {
  // Scales the recorded alpha, not the current one: 0.8 at factor 0.5 gives 0.4 however often it
  // is called.
  for (auto& [ref, color] : sprites_)
    if (SpriteRenderer* s = ref.get()) {
      s->color = color;
      s->color.a = color.a * alphaFactor;
    }
}

bool ShotLife::offScreen() const {
  const Renderer& r = renderer(engine());
  const Vec2 screen = device(engine()).screenSize();
  const float halfH = r.camera.halfHeight;
  // With halfHeight 5 on a 1080 x 1920 screen, halfW is 2.8125, so the object has left beyond
  // 3.4125 across or 5.6 up or down. A screen height of 0 falls back to a square view.
  const float halfW = screen.y > 0 ? halfH * screen.x / screen.y : halfH;
  const Vec3 p = object().position();
  return std::abs(p.x - r.camera.position.x) > halfW + kScreenMargin ||
         std::abs(p.y - r.camera.position.y) > halfH + kScreenMargin;
}

void ShotLife::end() {
  fading_ = true;
  fadeAge_ = 0;
  if (RigidBody* b = body.get()) {
    b->velocity = {};
    b->angularVelocity = {};
  }
  if (ParticleSystem* t = trail.get()) t->stop();
  if (ParticleSystem* i = impact.get()) i->play();
}

void ShotLife::update() {
  if (engine().frame() == shownInFrame_) return;  // a reused copy, shown this frame: its life starts next frame
  const float dt = engine().deltaTime();
  age_ += dt;
  if (!fading_) {
    // Tested before the lifetime and only in flight: leaving the screen skips the impact burst and
    // the fade.
    if (leaveScreen && offScreen()) {
      despawn(object());
      return;
    }
    if (age_ < lifetime) return;
    end();
  } else {
    fadeAge_ += dt;
  }
  // The frame that calls end arrives here with fadeAge_ 0 and still shows the full look, unless
  // fadeTime is 0, which despawns it at once. Halfway, at 0.075 of 0.15 s, alpha is halved and an
  // endScale of 1.5 gives 1.25 times the start scale.
  const float t = fadeTime > 0 ? std::min(1.0f, fadeAge_ / fadeTime) : 1.0f;
  tint(1 - t);
  object().setLocalScale(startScale_ * (1 + (endScale - 1) * t));
  if (t >= 1) despawn(object());
}

void ShotLife::art(SceneArt& a) const { a.grows(&object(), endScale); }

}  // namespace pb
