/*
 * Each frame gravity changes the velocity and the velocity moves the object; a floor hit goes
 * through land(), which bounces it or brings it to rest. The object despawns when its lifetime
 * ends, living trails or not, or earlier once it has left the view and its trails are empty.
 */
#include "platform/fx/flight.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/pooled.h"
#include "platform/fx/sprite_renderer.h"
#include "platform/render/renderer.h"

namespace pb {

PB_CLASS(Flight) { return b.PB_FIELDS(velocity, gravity, spin, floorY, lifetime); }

namespace {
constexpr float kMargin = 0.5f;  // world units past the edge before it counts as gone
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void Flight::onEnable() {
  age_ = 0;
  bounces_ = 0;
  landed_ = false;
  left_ = false;
  if (auto* r = object().getComponent<SpriteRenderer>()) r->color.a = 1;
}

void Flight::land(Vec3& p) {
  p.y = floorY;
  // Only the first hit can bounce, and only when falling faster than 0.5: with bounce 0.35, a fall
  // at 4 rises at 1.4.
  if (bounces_++ == 0 && velocity.y < -0.5f) {
    velocity.y = -velocity.y * bounce;
    velocity.x *= 0.5f;
    spin *= -0.5f;
    return;
  }
  velocity = {};
  spin = 0;
  landed_ = true;
}

bool Flight::onScreen(Vec3 p) const {
  Engine& e = const_cast<Flight*>(this)->engine();
  const OrthoCamera& cam = renderer(e).camera;
  Vec2 screen = device(e).screenSize();
  float halfWidth = screen.y > 0 ? cam.halfHeight * screen.x / screen.y : cam.halfHeight;
  return std::abs(p.x - cam.position.x) < halfWidth + kMargin && std::abs(p.y - cam.position.y) < cam.halfHeight + kMargin;
}

bool Flight::trailsDone() {
  bool done = true;
  Object& o = object();
  for (int i = 0; i < o.childCount(); ++i)
    if (auto* ps = o.child(i)->getComponent<ParticleSystem>()) {
      ps->stop();
      done = done && !ps->isPlaying();
    }
  return done;
}

void Flight::update() {
  const float dt = engine().deltaTime();
  age_ += dt;
  Object& o = object();
  Vec3 p = o.position();
  if (!landed_) {
    velocity = velocity + gravity * dt;
    p = p + velocity * dt;
    if (p.y < floorY) land(p);
    o.setPosition(p);
    Vec3 euler = o.localEulerAngles();
    euler.z = faceMotion ? std::atan2(velocity.y, velocity.x) * kRadToDeg : euler.z + spin * dt;
    o.setLocalEulerAngles(euler);
  }
  // The clamp holds alpha at 1 until the fade begins: with lifetime 2 and fadeSeconds 0.4, age 1.8
  // gives 0.5.
  if (auto* r = o.getComponent<SpriteRenderer>(); r && fadeSeconds > 0)
    r->color.a = std::clamp((lifetime - age_) / fadeSeconds, 0.0f, 1.0f);
  // Latched, so an object that gravity brings back into view still ends once its trails are done.
  left_ = left_ || !onScreen(p);
  if (age_ >= lifetime || (left_ && trailsDone())) despawn(o);
}

}  // namespace pb
