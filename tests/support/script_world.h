// The test world run by scenario script lines: the scenario runner's own
// interpreter and commands (start, click, call, accel, prefs, ...) act on the
// world's engine, devices and store, and their replies join its trace.
// `start` boots the app on the world's engine as a relaunch does in the
// runner: a fresh engine, the same store and devices; before it, commands
// that act on the app are refused as in the runner.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/headless_host.h"
#include "tests/support/test_world.h"

namespace pb::test {

class ScriptWorld : public TestWorld {
 public:
  // The app the scenario runner runs.
  static AppDefinition theApp();

  explicit ScriptWorld(AppDefinition app = theApp(), int fps = 60);
  ~ScriptWorld();

  // Runs a script, checked first; false with the reason and its line.
  bool run(std::string_view script, std::string& error, int& line);
  // Runs one command line; false with the reason.
  bool runLine(std::string_view line, std::string& error);
  // Runs n frames at the world's rate.
  void frames(int n = 1);

 private:
  class Host;
  std::unique_ptr<Host> host_;
};

// Runs `script` on `world` and returns what it printed meanwhile.
Result runScript(ScriptWorld& world, std::string_view script);

}  // namespace pb::test
