/*
 * Runs tweens from a pool of records with a free list. start fills a slot and returns a handle
 * with the slot and its generation; tick advances the live records, releases finished ones and
 * calls their completions, then advances the configured animations. Each release raises the
 * generation, so old handles stop matching. Completions can start or stop tweens in the middle of
 * a tick, so the loops use indexes and copy what they need before calling.
 */
#include "platform/tween/tween.h"

namespace pb {

namespace {
constexpr size_t kReserved = 256;
}

Tween::Tween(Tweens& owner, uint32_t slot, uint32_t generation)
    : owner_(&owner), slot_(slot), generation_(generation) {}

void Tween::stop() {
  if (Tweens* t = owner_.get()) t->stop(slot_, generation_);
}

bool Tween::running() const {
  Tweens* t = owner_.get();
  return t && t->running(slot_, generation_);
}

Tweens::Tweens(Engine& e) : engine_(e) {
  records_.reserve(kReserved);
  free_.reserve(kReserved);
  animations_.reserve(64);
  op_.reserve(64);
  e.addSystem(Phase::Late, this);
}

// Pairs with addSystem in the constructor, so the engine doesn't keep a destroyed runner.
Tweens::~Tweens() { engine_.removeSystem(this); }

Tween Tweens::moveTo(Object& obj, TweenValue target, const TweenParams& p) {
  return start(obj, TweenKind::move, target, false, p);
}
Tween Tweens::moveFrom(Object& obj, TweenValue start_, const TweenParams& p) {
  return start(obj, TweenKind::move, start_, true, p);
}
Tween Tweens::rotateTo(Object& obj, TweenValue degrees, const TweenParams& p) {
  return start(obj, TweenKind::rotate, degrees, false, p);
}
Tween Tweens::rotateTo(Object& obj, float zDegrees, const TweenParams& p) {
  return start(obj, TweenKind::rotate, TweenValue::onlyZ(zDegrees), false, p);
}
Tween Tweens::rotateFrom(Object& obj, TweenValue degrees, const TweenParams& p) {
  return start(obj, TweenKind::rotate, degrees, true, p);
}
Tween Tweens::rotateFrom(Object& obj, float zDegrees, const TweenParams& p) {
  return start(obj, TweenKind::rotate, TweenValue::onlyZ(zDegrees), true, p);
}
Tween Tweens::scaleTo(Object& obj, TweenValue target, const TweenParams& p) {
  return start(obj, TweenKind::scale, target, false, p);
}
Tween Tweens::scaleFrom(Object& obj, TweenValue start_, const TweenParams& p) {
  return start(obj, TweenKind::scale, start_, true, p);
}

Tween Tweens::start(Object& obj, TweenKind kind, TweenValue value, bool fromStart, const TweenParams& p) {
  if (!obj.alive()) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    // Keeps room in free_ for every record, so the push in release doesn't allocate.
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
  }
  Record& r = records_[slot];
  r.object = Ref<Object>(&obj);
  r.track = TweenTrack::make(obj, kind, value, fromStart, p.time, p.speed, p.delay, static_cast<int>(p.ease),
                             static_cast<int>(p.loop), p.local);
  r.onComplete.op = p.onComplete.op;  // keeps the record's string storage
  r.onComplete.target = p.onComplete.target;
  r.elapsed = 0;
  r.bornFrame = engine_.frame();
  r.live = true;
  ++live_;
  if (!r.onComplete.op.empty() && !r.onComplete.target)
    engine_.logError("tween on " + obj.path() + ": completion " + r.onComplete.op + " has no object to call");
  if (fromStart) r.track.capture(obj);
  return Tween(*this, slot, r.generation);
}

void Tweens::release(size_t slot) {
  Record& r = records_[slot];
  r.live = false;
  // A handle on slot 3, generation 0, no longer matches once this makes it 1, even when a new
  // tween takes the slot. The slot must be live on entry, or it would land in free_ twice.
  ++r.generation;
  r.object.reset();
  r.onComplete.target.reset();
  free_.push_back(static_cast<uint32_t>(slot));
  --live_;
}

bool Tweens::running(uint32_t slot, uint32_t generation) const {
  if (slot >= records_.size()) return false;
  const Record& r = records_[slot];
  // A tween on a destroyed object stops counting as running at once, though its record stays live,
  // and in count(), until tick releases it.
  return r.live && r.generation == generation && r.object.alive();
}

void Tweens::stop(uint32_t slot, uint32_t generation) {
  if (slot < records_.size() && records_[slot].live && records_[slot].generation == generation) release(slot);
}

void Tweens::stopAll(const Object& obj) {
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i].live && records_[i].object.is(&obj)) release(i);
}

void Tweens::complete(const TweenCompletion& c, int times) {
  op_ = c.op;
  callCompletion(c.target, times);
}

void Tweens::callCompletion(Ref<Object> target, int times) {
  if (op_.empty()) return;
  for (int i = 0; i < times; ++i) {
    // Looked up again for each call, since the previous one may have destroyed the object.
    Object* o = target.get();
    if (!o) return;
    o->sendMessage(op_);
  }
}

void Tweens::tick(Engine& e) {
  const float dt = e.deltaTime();
  const int64_t frame = e.frame();
  // By index: completions may start tweens, which can grow the pool.
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    // The frame test also skips tweens started by a completion during this very loop.
    if (!r.live || r.bornFrame == frame) continue;
    Object* obj = r.object.get();
    if (!obj) {
      release(i);
      continue;
    }
    if (!obj->activeInHierarchy()) continue;
    r.elapsed += dt;
    // The time passed is negative while the delay runs: 0.4 elapsed with a delay of 0.5 gives
    // -0.1. The result is a count, as one long frame can end several passes of a loop.
    int ended = r.track.advance(*obj, r.elapsed - r.track.delay);
    if (ended == 0) continue;
    // Copy, release, then call, in this order: release clears the record's target, and the
    // completion may reuse the slot or grow the pool, which leaves r dangling.
    op_ = r.onComplete.op;
    Ref<Object> target = r.onComplete.target;
    if (r.track.loop == Loop::none) release(i);
    callCompletion(target, ended);
  }
  for (size_t i = 0; i < animations_.size(); ++i) {
    TweenAnimation* a = animations_[i].get();
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  }
  // Dead entries are removed after the loop, so no index shifts while it runs.
  std::erase_if(animations_, [](const Ref<TweenAnimation>& a) { return !a.alive(); });
}

// Duplicates aren't checked: an animation added twice would advance twice a frame.
void Tweens::add(TweenAnimation& animation) { animations_.push_back(Ref<TweenAnimation>(&animation)); }

namespace {
void eachAnimation(Engine& e, void (TweenAnimation::*fn)()) {
  e.forEachObject([fn](Object& o) {
    for (int i = 0; i < o.componentCount(); ++i) {
      Component* c = o.component(i);
      // The isA test is what makes the cast valid, and it lets derived classes through too.
      if (c->alive() && c->classInfo().isA(TweenAnimation::info())) (static_cast<TweenAnimation*>(c)->*fn)();
    }
    return true;
  });
}
}  // namespace

void Tweens::playAllForward() { eachAnimation(engine_, &TweenAnimation::playForward); }
void Tweens::playAllBackward() { eachAnimation(engine_, &TweenAnimation::playBackward); }

}  // namespace pb
