// Runs scenario scripts against the real app in-process and reads the JSON
// lines back.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace pb::test {

// One output line: its top-level fields, each as raw JSON text.
struct Line {
  std::string raw;
  std::map<std::string, std::string> fields;
  bool has(const std::string& k) const { return fields.count(k) > 0; }
  std::string ev() const { return str("ev"); }
  // A string field without its quotes (escapes kept as written).
  std::string str(const std::string& k) const;
  double num(const std::string& k) const;
  long frame() const { return static_cast<long>(num("f")); }
  double t() const { return num("t"); }
};

struct Result {
  std::vector<Line> lines;
  bool ok = true;
  std::string error;
  int errorLine = 0;
  int exitCode = 0;  // runSim: the program's exit status

  // Events named ev, optionally with field == value (value as a JSON string).
  std::vector<Line> events(std::string_view ev) const;
  std::vector<Line> events(std::string_view ev, const std::string& field, const std::string& value) const;
  // The first event matching, or nothing.
  std::optional<Line> first(std::string_view ev, const std::string& field = {}, const std::string& value = {}) const;
  // The value of the n-th `get` reply for `name`, as raw JSON.
  std::string got(std::string_view name, int n = 0) const;
  // The n-th `show` reply for target.
  std::optional<Line> shown(std::string_view target, int n = 0) const;
};

Line parseLine(std::string_view json);

// Runs `script` on a fresh app in a world of its own (script_world.h).
Result runScript(std::string_view script);

}  // namespace pb::test

namespace pb::test {

// Runs the prankbox-sim program on `script` with extra arguments (a real
// process: a relaunch starts with fresh process-wide state).
Result runSim(std::string_view script, const std::string& args = {});
// Runs prankbox-sim with this command line as the shell reads it (no
// script file is written): `arguments` may redirect its output.
Result runSimCommand(const std::string& arguments);

// A fresh path for a prefs file, removed with its side files at exit.
std::string tempPrefsPath(const std::string& tag);

}  // namespace pb::test
