// A short-lived thing thrown across the screen (a spent casing, a rocket, a
// bolt): it flies with its velocity under its gravity, turns at `spin`, may
// bounce once on a floor line, and fades its sprite over its last
// `fadeSeconds`. Its life ends after `lifetime` seconds or once it has left
// the screen and the particle trails on its children have died out; then it
// goes back to its pool (fx/pooled.h) or is destroyed.
//
// Motion is in the world, for an object whose parent sits at the origin
// unrotated (a pool's copies). Game time; nothing is allocated per frame.
// A reused copy starts its life again when it is enabled: set `velocity`
// after spawning it.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class Flight : public ComponentOf<Flight> {
 public:
  static const ClassInfo& info();
  static constexpr float kNoFloor = -1e9f;

  Vec3 velocity;            // world units per second
  Vec3 gravity;             // world units per second squared (a rocket's thrust too)
  float spin = 0;           // degrees per second about z
  float floorY = kNoFloor;  // the world height it lands on
  float bounce = 0.35f;     // the share of its fall speed it rises again with, once
  float lifetime = 2;       // seconds
  float fadeSeconds = 0.4f;
  // Turns the picture along its path (a rocket, a bolt) instead of spinning.
  bool faceMotion = false;

  float age() const { return age_; }
  bool landed() const { return landed_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void land(Vec3& p);
  bool onScreen(Vec3 p) const;
  // Stops the trails on the children; true once none has a particle left.
  bool trailsDone();
  float age_ = 0;
  int bounces_ = 0;
  bool landed_ = false;
  bool left_ = false;
};

}  // namespace pb
