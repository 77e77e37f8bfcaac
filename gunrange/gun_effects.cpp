/*
 * Dresses each shot with varied sound, a thrown casing, a projectile, a flame and a screen shake.
 * One call runs them all and notes the time, by which update later puts the flame out. It sets
 * pitch and volume on the gun's own AudioSource and reads bulletsLeft without changing it, so it
 * has to run before fireEvent: after that, the last round would get no effects.
 */
#include "gunrange/gun_effects.h"

#include <cmath>

#include "gunrange/gun_controller1.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/flight.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/pooled.h"
#include "platform/fx/screen_shake.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/scene_art.h"
#include "shell/effect_switches.h"

namespace pb {

PB_CLASS(GunEffects) {
  return b.PB_OPS(shotEffects)
      .PB_FIELDS(casing, ejectPort, projectile, muzzle, projectileSpeed, flame, cycle, shake)
      .field("shotPitch", [](const Component& c) { return Value(static_cast<const GunEffects&>(c).shotPitch()); });
}

namespace {
// The pitch steps a shot picks from: never the same one twice running.
constexpr int kPitchSteps = 7;
constexpr float kSeedBase = 0x5eed;
}  // namespace

// The seed comes from the place in the tree, so a gun repeats its sequence whenever it wakes
// there: index 2 under a parent at index 1 gives 24301 + 15838 + 104729 = 144868.
void GunEffects::awake() {
  Object& o = object();
  gun_ = Ref<GunController1>(o.getComponent<GunController1>());
  shot_ = Ref<AudioSource>(o.getComponent<AudioSource>());
  // A seed of its own: the shots' variety leaves the app's random numbers alone.
  rng_.seed(static_cast<uint64_t>(kSeedBase) + static_cast<uint64_t>(o.siblingIndex()) * 7919u +
            static_cast<uint64_t>(o.parent() ? o.parent()->siblingIndex() : 0) * 104729u);
}

void GunEffects::shotEffects() {
  GunController1* g = gun_.get();
  if (!g || g->bulletsLeft <= 0) return;
  // Measured before lastShot_ is overwritten; afterwards the gap would be zero.
  const bool spray = engine().time() - lastShot_ < sprayGap;
  lastShot_ = engine().time();
  varySound();
  ejectCasing();
  launch();
  if (ParticleSystem* f = flame.get()) f->play();
  if (shake > 0 && !spray && shakeAllowed(engine())) screenShake(engine()).kick(shake, 0.2f);
}

void GunEffects::varySound() {
  AudioSource* src = shot_.get();
  if (!src) return;
  int step = rng_.range(0, kPitchSteps - 1);
  // After step 3, a draw of 3 becomes 4 and 5 becomes 6, while 2 stays. Steps 0, 3 and 6 give
  // pitches of 1 - pitchSpread, 1 and 1 + pitchSpread.
  if (step >= lastStep_ && lastStep_ >= 0) ++step;  // skips the last one
  lastStep_ = step;
  shotPitch_ = 1 + pitchSpread * (2.0f * step / (kPitchSteps - 1) - 1);
  src->pitch = shotPitch_;
  src->volume = 1 - levelSpread * rng_.range(0.0f, 1.0f);
}

void GunEffects::ejectCasing() {
  Object* t = casing.get();
  Scene* scene = object().scene();
  if (!t || !scene) return;
  Object& o = object();
  Object* c = spawn(*t, *scene, o.localToWorld(ejectPort), {0, 0, rng_.range(60.0f, 120.0f)});
  if (!c) return;
  float k = o.lossyScale().y;
  c->setLocalScale({casingScale * k, casingScale * k, 1});
  if (auto* r = c->getComponent<SpriteRenderer>(); r && casingSprite) r->sprite = casingSprite;
  if (auto* f = c->getComponent<Flight>()) {
    f->velocity = Vec3{rng_.range(-1.6f, -0.7f), rng_.range(2.6f, 3.8f), 0} * k;
    f->spin = rng_.range(-900.0f, -400.0f);
    f->floorY = o.position().y - floorDrop * k;
  }
}

void GunEffects::launch() {
  Object* t = projectile.get();
  Scene* scene = object().scene();
  if (!t || !scene) return;
  Object& o = object();
  Vec3 from = o.localToWorld(muzzle);
  Vec3 along = o.localToWorld(muzzle + Vec3{1, 0, 0}) - from;
  float length = std::sqrt(along.x * along.x + along.y * along.y);
  // A gun scaled to nothing has no direction, and the division below would be by zero. That
  // division takes the scale out: at scale 2 the vector is 2 long and becomes 1, so
  // projectileSpeed holds at any size.
  if (!(length > 0)) return;
  along = along * (1 / length);
  Object* p = spawn(*t, *scene, from, o.eulerAngles());
  if (!p) return;
  if (auto* f = p->getComponent<Flight>()) {
    f->velocity = along * projectileSpeed;
    f->gravity = along * projectileThrust + Vec3{0, -projectileDrop, 0};
  }
}

void GunEffects::update() {
  ParticleSystem* f = flame.get();
  // At a cycle of 0.1 s the flame stops 0.15 s after the last shot, so steady fire keeps it
  // burning.
  if (f && f->isEmitting() && engine().time() - lastShot_ > cycle * 1.5) f->stop();
}

void GunEffects::art(SceneArt& a) const {
  a.tree(projectile.get());
  // A casing is the template's copy with this gun's picture and scale.
  const Object* t = casing.get();
  const SpriteRenderer* r = t ? t->getComponent<SpriteRenderer>() : nullptr;
  const Sprite* s = r && casingSprite ? casingSprite : r ? r->sprite : nullptr;
  // A sprite is found only where there is a renderer, so r needs no check of its own.
  if (!s || !(r->pixelsPerUnit > 0)) return;
  const float k = std::fabs(casingScale * object().lossyScale().y) / r->pixelsPerUnit;
  a.sprite(s, {s->size.x * k, s->size.y * k}, r->color);
}

}  // namespace pb
