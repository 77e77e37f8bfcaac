/*
 * Turns touches, the "Fire1" button and shakes into shots. Pointer events set isClick and, in
 * single mode, fire at once; the per-frame update handles shakes and automatic fire. Each way ends
 * in Fire, which has the published SciFiGun count the shot and then launches copies of templates
 * at the locators. The gun's bulletNum picks the record that is launched, while this component's
 * own bombType picks the rapid-fire timing. A missing part skips its own step, and faults_ keeps
 * each kind of report to one line.
 */
#include "scifi/ec_projectile_actor.h"

#include <algorithm>
#include <cmath>

#include "platform/device/device.h"
#include "platform/fx/pooled.h"
#include "platform/fx/rigid_body.h"
#include "platform/input/input.h"
#include "platform/render/scene_art.h"
#include "platform/ui/full_screen_cover.h"
#include "scifi/sci_fi_gun.h"

namespace pb {

PB_CLASS(ECprojectileActor) {
  return b.PB_OPS(Fire, OnPointerDown, OnPointerUp, Switch, RandomizeRotation, Major_RandomizeRotation, wait)
      .PB_FIELDS(spawnLocator, spawnLocatorMuzzleFlare, shellLocator, recoilAnimator, gun, shotgunLocator)
      .field("bombList",
             [](const Component& c) {
               Value::Array names;
               for (const auto& r : static_cast<const ECprojectileActor&>(c).bombList) names.push_back(r.name);
               return Value(std::move(names));
             })
      .PB_FIELDS(FauxName, UiText, UImaster, CameraShake, rapidFireDelay, firingTimer, firing, bombType,
                 swarmMissileLauncher, Torque, Tor_min, Tor_max, MinorRotate, MajorRotate, seq, isClick,
                 accelerationDir);
}

namespace {

// Bits of faults_: a new kind needs the next free power of two, or it would silence another kind.
enum Fault : unsigned {
  kNoGun = 1,
  kNoRecord = 2,
  kNoRapidRecord = 4,
  kTooManyPellets = 8,
  kNoAnimator = 16,
  kNoBody = 32,
  kNoLocator = 64,
};

constexpr float kPi = 3.14159265358979f;

// A rotation of 0 degrees gives (1, 0, 0) and one of 90 degrees gives (0, 1, 0), up to rounding.
// The result has length 1, so push alone sets the strength of the force.
Vec3 forwardOf(const Object& o) {
  const float a = o.eulerAngles().z * kPi / 180;
  return {std::cos(a), std::sin(a), 0};
}

Vec3 upOf(const Object&) { return {0, 0, 1}; }

bool inRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

}  // namespace

// The bits are not cleared again, so a second fault of the same kind stays silent even when its
// text would differ. Fire and update share kNoGun, which makes a missing gun one line in all.
void ECprojectileActor::fault(unsigned bit, const std::string& line) {
  if (faults_ & bit) return;
  faults_ |= bit;
  engine().logError("ECprojectileActor on " + object().path() + ": " + line);
}

// Only the record chosen at this moment is prepared. A shot needs one projectile plus one per
// pellet, so with prewarmCopies 8 and 5 usable pellets this asks for 48 projectiles and 8 flares.
void ECprojectileActor::start() {
  SciFiGun* g = SciFiGun::instance.get();
  Scene* scene = object().scene();
  if (!g || !scene || !inRange(g->bulletNum, bombList.size())) return;
  const projectile& r = bombList[g->bulletNum];
  const int pellets = r.shotgunBehavior ? std::clamp<int>(r.shotgunPellets, 0, int(shotgunLocator.size())) : 0;
  if (const Object* t = r.bombPrefab.get()) prewarm(*t, *scene, prewarmCopies * (1 + pellets));
  if (const Object* t = r.muzzleflare.get()) prewarm(*t, *scene, prewarmCopies);
}

void ECprojectileActor::update() {
  SciFiGun* g = SciFiGun::instance.get();
  if (!g) {
    fault(kNoGun, "no sci-fi gun is published; nothing fires");
    return;
  }
  Input& in = input(engine());
  const bool covered = screenCovered(engine());  // a full-screen ad takes touches and shakes
  if (g->Shake && !covered) {
    accelerationDir = in.acceleration();
    // Both sides are squared, so a shake counts from a length of about 2.24. The test runs every
    // frame, and each frame at or over the threshold fires.
    if (accelerationDir.sqrMagnitude() >= kShakeThreshold) {
      firing = true;
      Fire();
    }
  }
  if (!isClick) return;
  engine().log("here");
  if (!g->Auto) return;
  if (in.buttonDown("Fire1") && !covered) {
    firing = true;
    Fire();
  }
  if (in.buttonUp("Fire1")) {
    firing = false;
    firingTimer = 0;
  }
  // The timer is compared before this frame's time is added. With a cooldown of 0.1, no extra
  // delay and frames of 0.04 s, a press that finds the timer at 0 is followed by a shot every
  // third frame, 0.12 s apart. The surplus is dropped, and a long frame still gives one rapid
  // shot.
  if (inRange(bombType, bombList.size())) {
    const projectile& r = bombList[bombType];
    if (r.rapidFire && firing && firingTimer > r.rapidFireCooldown + rapidFireDelay) {
      Fire();
      firingTimer = 0;
    }
  } else {
    fault(kNoRapidRecord, "bombType " + std::to_string(bombType) + " names no record; no rapid fire");
  }
  if (firing) firingTimer += engine().deltaTime();
}

// Only single mode fires here. Automatic fire waits for update, which needs isClick, so the flag
// is set in every mode and even without a gun.
void ECprojectileActor::OnPointerDown() {
  SciFiGun* g = SciFiGun::instance.get();
  if (g && g->Single) {
    firing = true;
    Fire();
  }
  isClick = true;
}

void ECprojectileActor::OnPointerUp() {
  SciFiGun* g = SciFiGun::instance.get();
  if (g && (g->Single || g->Auto)) {
    firing = false;
    firingTimer = 0;
  }
  isClick = false;
}

void ECprojectileActor::Switch(int32_t) {}

// A missing locator is reported, but a missing template gives nullptr without a line. Callers must
// expect nullptr.
Object* ECprojectileActor::launch(const Ref<Object>& templ, const Ref<Object>& at) {
  const Object* t = templ.get();
  const Object* where = at.get();
  Scene* scene = object().scene();
  if (!where) {
    fault(kNoLocator, "a locator is missing; its copy is not made");
    return nullptr;
  }
  if (!t || !scene) return nullptr;
  return spawn(*t, *scene, where->position(), where->eulerAngles());
}

void ECprojectileActor::push(Object* copy, const Ref<Object>& along, const projectile& r) {
  if (!copy) return;
  auto* body = copy->getComponent<RigidBody>();
  if (!body) {
    fault(kNoBody, "the projectile " + copy->name() + " has no rigid body; it is not pushed");
    return;
  }
  // A copy exists only if launch found its locator, so `along` must be the same locator that was
  // passed to launch. The force is drawn anew on each call, which gives every pellet its own
  // speed.
  body->addForce(forwardOf(*along) * engine().random().range(r.min, r.max));
}

void ECprojectileActor::Fire() {
  SciFiGun* g = SciFiGun::instance.get();
  if (!g) {
    fault(kNoGun, "no sci-fi gun is published; nothing fires");
    return;
  }
  // The gun counts first, and on the last shell it also switches itself to single mode, so the
  // next update no longer fires automatically. A bulletNum without a record still gets the
  // animation and the torch pulse, but no flare or projectile.
  g->OnFire();
  const projectile* r = inRange(g->bulletNum, bombList.size()) ? &bombList[g->bulletNum] : nullptr;
  if (!r) fault(kNoRecord, "bulletNum " + std::to_string(g->bulletNum) + " names no record; no projectile");

  if (r) launch(r->muzzleflare, spawnLocatorMuzzleFlare);
  Animator* anim = gun ? gun->getComponent<Animator>() : nullptr;
  if (anim) anim->play("gun");
  else fault(kNoAnimator, "the gun has no animator; no shot animation");
  device(engine()).torch(true);
  wait();
  if (!r) return;

  Object* main = launch(r->bombPrefab, spawnLocator);
  push(main, spawnLocator, *r);
  if (r->shotgunBehavior) {
    // Pellets come on top of the main projectile: 8 configured pellets with 5 locators make 5
    // pellets and 6 copies in all. A negative number counts as 0.
    int pellets = std::max(0, r->shotgunPellets);
    if (pellets > static_cast<int>(shotgunLocator.size())) {
      fault(kTooManyPellets, std::to_string(pellets) + " pellets but " + std::to_string(shotgunLocator.size()) +
                                 " locators; one pellet per locator");
      pellets = static_cast<int>(shotgunLocator.size());
    }
    for (int i = 0; i < pellets; ++i) push(launch(r->bombPrefab, shotgunLocator[i]), shotgunLocator[i], *r);
  }
  if (Torque && main)
    if (auto* body = main->getComponent<RigidBody>())
      body->addTorque(upOf(*spawnLocator) * engine().random().range(Tor_min, Tor_max));
}

void ECprojectileActor::wait() { startRoutine("wait", torchPulse()); }

Routine ECprojectileActor::torchPulse() {
  // The qualifier is needed: inside the class a plain `wait` names the member that starts this
  // routine.
  co_await pb::wait(kTorchPulse);
  device(engine()).torch(false);
}

// Each set of six steps adds up to zero, so six calls in a row with one set, starting at seq 0,
// bring the angles back. Both sets advance the same seq, so mixing them breaks that sum. A seq
// outside 0 to 5 turns nothing and stays as it is.
void ECprojectileActor::rotateBy(const Vec3 (&steps)[6]) {
  if (seq < 0 || seq > 5) return;
  object().setLocalEulerAngles(object().localEulerAngles() + steps[seq]);
  seq = seq == 5 ? 0 : seq + 1;
}

void ECprojectileActor::RandomizeRotation() {
  static constexpr Vec3 kSteps[6] = {{0, 1, 0}, {1, 1, 0}, {1, -3, 0}, {-2, 1, 0}, {1, 1, 1}, {-1, -1, -1}};
  rotateBy(kSteps);
}

void ECprojectileActor::Major_RandomizeRotation() {
  static constexpr Vec3 kSteps[6] = {{0, 25, 0}, {0, -50, 0}, {0, 25, 0}, {25, 0, 0}, {-50, 0, 0}, {25, 0, 0}};
  rotateBy(kSteps);
}

void ECprojectileActor::art(SceneArt& a) const {
  for (const projectile& r : bombList) {
    a.tree(r.bombPrefab.get());
    a.tree(r.muzzleflare.get());
    a.tree(r.shellPrefab.get());
  }
}

}  // namespace pb
