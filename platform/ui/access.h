// What assistive technology (screen readers, keyboards, switch access) is
// told of the controls beyond what they show, and what the app says aloud.
//
// Accessible, on a control: the name where the control shows no label of its
// own (an icon), the state of a button that acts as a switch, the position of
// a strip a finger drags (a slider, 0..1), whether the control acts while
// held (a held key holds it), and what unlocks a locked control. Without a
// name the control is named by the first text it shows (control_report.h).
//
// Announcements: short texts for a polite live region (a screen that opens,
// an empty magazine, an empty battery, an unlock, a notice). An Announce
// says its text each time its object shows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"

namespace pb {

class Accessible : public ComponentOf<Accessible> {
 public:
  static const ClassInfo& info();
  std::string name;
  std::string locked;  // what unlocks it; empty: not locked
  bool hold = false;
  std::function<bool()> checked;  // a switch's state (a Toggle has its own)
  std::function<float()> value;   // a slider's position, 0..1
};

class Announce : public ComponentOf<Announce> {
 public:
  static const ClassInfo& info();
  std::string text;

 protected:
  void onEnable() override;
};

class Announcements : public Extension {
 public:
  explicit Announcements(Engine&) {}
  void say(std::string_view text);
  // What was said since the last call, one text a line ("" when nothing
  // was). The buffer is kept between calls.
  const std::string& take();

 private:
  std::string pending_, taken_;
};

inline Announcements& announcements(Engine& e) { return e.ext<Announcements>(); }

}  // namespace pb
