// A short shake of the world's picture (a heavy gun's shot, a blast): the
// renderer's `shake` offset swings about the camera and dies away over the
// kick's seconds. A stronger kick replaces a weaker one still going. Under
// the system's reduced-motion setting kicks are ignored. Deterministic (no
// random numbers): a run repeats. Steps in game time, in the Late phase.
// A shake that starts from still is traced (`screen.shake`, its strength).
#pragma once
#include "platform/engine/engine.h"

namespace pb {

class ScreenShake : public Extension, public System {
 public:
  explicit ScreenShake(Engine& e);
  ~ScreenShake() override;

  // Shakes by up to `strength` world units for `seconds`.
  void kick(float strength, float seconds);
  bool shaking() const { return left_ > 0; }
  // The furthest the offset swings from here on: what a backdrop grows by so
  // that no edge shows (fx/screen_cover.h). A kick's first frame keeps still,
  // so what covers the screen has grown before the picture moves.
  float reach() const;
  // Kicks taken since the engine started (what a test or a trace checks).
  int kicks() const { return kicks_; }
  void tick(Engine& e) override;

 private:
  Engine& engine_;
  float strength_ = 0, seconds_ = 0, left_ = 0;
  int kicks_ = 0;
  bool fresh_ = false;  // kicked since the last tick
};

inline ScreenShake& screenShake(Engine& e) { return e.ext<ScreenShake>(); }

}  // namespace pb
