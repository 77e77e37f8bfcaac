// The life of a fired object (a projectile, a pellet, a muzzle flare): it
// lasts `lifetime` seconds, then halts, plays its impact burst and fades
// and swells over `fadeTime`; with `leaveScreen` it ends at once when it has
// left the screen. At its end it goes back to its pool (despawn).
//
// Pooled copies are used again: every time the object is shown its life
// starts over from what it looked like when it woke (scale, sprite colours,
// the rigid body's motion) and counts from the next frame, as a fresh
// copy's does, so a reused copy looks and reports like a fresh one.
#pragma once
#include <utility>
#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/fx/rigid_body.h"
#include "platform/fx/sprite_renderer.h"

namespace pb {

class ShotLife : public ComponentOf<ShotLife> {
 public:
  static const ClassInfo& info();
  ShotLife() = default;
  ShotLife(const ShotLife& o)
      : ComponentOf<ShotLife>(o), lifetime(o.lifetime), fadeTime(o.fadeTime), endScale(o.endScale),
        leaveScreen(o.leaveScreen), trail(o.trail), impact(o.impact), body(o.body) {}  // not the run-time state

  // Configured.
  float lifetime = 1;        // seconds before the end
  float fadeTime = 0.15f;    // seconds of the end's fade
  float endScale = 1.5f;     // the scale reached when the fade ends, times the start scale
  bool leaveScreen = true;   // ends once off the screen
  Ref<ParticleSystem> trail;   // stops emitting at the end
  Ref<ParticleSystem> impact;  // bursts at the end
  Ref<RigidBody> body;         // halted at the end

  float age() const { return age_; }
  bool fading() const { return fading_; }
  void remap(const RefMap& m);
  // What it shows grows to endScale as it fades (platform/render/scene_art.h).
  void art(SceneArt& a) const;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  bool offScreen() const;
  void end();
  void collectSprites(Object& o);
  void tint(float alphaFactor);

  std::vector<std::pair<Ref<SpriteRenderer>, Color>> sprites_;
  Vec3 startScale_{1, 1, 1};
  Vec3 startVelocity_, startSpin_;
  int64_t shownInFrame_ = -1;
  float age_ = 0;
  float fadeAge_ = 0;
  bool fading_ = false;
};

}  // namespace pb
