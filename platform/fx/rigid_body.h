// Rigid bodies: objects moved by velocity, gravity and forces, in fixed
// physics steps.
//
// The Physics extension (one per engine) accumulates game time in the Late
// phase and runs one step per `fixedStep` seconds of it (1/50 s by
// default; at most `maxStepsPerFrame` per frame, the rest of a long frame
// is dropped). Each step integrates every enabled body (semi-implicit Euler):
//   v += (gravity * gravityScale + force / mass) * h + impulse / mass
//   v *= max(0, 1 - drag * h);        position += v * h
//   w += torque / inertia * h + angular impulse / inertia
//   w *= max(0, 1 - angularDrag * h);  rotation += w * h   (degrees)
// Forces and torques added during a frame act in the next physics step,
// once: they are cleared after it (a frame without a step keeps them for
// the following one); a body that is disabled drops the forces it has not
// used. A body with a mass or inertia that is not positive ignores forces
// (one error line); gravity still pulls it.
#pragma once
#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/fx/tick_list.h"

namespace pb {

enum class ForceMode { Force, Impulse };

class RigidBody : public ComponentOf<RigidBody> {
 public:
  static const ClassInfo& info();
  float mass = 1;
  float inertia = 1;         // resistance to torque
  Vec3 velocity;             // world units per second
  Vec3 angularVelocity;      // degrees per second about each axis (z: the screen normal)
  float gravityScale = 1;
  float drag = 0;            // per second
  float angularDrag = 0;     // per second

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(float z, ForceMode mode = ForceMode::Force) { addTorque(Vec3{0, 0, z}, mode); }
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // One physics step of h seconds under `gravity` (the Physics extension).
  void integrate(float h, Vec3 gravity);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool canTakeForces();
  Vec3 force_, impulse_, torque_, angularImpulse_;
  bool badMassReported_ = false;
};

class Physics : public Extension, public System {
 public:
  explicit Physics(Engine& e);
  ~Physics() override;
  Vec3 gravity{0, -9.81f, 0};
  float fixedStep = 1.0f / 50;
  int maxStepsPerFrame = 8;

  // Physics steps run so far.
  int64_t steps() const { return steps_; }
  void tick(Engine& e) override;

 private:
  friend class RigidBody;
  Engine& engine_;
  TickList<RigidBody> bodies_;
  double lastTime_;
  double pending_ = 0;  // game time not yet stepped
  int64_t steps_ = 0;
};

inline Physics& physics(Engine& e) { return e.ext<Physics>(); }

}  // namespace pb
