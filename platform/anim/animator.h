// The animator: a small state machine of clips on one object.
//
// Each state plays one clip: a length in seconds, a loop flag and keyframed
// events, each calling an operation by name on the animator's object
// (`Object::sendMessage`) when the playhead reaches its time. Bool
// parameters drive the transitions between states:
//
//   auto& a = gun.addComponent<Animator>();
//   a.addParameter("Fire");
//   a.addState("idle", {});
//   a.addState("firing", {0.3f, false, {{0, "fireEvent"}, {0.3f, "autoCall"}}});
//   a.addTransition("idle", "firing", {{"Fire", true}});
//   a.addTransition("firing", "firing", {{"Fire", true}}, true);  // again while held
//   a.addTransition("firing", "idle", {}, true);                  // else back to idle
//
// Timing. Animators advance in game time, in the Late phase of the frame
// (one system for all of them): each frame the playhead moves by the game
// time elapsed since the animator's previous step, times `speed` (a speed
// of 0 or less holds it). A state
// entered during a frame (play(), a transition) starts at that frame's time,
// and its events at time 0 fire in that frame's Late phase.
//
// Passes. One run of a clip from 0 to its length is a pass; every event
// fires exactly once per pass, in time order, however far one frame step
// jumps (an event at the very end fires before the pass ends). When a pass
// ends, the state's transitions with exit time are tried in the order they
// were added (the first whose conditions hold is taken, and the time left
// of the step carries into the new state); otherwise a looping clip starts
// a new pass and a non-looping one holds at its end, where its exit-time
// transitions are tried again every frame. Transitions without exit time are
// tried once per frame, after the playhead has moved. A clip of length 0 is
// a still pose: its events fire on entry and it ends at once.
//
// Poses. A clip may also move its object: each pose gives, at a time of
// the clip, the object's offset from where it stood when the animator was
// enabled (its rest position, local units) and an extra turn about z
// (degrees). Between poses the object eases from one to the next; before
// the first and after the last it holds them. A state without poses puts
// the object back at rest, and so does disabling the animator. Poses are
// applied after the frame's events and transitions.
//
// An event handler may call play(), change parameters, or disable or
// destroy the object: a play() or a disable ends the frame's step there.
// Disabling the animator resets it: the next enable starts over from the
// default state (the first added) with every parameter at its default.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

struct AnimEvent {
  AnimEvent(float t, std::string o, Arg a = {}) : time(t), op(std::move(o)), arg(a) {}
  float time;      // seconds from the start of the clip
  std::string op;  // operation called on the animator's object
  Arg arg;
};

struct AnimPose {
  float time = 0;  // seconds from the start of the clip
  Vec2 offset;     // from the rest position, local units
  float angle = 0;  // degrees about z, on top of the rest rotation
};

struct AnimClip {
  AnimClip(float length = 0, bool loop = false, std::vector<AnimEvent> events = {}, std::vector<AnimPose> poses = {})
      : length(length), loop(loop), events(std::move(events)), poses(std::move(poses)) {}
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimEvent> events;
  std::vector<AnimPose> poses;  // none: the object stays at rest
};

struct AnimCondition {
  std::string param;
  bool value = true;
};

class Animator : public ComponentOf<Animator> {
 public:
  static const ClassInfo& info();

  // The definition, set up by scene builders. A name given twice, or a
  // transition naming an unknown state or parameter, is one error line and
  // is not added. Event times are clamped into the clip and sorted.
  void addParameter(std::string name, bool defaultValue = false);
  void addState(std::string name, AnimClip clip);
  void addTransition(std::string_view from, std::string_view to, std::vector<AnimCondition> when = {},
                     bool hasExitTime = false);
  float speed = 1;

  // Parameters. An unknown name is one error line (reading it gives false).
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  // Starts the named state from the beginning of its clip (again, if it is
  // the current one). An unknown name is one error line and nothing changes.
  void play(std::string_view state);

  // The current state ("" before the first state is added) and the time
  // into its current pass, in seconds.
  const std::string& stateName() const;
  bool isInState(std::string_view state) const { return stateName() == state; }
  float stateTime() const { return static_cast<float>(time_); }

  // Moves the playhead to the game time `now` (the Late-phase system).
  void advance(double now);
  void describe(JsonWriter& w) const override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Event {
    double time;
    std::string op;
    Arg arg;
    bool reported = false;  // "no receiver" is logged once per event
  };
  struct State {
    std::string name;
    double length;
    bool loop;
    std::vector<Event> events;
    std::vector<AnimPose> poses;  // sorted by time
  };
  struct Condition {
    int param;
    bool value;
  };
  struct Transition {
    int from, to;
    std::vector<Condition> when;
    bool hasExitTime;
  };
  struct Parameter {
    std::string name;
    bool defaultValue;
    bool value;
  };

  int stateIndex(std::string_view name) const;
  int paramIndex(std::string_view name) const;
  int findTransition(bool exitTime) const;
  void enter(int state);
  void reset();
  // Runs `elapsed` seconds of the current state; false when an event
  // handler took over (play, disable, destroy).
  bool run(double elapsed);
  bool fireUpTo(double t);
  // Puts the object in the current state's pose, or back at rest.
  void applyPose();
  void restorePose();

  std::vector<State> states_;
  std::vector<Parameter> params_;
  std::vector<Transition> transitions_;
  int state_ = -1;
  double time_ = 0;       // into the current pass
  size_t nextEvent_ = 0;  // the first event of the pass not yet fired
  double lastTime_ = 0;   // game time of the previous step
  unsigned generation_ = 0;  // changes whenever the state is (re)entered or reset
  bool tooManyReported_ = false;
  Vec3 restPosition_, restRotation_;
  bool posed_ = false;  // the object is away from its rest pose
};

}  // namespace pb
