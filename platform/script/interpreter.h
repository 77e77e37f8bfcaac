// The scenario language: one command per line, '#' starts a comment. The
// headless runner (prankbox-sim) and the page's test hook run the same
// commands; docs/scenarios.md is the reference.
//
// Every command is one entry of the interpreter's table: its argument
// counts, whether it needs a started app, its usage line and its handler.
// The interpreter fills it with the commands that act on the app
// (builtin_commands.h: start, load, wait, ...); the host adds those that act
// on its devices (device_commands.h: touch, accel, network, ads, ...).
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
  using Handler = std::function<bool(const Words&, std::string& error)>;
  // A command: checks and runs its words (the name first); false with a reason.
  struct Command {
    Command() = default;
    Command(int minArgs, int maxArgs, bool needsApp, Handler run, std::string usage = {}, Handler check = {})
        : minArgs(minArgs), maxArgs(maxArgs), needsApp(needsApp), run(std::move(run)), usage(std::move(usage)),
          check(std::move(check)) {}
    int minArgs = 0, maxArgs = 0;
    bool needsApp = false;
    Handler run;
    std::string usage;  // "wait SECONDS": added to a wrong argument count's reason
    Handler check;      // optional: refuses words before anything runs
  };
  // A longer line is refused before it is split.
  static constexpr size_t kMaxLineBytes = 64 * 1024;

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
  bool checkWords(const Words& w, std::string& error) const;
  bool exec(const Words& w, std::string& error);

  ScriptHost& host_;
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace pb
