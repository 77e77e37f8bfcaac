// script-fuzz: random scenario scripts through the runner, in process.
//
//   script-fuzz [--seed N] [--scripts N] [--seconds S] [--keep DIR]
//
// Two kinds of script, half each: plausible ones (the runner's commands on
// the app's own scenes, objects, operations and fields, with now and then a
// hostile number or word), and garbage (random bytes, token soups, broken
// quotes, overlong lines). Every run must end (success or one error), print
// only valid UTF-8 JSON lines, and fail with a one-line, valid UTF-8 reason
// of a readable length. Built with the sanitizers (make test SAN=1) any
// memory error or undefined behaviour aborts the run with its report.
// Exit 0 when every script held to that, 1 at the first that did not (it
// is printed, and kept in DIR with --keep).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/utf8.h"
#include "platform/script/interpreter.h"
#include "platform/ui/widgets.h"
#include "scenes/app.h"
#include "tests/support/json_check.h"
#include "tests/support/script_world.h"

namespace pb {
namespace {

using Rng = std::mt19937_64;

// What the app offers a script, learnt by loading every scene once: the
// scenes, and for each the objects and the component classes live in it.
struct Vocabulary {
  std::vector<std::string> scenes;
  // By scene: object targets (unique names and paths), those a pointer can
  // press, operations and readable members of the live classes.
  std::map<std::string, std::vector<std::string>> objects, pressables, ops, gets;
  std::map<std::string, Arg::Kind> argOf;                              // by operation
};

Vocabulary learn() {
  Vocabulary v;
  test::ScriptWorld world;
  std::string error;
  if (!world.runLine("start", error)) {
    std::fprintf(stderr, "script-fuzz: the app does not start: %s\n", error.c_str());
    std::exit(1);
  }
  Engine& engine = world.engine;
  for (int i = 0; i < engine.sceneCount(); ++i) {
    engine.loadScene(i);
    world.frames(2);
    world.lines.clear();  // only the vocabulary is kept
    const std::string scene = engine.activeScene()->name();
    v.scenes.push_back(scene);
    std::map<const ClassInfo*, bool> live;
    std::map<std::string, int> uses;
    engine.forEachObject([&](Object& o) {
      ++uses[o.name()];
      return true;
    });
    engine.forEachObject([&](Object& o) {
      std::string target = o.name();
      if (uses[target] > 1)
        for (Object* p = o.parent(); p; p = p->parent()) target = p->name() + "/" + target;
      v.objects[scene].push_back(target);
      if (o.getComponent<Button>() || o.getComponent<Toggle>() || o.getComponent<PointerEvents>())
        v.pressables[scene].push_back(target);
      for (int k = 0; k < o.componentCount(); ++k) live[&o.component(k)->classInfo()] = true;
      return true;
    });
    for (const ClassInfo* c : appClasses().all()) {
      bool here = false;
      for (auto& [cls, yes] : live) here = here || cls->isA(*c);
      for (const StaticInfo& st : c->statics) v.gets[scene].push_back(c->name + "." + st.name);
      if (!here) continue;
      for (const OpInfo& op : c->ops) {
        v.ops[scene].push_back(c->name + "." + op.name);
        v.argOf[c->name + "." + op.name] = op.arg;
      }
      for (const FieldInfo& f : c->fields) v.gets[scene].push_back(c->name + "." + f.name);
    }
  }
  return v;
}

template <class T>
const T& pick(Rng& r, const std::vector<T>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(r)];
}
int upTo(Rng& r, int n) { return std::uniform_int_distribution<int>(0, n)(r); }
bool chance(Rng& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

// Numbers that have broken runners: beyond every range, not numbers at all,
// and a few that are fine. None of them is a long wait that would be valid.
const std::vector<std::string> kHostileNumbers = {
    "-1", "1e309", "nan", "inf", "-inf", "2147483648", "4294967297", "1e30", "-1e30",
    "-0", "0x10", "1.5", "", "9223372036854775808", "18446744073709551616", "3.4e39", "-2147483649", "1e-320",
    "00", "+1", "1e", ".", "--1", "0", "1", "2", "0.5"};

std::string hostileWord(Rng& r) {
  switch (upTo(r, 5)) {
    case 0: return pick(r, kHostileNumbers);
    case 1: return "\"a\\nb\"";
    case 2: return std::string("\xff\xfe\xc3");
    case 3: return std::string(static_cast<size_t>(upTo(r, 3000)), 'x');
    case 4: return "\"\\\"\\\\#\"";
    default: return "#";
  }
}

constexpr double kHostile = 0.03;  // of a word in a plausible line

std::string number(Rng& r, int most) {
  return chance(r, kHostile) ? pick(r, kHostileNumbers) : std::to_string(upTo(r, most));
}

std::string seconds(Rng& r) {
  // Just beyond the longest wait: the frame count used to wrap.
  if (chance(r, kHostile)) return chance(r, 0.3) ? (chance(r, 0.5) ? "35791395" : "71582789") : pick(r, kHostileNumbers);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", std::uniform_real_distribution<double>(0, 3)(r));
  return buf;
}

// One plausible line, mostly about the scene the script is in by then.
std::string commandLine(Rng& r, const Vocabulary& v, std::string& scene) {
  auto in = [&](const std::map<std::string, std::vector<std::string>>& by) -> const std::vector<std::string>& {
    auto it = by.find(chance(r, 0.8) ? scene : pick(r, v.scenes));
    return it == by.end() || it->second.empty() ? v.scenes : it->second;
  };
  auto object = [&] { return chance(r, kHostile) ? hostileWord(r) : pick(r, in(v.objects)); };
  auto pressable = [&] { return chance(r, kHostile) ? hostileWord(r) : pick(r, in(v.pressables)); };
  switch (upTo(r, 27)) {
    case 0:
      scene = chance(r, 0.5) ? pick(r, v.scenes) : v.scenes.front();
      return "start" + (scene == v.scenes.front() ? std::string() : " " + scene);
    case 1: case 2: scene = pick(r, v.scenes); return "load " + scene;
    case 3: case 4: return "wait " + seconds(r);
    case 5: return "frames " + number(r, 120);
    case 6: case 7: return "click " + pressable();
    case 8: return std::string(chance(r, 0.5) ? "down " : "up ") + pressable();
    case 9: case 10: {
      const std::string& name = pick(r, in(v.ops));
      auto kind = v.argOf.count(name) ? v.argOf.at(name) : Arg::Kind::None;
      std::string arg = kind == Arg::Kind::None ? "" : kind == Arg::Kind::Bool ? (chance(r, 0.5) ? " true" : " false")
                                                                               : " " + number(r, 12);
      if (chance(r, kHostile)) arg = " " + hostileWord(r);
      size_t dot = name.find('.');
      bool nth = chance(r, 0.1) && dot != std::string::npos;
      return "call " + (nth ? name.substr(0, dot) + "#" + number(r, 2) + name.substr(dot) : name) + arg;
    }
    case 11: case 12: return "get " + pick(r, in(v.gets));
    case 13: return "show " + object();
    case 14: return "touch " + number(r, 5) + " " + pick(r, std::vector<std::string>{"began", "moved", "stationary", "ended", "canceled"}) + " " + number(r, 1080) + " " + number(r, 1920);
    case 15: return "accel " + number(r, 3) + " " + number(r, 3) + " -" + number(r, 3);
    case 16: return chance(r, 0.5) ? "network offline" : "network online";
    case 17: return "seed " + number(r, 1000000);
    case 18: return "app foreground";
    case 19: return "ads " + pick(r, std::vector<std::string>{"interstitial nofill", "interstitial fill", "rewarded fail-display", "rewarded-outcome close-early", "init-delay " + seconds(r), "ad-duration " + seconds(r), "revenue " + number(r, 3) + " Net"});
    case 20: return chance(r, 0.5) ? "fallback rewarded earn" : "fallback rewarded none";
    case 21: return "camera " + pick(r, std::vector<std::string>{"list", "start rear " + number(r, 640) + " " + number(r, 480), "state", "stop", "none", "permission denied", "add Wide rear " + number(r, 640) + " 0 mirrored 90"});
    case 22: return "prefs set \"" + pick(r, in(v.objects)) + "\" " + number(r, 3);
    case 23: return "prefs dump";
    case 24: return chance(r, 0.5) ? "reduced-motion on" : "reduced-motion off";
    case 25: return "count " + object();
    case 26: return "rotation " + number(r, 720) + " -" + number(r, 360) + " " + number(r, 90);
    default: return "show " + object() + " # a comment";
  }
}

std::string validScript(Rng& r, const Vocabulary& v) {
  std::string scene = v.scenes.front();
  std::string s = chance(r, 0.95) ? commandLine(r, v, scene) + "\n" : "";
  if (s.rfind("start", 0) != 0) s = "start\n" + s;
  for (int n = 1 + upTo(r, 30); n > 0; --n) s += commandLine(r, v, scene) + "\n";
  return s;
}

std::string garbageScript(Rng& r, const Vocabulary& v) {
  static const std::vector<std::string> tokens = {"start", "load", "wait", "frames", "click", "call", "get", "show",
                                                  "prefs", "set", "dump", "touch", "camera", "ads", "\"", "\\", "#",
                                                  "=", ".", "#1.", "/", "//", "\t", "\r", std::string(1, '\0')};
  std::string s, scene = v.scenes.front();
  for (int n = upTo(r, 12); n > 0; --n) {
    switch (upTo(r, 4)) {
      case 0:  // random bytes
        for (int k = upTo(r, 200); k > 0; --k) s += static_cast<char>(upTo(r, 255));
        break;
      case 1:  // token soup
        for (int k = upTo(r, 12); k > 0; --k) s += (chance(r, 0.5) ? pick(r, tokens) : hostileWord(r)) + " ";
        break;
      case 2:  // a plausible line with a hostile word
        s += commandLine(r, v, scene) + " " + hostileWord(r);
        break;
      case 3:  // an overlong line now and then
        if (chance(r, 0.05)) s += std::string(Interpreter::kMaxLineBytes + static_cast<size_t>(upTo(r, 100)), 'w');
        else s += "\"unterminated " + hostileWord(r);
        break;
      default: s += commandLine(r, v, scene);
    }
    s += chance(r, 0.9) ? "\n" : "\r\n";
  }
  return s;
}

// A reason without the words it repeats, to count reasons by kind.
std::string reasonKind(const std::string& error) {
  std::string kind;
  bool inQuotes = false;
  for (size_t i = 0; i < error.size() && kind.size() < 48; ++i) {
    if (error[i] == '\\' && inQuotes) ++i;
    else if (error[i] == '"') kind += (inQuotes = !inQuotes) ? "\"..\"" : "";
    else if (!inQuotes) kind += error[i];
  }
  return kind;
}

// Why this run broke the runner's contract, or "".
std::string runOnce(const std::string& script, bool& ranToEnd, size_t& lines, std::string& error) {
  test::ScriptWorld world;
  int line = 0;
  ranToEnd = world.run(script, error, line);
  lines = world.lines.size();
  for (const test::Line& l : world.lines)
    if (std::string why = test::jsonLineProblem(l.raw); !why.empty())
      return "output line " + why + ": " + l.raw.substr(0, 200);
  if (ranToEnd) return {};
  if (error.empty()) return "failed without a reason";
  if (error.find_first_of("\r\n") != std::string::npos) return "reason spans lines: " + error.substr(0, 200);
  if (!validUtf8(error)) return "reason is not valid UTF-8";
  if (error.size() > 400) return "reason of " + std::to_string(error.size()) + " bytes";
  if (line < 1) return "no line number";
  return {};
}

}  // namespace
}  // namespace pb

int main(int argc, char** argv) {
  uint64_t seed = 1;
  long scripts = 1000;
  double seconds = 60;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--scripts") scripts = std::strtol(argv[i + 1], nullptr, 10);
    else if (a == "--seconds") seconds = std::strtod(argv[i + 1], nullptr);
    else if (a == "--keep") keep = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: script-fuzz [--seed N] [--scripts N] [--seconds S] [--keep DIR]\n");
      return 2;
    }
  }
  pb::Vocabulary v = pb::learn();
  pb::Rng rng(seed);
  auto start = std::chrono::steady_clock::now();
  long run = 0, ok = 0, garbage = 0;
  std::map<std::string, long> reasons;
  size_t lines = 0;
  for (; run < scripts; ++run) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) break;
    bool isGarbage = pb::chance(rng, 0.5);
    std::string script = isGarbage ? pb::garbageScript(rng, v) : pb::validScript(rng, v);
    bool ranToEnd = false;
    size_t printed = 0;
    std::string error;
    std::string why = pb::runOnce(script, ranToEnd, printed, error);
    if (!ranToEnd) ++reasons[pb::reasonKind(error)];
    lines += printed;
    garbage += isGarbage;
    ok += ranToEnd;
    if (!why.empty()) {
      std::fprintf(stderr, "script-fuzz: script %ld (seed %llu) broke the contract: %s\n", run,
                   static_cast<unsigned long long>(seed), why.c_str());
      if (!keep.empty()) std::ofstream(keep + "/script-fuzz-" + std::to_string(run) + ".txt", std::ios::binary) << script;
      std::fwrite(script.data(), 1, std::min<size_t>(script.size(), 2000), stderr);
      return 1;
    }
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("script-fuzz: seed %llu, %ld scripts (%ld garbage) in %.1f s: %ld ran to their end, %ld stopped at an error, "
              "%zu output lines, 0 broke the contract\n",
              static_cast<unsigned long long>(seed), run, garbage, took, ok, run - ok, lines);
  std::vector<std::pair<long, std::string>> common;
  for (auto& [kind, n] : reasons) common.push_back({n, kind});
  std::sort(common.rbegin(), common.rend());
  for (size_t i = 0; i < common.size() && i < 8; ++i) std::printf("  %6ld  %s\n", common[i].first, common[i].second.c_str());
  return 0;
}
