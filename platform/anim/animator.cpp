/*
 * Steps state machines of timed clips, firing events and moving objects as the playheads advance.
 * One system per engine calls advance() on each enabled animator in the Late phase; advance()
 * turns game time into clip time, run() consumes it pass by pass through fireUpTo() and the
 * exit-time transitions, then the other transitions are tried and applyPose() writes the result to
 * the object. Event handlers can re-enter the animator at nearly any point, so the stepping code
 * checks after each message whether it still owns the step. States, parameters and transitions
 * refer to each other by index, which holds because these lists only grow.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/json.h"
#include "platform/engine/stable_sort.h"

namespace pb {

namespace {

// Event times and clip ends are floats; the playhead sums game-time steps in
// double. A little slack keeps an event at 0.1 s from slipping a frame.
constexpr double kSlack = 1e-5;
// A bound on passes per frame, against a cycle of zero-length states.
constexpr int kMaxPassesPerStep = 256;

// Steps every enabled animator in the Late phase, in the order they were
// enabled. Animators enabled during the step wait for the next frame.
class AnimatorSystem : public Extension, public System {
 public:
  explicit AnimatorSystem(Engine& e) : engine_(e) {
    list_.reserve(64);
    engine_.addSystem(Phase::Late, this);
  }
  ~AnimatorSystem() override { engine_.removeSystem(this); }

  void add(Animator* a) { list_.push_back(a); }
  // Erasing during a step would shift later entries down and make the loop skip one, so the slot
  // is only emptied then. An animator that isn't listed is ignored.
  void remove(Animator* a) {
    auto it = std::find(list_.begin(), list_.end(), a);
    if (it == list_.end()) return;
    if (ticking_) *it = nullptr;  // compacted after the step
    else list_.erase(it);
  }
  void tick(Engine& e) override {
    ticking_ = true;
    const double now = e.time();
    // The count is fixed up front and entries are reached by index, because an event handler may
    // enable an animator and the push_back may reallocate the list.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i)
      if (Animator* a = list_[i]) a->advance(now);
    ticking_ = false;
    std::erase(list_, nullptr);
  }

 private:
  Engine& engine_;
  std::vector<Animator*> list_;
  bool ticking_ = false;
};

// stateName() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

PB_CLASS(Animator) {
  return b.PB_FIELDS(speed)
      .field("state", [](const Component& c) { return Value(static_cast<const Animator&>(c).stateName()); })
      .field("stateTime", [](const Component& c) { return Value(static_cast<const Animator&>(c).stateTime()); });
}

// ---- definition -------------------------------------------------------------

void Animator::addParameter(std::string name, bool defaultValue) {
  if (paramIndex(name) >= 0) {
    engine().logError("animator on " + object().path() + ": parameter \"" + name + "\" defined twice");
    return;
  }
  params_.push_back({std::move(name), defaultValue, defaultValue});
}

void Animator::addState(std::string name, AnimClip clip) {
  if (stateIndex(name) >= 0) {
    engine().logError("animator on " + object().path() + ": state \"" + name + "\" defined twice");
    return;
  }
  State s{std::move(name), std::max(0.0, static_cast<double>(clip.length)), clip.loop, {}, std::move(clip.poses)};
  for (auto& p : s.poses) p.time = std::clamp(p.time, 0.0f, static_cast<float>(s.length));
  // A stable sort keeps poses with equal times in the order they were given; the events below rely
  // on the same to fire in the order listed.
  stableSortShort(s.poses.begin(), s.poses.end(), [](const AnimPose& a, const AnimPose& b) { return a.time < b.time; });
  s.events.reserve(clip.events.size());
  for (auto& e : clip.events)
    s.events.push_back({std::clamp(static_cast<double>(e.time), 0.0, s.length), std::move(e.op), e.arg});
  stableSortShort(s.events.begin(), s.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  states_.push_back(std::move(s));
  // Only the first state added is entered here, so an animator has a current state as soon as it
  // has any.
  if (state_ < 0) enter(0);
}

void Animator::addTransition(std::string_view from, std::string_view to, std::vector<AnimCondition> when,
                             bool hasExitTime) {
  Transition t{stateIndex(from), stateIndex(to), {}, hasExitTime};
  std::string bad;
  if (t.from < 0) bad = "state \"" + std::string(from) + "\"";
  else if (t.to < 0) bad = "state \"" + std::string(to) + "\"";
  for (const auto& c : when) {
    int p = paramIndex(c.param);
    // Only the first problem found is reported. The -1 index pushed below never reaches
    // findTransition(), since the whole transition is then dropped.
    if (p < 0 && bad.empty()) bad = "parameter \"" + c.param + "\"";
    t.when.push_back({p, c.value});
  }
  if (!bad.empty()) {
    engine().logError("animator on " + object().path() + ": transition " + std::string(from) + " -> " +
                      std::string(to) + " names an unknown " + bad + "; not added");
    return;
  }
  transitions_.push_back(std::move(t));
}

int Animator::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::paramIndex(std::string_view name) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  return -1;
}

// ---- control ----------------------------------------------------------------

void Animator::setBool(std::string_view name, bool value) {
  int p = paramIndex(name);
  if (p < 0) {
    engine().logError("animator on " + object().path() + ": no parameter \"" + std::string(name) + "\"");
    return;
  }
  params_[p].value = value;
}

bool Animator::getBool(std::string_view name) const {
  int p = paramIndex(name);
  if (p < 0) {
    engine().logError("animator on " + object().path() + ": no parameter \"" + std::string(name) + "\"");
    return false;
  }
  return params_[p].value;
}

void Animator::play(std::string_view state) {
  int s = stateIndex(state);
  if (s < 0) {
    engine().logError("animator on " + object().path() + ": no state \"" + std::string(state) + "\"");
    return;
  }
  enter(s);
  // Time before the call must not count towards the new state. With a last step at 10.00 and
  // play() at 10.02, a Late step at 10.02 sees 0 elapsed and fires just the events at the start.
  lastTime_ = engine().time();
}

void Animator::describe(JsonWriter& w) const {
  w.key("state").value(stateName());
  w.key("stateTime").value(time_);
}

const std::string& Animator::stateName() const { return state_ >= 0 ? states_[state_].name : kNoState; }

void Animator::enter(int state) {
  state_ = state;
  time_ = 0;
  nextEvent_ = 0;
  // Re-entering the current state leaves state_ unchanged, so this counter is how fireUpTo()
  // notices that a handler restarted it.
  ++generation_;
}

void Animator::reset() {
  for (auto& p : params_) p.value = p.defaultValue;
  if (!states_.empty()) enter(0);
}

void Animator::onEnable() {
  lastTime_ = engine().time();
  // Taken afresh on each enable, so an object moved while its animator was disabled gets a new
  // rest pose. Resetting lastTime_ likewise keeps the disabled time out of the next step.
  restPosition_ = object().localPosition();
  restRotation_ = object().localEulerAngles();
  posed_ = false;
  engine().ext<AnimatorSystem>().add(this);
}

void Animator::onDisable() {
  engine().ext<AnimatorSystem>().remove(this);
  reset();
  // Has to happen before the next onEnable(), which would otherwise record the posed position as
  // rest and let offsets pile up.
  restorePose();
}

void Animator::restorePose() {
  // An animator that has applied no pose leaves the transform alone, so other code can move the
  // object freely.
  if (!posed_) return;
  posed_ = false;
  object().setLocalPosition(restPosition_);
  object().setLocalEulerAngles(restRotation_);
}

void Animator::applyPose() {
  if (state_ < 0 || states_[state_].poses.empty()) {
    restorePose();
    return;
  }
  const std::vector<AnimPose>& poses = states_[state_].poses;
  const float t = static_cast<float>(time_);
  // Finds the first pose at or after t; the one before it, if there is one, is where the blend
  // starts.
  size_t next = 0;
  while (next < poses.size() && poses[next].time < t) ++next;
  AnimPose p;
  if (next == 0) {
    p = poses.front();
  } else if (next == poses.size()) {
    p = poses.back();
  } else {
    const AnimPose& a = poses[next - 1];
    const AnimPose& b = poses[next];
    float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    // For poses at 0 and 0.4 with x offsets 0 and 10, t = 0.1 gives u = 0.25, eased to 0.15625, so
    // x is 1.5625.
    u = u * u * (3 - 2 * u);  // eases out of one pose and into the next
    p.offset = {a.offset.x + (b.offset.x - a.offset.x) * u, a.offset.y + (b.offset.y - a.offset.y) * u};
    p.angle = a.angle + (b.angle - a.angle) * u;
  }
  posed_ = true;
  object().setLocalPosition({restPosition_.x + p.offset.x, restPosition_.y + p.offset.y, restPosition_.z});
  object().setLocalEulerAngles({restRotation_.x, restRotation_.y, restRotation_.z + p.angle});
}

// ---- stepping ---------------------------------------------------------------

int Animator::findTransition(bool exitTime) const {
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const Transition& t = transitions_[i];
    if (t.from != state_ || t.hasExitTime != exitTime) continue;
    // An empty condition list holds at once, so an unconditional transition hides those added
    // after it with the same source and exit-time flag.
    bool holds = true;
    for (const auto& c : t.when) holds = holds && params_[c.param].value == c.value;
    if (holds) return static_cast<int>(i);
  }
  return -1;
}

bool Animator::fireUpTo(double t) {
  const unsigned generation = generation_;
  const int state = state_;
  while (nextEvent_ < states_[state].events.size() && states_[state].events[nextEvent_].time <= t + kSlack) {
    // The cursor moves on before the message is sent, because a handler's play() sets it back to 0
    // and that value must stand.
    const size_t i = nextEvent_++;
    int receivers = object().sendMessage(states_[state].events[i].op, states_[state].events[i].arg);
    // alive() comes first, since the handler may have destroyed the animator and the other checks
    // would be meaningless then.
    if (!alive() || generation != generation_ || !isActiveAndEnabled()) return false;
    Event& ev = states_[state].events[i];  // handlers may have added states
    if (receivers == 0 && !ev.reported) {
      ev.reported = true;
      engine().logError("animation event \"" + ev.op + "\" of state " + states_[state].name + " on " + object().path() +
                        " has no receiver");
    }
  }
  return true;
}

bool Animator::run(double elapsed) {
  for (int passes = 0; state_ >= 0;) {
    const double target = time_ + elapsed;
    const double length = states_[state_].length;
    // The slack lets a target of 0.299999 finish a clip of 0.3 in this frame. Events are then
    // fired up to the full length, so none at the end is left out.
    const bool ends = target + kSlack >= length;
    if (!fireUpTo(ends ? length : target)) return false;
    if (!ends) {
      time_ = target;
      return true;
    }
    // The pass is over: leave, loop, or hold at the end.
    time_ = length;
    // Time past the end carries over: at 0.28 of a 0.3 clip, a step of 0.05 reaches 0.33 and
    // leaves 0.03 for the next pass.
    elapsed = std::max(0.0, target - length);
    if (int t = findTransition(true); t >= 0) {
      enter(transitions_[t].to);
    } else if (states_[state_].loop && length > 0) {
      time_ = 0;
      nextEvent_ = 0;
    } else {
      // Holding keeps time_ at the length and the cursor past the last event, so the next step
      // ends the pass again, fires nothing twice and retries the exit-time transitions.
      return true;
    }
    // States of length 0 use up no time, so a cycle of them would never leave this loop without
    // the bound.
    if (++passes == kMaxPassesPerStep) {
      if (!tooManyReported_) {
        tooManyReported_ = true;
        engine().logError("animator on " + object().path() + ": more than " + std::to_string(kMaxPassesPerStep) +
                          " clip passes in one frame; the rest of the step is dropped");
      }
      return true;
    }
  }
  return true;
}

void Animator::advance(double now) {
  // Clamping at 0 means the playhead never runs backwards, whether the speed or the time
  // difference is negative.
  const double elapsed = std::max(0.0, (now - lastTime_) * speed);
  lastTime_ = now;
  if (run(elapsed)) {
    if (int t = findTransition(false); t >= 0) {
      enter(transitions_[t].to);
      // A step of no length fires the new state's events at time 0 in this same frame.
      run(0);
    }
  }
  // Checked again because handlers in either run() may have destroyed or disabled the animator;
  // onDisable() has then already restored the rest pose, which must not be overwritten.
  if (alive() && isActiveAndEnabled()) applyPose();
}

}  // namespace pb
