/*
 * Turns runner output into Line records that tests can query, either from an in-process world or
 * from a real child process. parseLine splits one JSON object into raw field texts, and the Result
 * queries scan those lines in order, comparing through Line::str. runSim writes the script to a
 * file and hands over to runSimCommand, which parses stdout line by line and then takes the exit
 * status and stderr.
 */
#include "tests/support/scenario_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/script_world.h"

namespace pb::test {

namespace {
// Skips one JSON value starting at i; returns the index after it.
size_t skipValue(std::string_view s, size_t i) {
  if (i >= s.size()) return i;
  char c = s[i];
  if (c == '"') {
    for (++i; i < s.size(); ++i) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (s[i] == '\\') ++i;
      else if (s[i] == '"') return i + 1;
    }
    return i;
  }
  if (c == '{' || c == '[') {
    int depth = 0;
    for (; i < s.size(); ++i) {
      if (s[i] == '"') {
        // Brackets inside a string must not count towards depth. The -1 offsets the loop's own
        // ++i.
        i = skipValue(s, i) - 1;
        continue;
      }
      if (s[i] == '{' || s[i] == '[') ++depth;
      if (s[i] == '}' || s[i] == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return i;
  }
  while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
  return i;
}
}  // namespace

// Expects compact JSON, since a space before a key ends the loop. For {"ev":"log"} the key starts
// at 1 and keyEnd is 5, so substr(2, 2) gives ev; the value spans 6 to 11, and i becomes 12, past
// the end. A repeated key keeps its last value.
Line parseLine(std::string_view s) {
  Line l;
  l.raw = s;
  size_t i = 1;
  while (i < s.size() && s[i] == '"') {
    size_t keyEnd = skipValue(s, i);
    std::string key(s.substr(i + 1, keyEnd - i - 2));
    size_t v = keyEnd + 1;
    size_t vEnd = skipValue(s, v);
    l.fields[key] = std::string(s.substr(v, vEnd - v));
    i = vEnd + 1;
  }
  return l;
}

// A missing field reads as an empty string, and a number or literal comes back as its raw text.
std::string Line::str(const std::string& k) const {
  auto it = fields.find(k);
  if (it == fields.end()) return {};
  const std::string& v = it->second;
  if (v.size() >= 2 && v.front() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// A missing field gives -1, which a real field holding -1 would also give.
double Line::num(const std::string& k) const {
  auto it = fields.find(k);
  return it == fields.end() ? -1 : std::strtod(it->second.c_str(), nullptr);
}

std::vector<Line> Result::events(std::string_view ev) const {
  std::vector<Line> out;
  for (auto& l : lines)
    if (l.ev() == ev) out.push_back(l);
  return out;
}

std::vector<Line> Result::events(std::string_view ev, const std::string& field, const std::string& value) const {
  std::vector<Line> out;
  for (auto& l : lines)
    if (l.ev() == ev && l.str(field) == value) out.push_back(l);
  return out;
}

std::optional<Line> Result::first(std::string_view ev, const std::string& field, const std::string& value) const {
  for (auto& l : lines)
    if (l.ev() == ev && (field.empty() || l.str(field) == value)) return l;
  return std::nullopt;
}

std::string Result::got(std::string_view name, int n) const {
  // n counts down on matching replies alone, because && skips the decrement for other lines.
  for (auto& l : lines)
    if (l.str("get") == name && n-- == 0) return l.fields.at("value");
  return "<no get reply>";
}

std::optional<Line> Result::shown(std::string_view target, int n) const {
  for (auto& l : lines)
    if (l.str("show") == target && n-- == 0) return l;
  return std::nullopt;
}

Result runScript(std::string_view script) {
  ScriptWorld world;
  return runScript(world, script);
}

namespace {
std::filesystem::path simDir() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pb-sim-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}
}  // namespace

Result runSim(std::string_view script, const std::string& args) {
  static int n = 0;
  std::filesystem::path scriptFile = simDir() / ("script" + std::to_string(n++) + ".txt");
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // program starts.
  std::ofstream(scriptFile) << script;
  return runSimCommand(args + " " + scriptFile.string());
}

Result runSimCommand(const std::string& arguments) {
  std::filesystem::path err = simDir() / "err";
  std::string cmd = std::string(PB_SIM) + " " + arguments + " 2>" + err.string();
  Result run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) {
    run.ok = false;
    run.error = "cannot start " + cmd;
    return run;
  }
  std::string line;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    // A line longer than the buffer arrives in pieces and is joined until its newline comes.
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(parseLine(line));
      line.clear();
    }
  }
  int status = ::pclose(p);
  // Death by a signal maps to 128 plus its number, as shells do: signal 9 gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.ok = status == 0;
  std::ifstream in(err);
  std::getline(in, run.error, '\0');
  return run;
}

// The same tag in one process gives the same path, and each call deletes what was there, so call
// it once per file to be kept.
std::string tempPrefsPath(const std::string& tag) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pb-prefs-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return (dir / "prefs.txt").string();
}

}  // namespace pb::test
