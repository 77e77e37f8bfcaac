// The loading animations: a row of objects switched on one after another.
// LoadingEffect lights three with growing pauses and starts over, for as
// long as something runs its routine (the scene does: LoadingEffectRunner);
// LoadingEffect2 lights seven at an even pace, once, from its start. Both
// can play the exit animation (menufx/named_objects.h) with its burst, after
// which "next" nudges sideways at its new place.
#pragma once
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

// What the two share: the configured row and the exit animation.
class LoadingRow : public Component {
 public:
  static const ClassInfo& info();
  std::vector<Ref<Object>> Obj;  // configured, starting hidden

  void endscene();
  void NextEffect();  // the exit tween's completion

 protected:
  // Shows or hides Obj[i]; false, with one error line, when there is no
  // live element i (the stepping ends there).
  bool setShown(size_t i, bool on);
};

class LoadingEffect : public ComponentOf<LoadingEffect, LoadingRow> {
 public:
  static const ClassInfo& info();
  static Published<LoadingEffect> instance;  // the one started last

  // The stepping routine over Obj[0..2], not yet running (the caller runs
  // it): after 0.1 s Obj[0], 0.2 s later Obj[1], 0.4 s later Obj[2]; 0.6 s
  // later all three go dark and a new routine starts on this controller.
  Routine Effect();

 protected:
  void start() override;

 private:
  void Reset();
};

class LoadingEffect2 : public ComponentOf<LoadingEffect2, LoadingRow> {
 public:
  static const ClassInfo& info();
  static Published<LoadingEffect2> instance;  // the one started last

  // The stepping routine, not yet running: Obj[0] to Obj[6] in turn, 0.6 s
  // apart, then it ends with all seven shown (4.2 s in all).
  Routine Effect();

 protected:
  void start() override;
};

// Runs the stepping of `effect` each time its own object is shown, from a
// dark row: the scene's part of a LoadingEffect.
class LoadingEffectRunner : public ComponentOf<LoadingEffectRunner> {
 public:
  static const ClassInfo& info();
  Ref<LoadingEffect> effect;  // configured

 protected:
  void onEnable() override;
};

}  // namespace pb
