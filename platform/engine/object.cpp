/*
 * Implements the object tree: transforms composed through the parent chain, moves between parents
 * and scenes, component lookup and messages, and destruction in two stages. Parents own their
 * children and scenes own their roots, so a move transfers a unique_ptr. Changes to the active
 * state reach the engine only when the scene is live; until then just the flags are recorded.
 * destroy() marks things dead and leaves them in place, and releaseDead() later frees them.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"

namespace pb {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 rotateZ(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis with zero scale gives 0 instead of an infinity or NaN.
Vec3 divSafe(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Object::Object(Engine& engine, Scene* scene, std::string name) : engine_(engine), scene_(scene), name_(std::move(name)) {}

Object::~Object() = default;

std::string Object::path() const {
  std::string p = name_;
  for (Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return alive();
}

void Object::setActive(bool on) {
  if (activeSelf_ == on || !alive()) return;
  // Under an inactive parent the flag changes nothing in the hierarchy, so the engine is not told.
  // The flag is stored before the engine call, so callbacks already see the new state.
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  if (!parentActive || !scene_ || !scene_->live()) return;
  if (on) engine_.activate(*this);
  else engine_.deactivate(*this);
}

// Scale first, then rotation, then translation, then the same in each ancestor. With scale 2, z
// rotation 90 and position (5,0,0), the point (1,0,0) becomes (2,0,0), (0,2,0) and finally
// (5,2,0).
Vec3 Object::localToWorld(Vec3 p) const {
  Vec3 r = rotateZ(mul(p, localScale_), localEuler_.z) + localPosition_;
  return parent_ ? parent_->localToWorld(r) : r;
}

// Undoes localToWorld in reverse order, starting from the outermost ancestor. A point on an axis
// scaled to zero cannot be recovered and comes back as 0.
Vec3 Object::worldToLocal(Vec3 p) const {
  Vec3 inParent = parent_ ? parent_->worldToLocal(p) : p;
  return divSafe(rotateZ(inParent - localPosition_, -localEuler_.z), localScale_);
}

Vec3 Object::position() const { return parent_ ? parent_->localToWorld(localPosition_) : localPosition_; }

// Angles are summed without wrapping: 300 under a parent at 100 reads 400.
Vec3 Object::eulerAngles() const { return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_; }

Vec3 Object::lossyScale() const { return parent_ ? mul(parent_->lossyScale(), localScale_) : localScale_; }

void Object::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->worldToLocal(world) : world; }

void Object::setEulerAngles(Vec3 world) { localEuler_ = parent_ ? world - parent_->eulerAngles() : world; }

Object* Object::child(int i) const {
  if (i < 0 || i >= childCount()) {
    engine_.logError("child index " + std::to_string(i) + " outside the " + std::to_string(childCount()) +
                     " children of " + path());
    return nullptr;
  }
  return children_[i].get();
}

// Destroyed siblings still count until they are freed. An object that is not found also reports 0.
int Object::siblingIndex() const {
  if (!parent_) {
    if (!scene_) return 0;
    for (int i = 0; i < scene_->rootCount(); ++i)
      if (scene_->root(i) == this) return i;
    return 0;
  }
  for (int i = 0; i < parent_->childCount(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

Object& Object::createChild(std::string name) {
  auto obj = std::make_unique<Object>(engine_, scene_, std::move(name));
  obj->parent_ = this;
  Object& ref = *obj;
  children_.push_back(std::move(obj));
  return ref;
}

Object* Object::findChild(std::string_view n) const {
  for (auto& c : children_)
    if (c->alive() && c->name_ == n) return c.get();
  return nullptr;
}

// The whole subtree must point at the same scene, because each object consults its own scene_ for
// liveness.
void Object::setScene(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->setScene(s);
}

// Passing nullptr for an object that is already a root is not a no-op: it moves to the end of the
// scene's roots.
void Object::setParent(Object* newParent, bool keepWorld) {
  if (newParent == parent_ && newParent) return;
  for (Object* o = newParent; o; o = o->parent_)
    if (o == this) return;  // would make a cycle
  // World values and the active state must be read before the move, while the old parent chain is
  // still in place.
  Vec3 wp = position(), we = eulerAngles(), ws = lossyScale();
  bool wasActive = activeInHierarchy();

  std::unique_ptr<Object> self;
  auto take = [&](std::vector<std::unique_ptr<Object>>& v) {
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
    if (it != v.end()) {
      // Ownership is taken out before the erase; erasing the slot while it still held the pointer
      // would delete this object.
      self = std::move(*it);
      v.erase(it);
    }
  };
  if (parent_) take(parent_->children_);
  else if (scene_) take(scene_->roots_);
  if (!self) return;

  parent_ = newParent;
  if (newParent) {
    if (newParent->scene_ != scene_) setScene(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    setPosition(wp);
    setEulerAngles(we);
    // A world scale of 6 under a parent scaled 3 becomes a local 2.
    localScale_ = parent_ ? divSafe(ws, parent_->lossyScale()) : ws;
  }
  if (!scene_ || !scene_->live()) return;
  bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive) engine_.activate(*this);
  if (!nowActive && wasActive) engine_.deactivate(*this);
}

// In an inactive object or a scene that is not live the component is only stored, with awoken_
// left as it was.
Component& Object::addComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_ && scene_->live() && activeInHierarchy()) {
    ref.awoken_ = true;
    ref.awake();
    // awake() may have destroyed or disabled the component or deactivated the object, so
    // everything is checked again before enabling.
    if (ref.alive() && ref.enabled_ && activeInHierarchy()) ref.enableNow();
  }
  return ref;
}

Component* Object::getComponent(const ClassInfo& type) const {
  for (auto& c : components_)
    if (c->alive() && c->classInfo().isA(type)) return c.get();
  return nullptr;
}

// Depth first, with the object's own components before its children's; an inactive subtree is
// skipped whole.
Component* Object::getComponentInChildren(const ClassInfo& type) const {
  if (!activeInHierarchy()) return nullptr;
  if (Component* c = getComponent(type)) return c;
  for (auto& ch : children_)
    if (Component* c = ch->getComponentInChildren(type)) return c;
  return nullptr;
}

Component* Object::component(int i) const {
  return i >= 0 && i < componentCount() ? components_[i].get() : nullptr;
}

int Object::sendMessage(std::string_view op, const Arg& arg) {
  int n = 0;
  // Indexed, with the size read on each pass, because a handler may add components; a handler that
  // destroys this object ends the loop.
  for (size_t i = 0; i < components_.size() && alive(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    if (const OpInfo* o = c->classInfo().findOp(op)) {
      o->call(*c, arg);
      ++n;
    }
  }
  return n;
}

void Object::destroy() {
  if (!alive() || destroying_) return;
  destroying_ = true;
  bool wasActive = activeInHierarchy() && scene_ && scene_->live();
  // Deactivation comes first, while the components are still alive.
  if (wasActive) engine_.deactivate(*this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    engine_.stopAllRoutines(*c, true);
    // A component that never woke gets no onDestroy().
    if (c->awoken_ && c->alive()) c->onDestroy();
    c->markDead();
  }
  // Children go after this object's own components, and nothing is erased here, so loops further
  // up the call stack keep their indices.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->destroy();
  markDead();
  engine_.noteDestroyed();
}

void Object::dontDestroyOnLoad() {
  if (!alive()) return;
  Scene& keep = engine_.persistentScene();
  // Only roots can move to the surviving scene, so a child is first detached with its world
  // transform kept.
  if (parent_) setParent(nullptr, true);
  if (scene_ == &keep) return;
  if (!scene_->live()) {
    // Still being built: moving it now would wake its components before the
    // builder is done with them, so the move waits for the scene to go live.
    keepOnLoad_ = true;
    return;
  }
  auto& roots = scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
  if (it == roots.end()) return;
  std::unique_ptr<Object> self = std::move(*it);
  roots.erase(it);
  // The move goes straight between root lists, without activate or deactivate calls, so running
  // components are not interrupted.
  setScene(&keep);
  keep.roots_.push_back(std::move(self));
}

// Erasing a dead child frees its whole subtree through ownership, so only the survivors are
// searched further.
void Object::releaseDead() {
  std::erase_if(children_, [](auto& c) { return !c->alive(); });
  std::erase_if(components_, [](auto& c) { return !c->alive(); });
  for (auto& c : children_) c->releaseDead();
}

}  // namespace pb
