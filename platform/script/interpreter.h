// The scenario language: one command per line, '#' starts a comment. The
// headless runner (prankbox-sim) and the page's test hook run the same
// commands; docs/scenarios.md is the reference.
//
// The interpreter knows the commands that act on the app (start, load,
// wait, frames, click, down, up, call, get, show, prefs); the host adds
// those that act on its devices (touch, accel, network, ads, ...).
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/class_registry.h"

namespace pb {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // The running app, or nullptr before `start`.
  virtual Engine* engine() = 0;
  // Boots the app at its first scene, or at `scene`; false with a reason.
  virtual bool boot(std::string_view scene, std::string& error) = 0;
  // Runs frames at the host's fixed step.
  virtual void advance(int frames) = 0;
  virtual int fps() const = 0;
  virtual PrefsStore& store() = 0;
  virtual const ClassRegistry& classes() const = 0;
  // Prints one output line (the app's trace goes the same way).
  virtual void print(std::string_view line) = 0;
};

class Interpreter {
 public:
  using Words = std::vector<std::string>;
  // A host command: checks and runs its words; returns false with a reason.
  struct Command {
    int minArgs = 0, maxArgs = 0;
    bool needsApp = false;
    std::function<bool(const Words&, std::string& error)> run;
  };

  explicit Interpreter(ScriptHost& host);
  void addCommand(std::string name, Command c) { commands_[std::move(name)] = std::move(c); }

  // Splits a line into words: blanks separate, "..." quotes (JSON escapes),
  // '#' outside quotes starts a comment. False with a reason on bad quoting.
  static bool split(std::string_view line, Words& out, std::string& error);

  // Checks every line before anything runs: unknown commands and wrong
  // argument counts are reported with their line number.
  bool check(std::string_view script, std::string& error, int& line);
  // Runs a script (after checking it); stops at the first error.
  bool run(std::string_view script, std::string& error, int& line);
  // Runs one command line.
  bool runLine(std::string_view line, std::string& error);

 private:
  bool exec(const Words& w, std::string& error);
  bool checkWords(const Words& w, std::string& error) const;
  Object* resolveTarget(const std::string& target, std::string& error);
  Component* resolveComponent(const std::string& name, const ClassInfo*& cls, std::string& member, std::string& error,
                              bool allowStatic, const StaticInfo** statik);
  bool pointer(const Words& w, std::string& error);
  bool call(const Words& w, std::string& error);
  bool get(const Words& w, std::string& error);
  bool show(const Words& w, std::string& error);
  bool prefsCmd(const Words& w, std::string& error);

  ScriptHost& host_;
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace pb
