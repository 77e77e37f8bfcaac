// Scripts for the gadget screens: opening one from the hub, holding its
// press area with real fingers, reading numbers back.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "tests/support/scenario_fixture.h"

namespace pb::test {

struct Gadget {
  const char* name;    // for messages
  const char* select;  // the hub's operation that opens it
  const char* cls;     // its controller
  const char* bar;     // the object of its bar's first image; nullptr: no bar
  bool deadFlag;       // has workingStopOnBetteryDie and a press area that hides
  const char* backgrounds;  // its backgrounds' sprites, prefix_0 to prefix_11; nullptr: none
  friend void PrintTo(const Gadget& g, std::ostream* os) { *os << g.name; }
};

inline constexpr Gadget kSaber{"saber", "SelectLightSaber", "LightSaber", "BladeCore", false, "saber_bg"};
inline constexpr Gadget kTaser{"taser", "SelectTeaser", "Teaser", "ChargeFill", true, nullptr};
inline constexpr Gadget kTrimmer{"trimmer", "SelectTrimmer", "Trimmer", nullptr, true, "trimmer_bg"};

// The hub picks variant `n` of the gadget; its screen has run two frames.
inline std::string open(const Gadget& g, int n = 0) {
  return std::string("start ModeSelection\nframes 1\ncall SelectionManager.") + g.select + " " + std::to_string(n) +
         "\nframes 2\n";
}

// The centre of the screen, on every gadget's press area (headless screen
// pixels, origin bottom-left).
inline std::string touchAt(int finger, const char* phase, int dx = 0) {
  return "touch " + std::to_string(finger) + " " + phase + " " + std::to_string(540 + dx) + " 960\n";
}

// Fingers that go down on the press area in one frame.
inline std::string fingersDown(std::initializer_list<int> fingers) {
  std::string s;
  for (int f : fingers) s += touchAt(f, "began", 20 * f);
  return s + "frames 1\n";
}

// Fingers held still for `frames` frames (a finger the device stops
// reporting counts as lifted).
inline std::string held(int frames, std::initializer_list<int> fingers) {
  std::string s;
  for (int i = 0; i < frames; ++i) {
    for (int f : fingers) s += touchAt(f, "stationary", 20 * f);
    s += "frames 1\n";
  }
  return s;
}

inline double number(const std::string& json) { return std::strtod(json.c_str(), nullptr); }

// What the n-th `show` of a target said: active, and its colour's alpha.
inline bool active(const Result& r, const std::string& target, int n = 0) {
  return r.shown(target, n)->str("active") == "true";
}
inline double alpha(const Result& r, const std::string& target) {
  std::string c = r.shown(target)->fields.at("color");
  return number(c.substr(c.rfind(',') + 1));
}

// A member of the gadget's controller, as `get` names it.
inline std::string member(const Gadget& g, const char* m) { return std::string(g.cls) + "." + m; }

}  // namespace pb::test
