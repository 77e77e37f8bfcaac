#include "platform/fx/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace pb {

PB_CLASS(RigidBody) { return b.PB_FIELDS(mass, velocity, angularVelocity, gravityScale); }

namespace {
constexpr double kSlack = 1e-9;  // game time that rounding may leave short of a step
}

void RigidBody::onEnable() { physics(engine()).bodies_.add(this); }

void RigidBody::onDisable() {
  physics(engine()).bodies_.remove(this);
  force_ = impulse_ = torque_ = angularImpulse_ = {};
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (mode == ForceMode::Force) force_ = force_ + f;
  else impulse_ = impulse_ + f;
}

void RigidBody::addTorque(Vec3 t, ForceMode mode) {
  if (mode == ForceMode::Force) torque_ = torque_ + t;
  else angularImpulse_ = angularImpulse_ + t;
}

bool RigidBody::canTakeForces() {
  if (mass > 0 && inertia > 0) return true;
  if (!badMassReported_) {
    badMassReported_ = true;
    engine().logError("rigid body on " + object().path() +
                      " has a mass or inertia that is not positive; forces are ignored");
  }
  return false;
}

void RigidBody::integrate(float h, Vec3 gravity) {
  Vec3 v = velocity + gravity * (gravityScale * h);
  Vec3 w = angularVelocity;
  bool anyForce = force_ != Vec3{} || impulse_ != Vec3{} || torque_ != Vec3{} || angularImpulse_ != Vec3{};
  if (anyForce && canTakeForces()) {
    v = v + force_ * (h / mass) + impulse_ * (1 / mass);
    w = w + torque_ * (h / inertia) + angularImpulse_ * (1 / inertia);
  }
  // Cleared even when they were refused, so they cannot pile up and act at once when the mass
  // becomes positive.
  force_ = impulse_ = torque_ = angularImpulse_ = {};
  // The clamp lets strong drag stop a body but not reverse it: drag 60 with h 0.02 gives 1 - 1.2,
  // taken as 0.
  velocity = v * std::max(0.0f, 1 - drag * h);
  angularVelocity = w * std::max(0.0f, 1 - angularDrag * h);
  Object& o = object();
  o.setPosition(o.position() + velocity * h);
  o.setEulerAngles(o.eulerAngles() + angularVelocity * h);
}

// Made when the first body is enabled, maybe in the middle of a frame. Its
// steps fall on the grid of game time they would have had from the start,
// the frame under way included, so the first body moves in the frames a
// later one would.
Physics::Physics(Engine& e) : engine_(e), lastTime_(std::max(0.0, e.time() - e.deltaTime())) {
  if (fixedStep > 0) pending_ = std::fmod(lastTime_, static_cast<double>(fixedStep));
  if (pending_ + kSlack >= fixedStep) pending_ = 0;  // a whole step but for rounding: it fell at lastTime_
  engine_.addSystem(Phase::Late, this);
}

Physics::~Physics() { engine_.removeSystem(this); }

void Physics::tick(Engine& e) {
  pending_ += std::max(0.0, e.time() - lastTime_);
  lastTime_ = e.time();
  if (!(fixedStep > 0)) return;
  int n = 0;
  while (pending_ + kSlack >= fixedStep) {
    if (n == maxStepsPerFrame) {
      pending_ = 0;  // a long frame: drop the rest rather than fall behind for good
      break;
    }
    pending_ = std::max(0.0, pending_ - fixedStep);
    ++n;
    ++steps_;
    bodies_.each([&](RigidBody& b) { b.integrate(fixedStep, gravity); });
  }
}

}  // namespace pb
