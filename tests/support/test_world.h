// The world every component test stands on: an engine on the headless
// devices and a memory store, its trace captured line by line, stepped at a
// fixed frame rate. Suites extend it with what they need: the app's clips
// and sprites (engine_fixture.h), one scene of the test's own (world.h), a
// journal of lifecycle calls (tests/engine/engine_world.h), a canvas and
// fingers (tests/ui/ui_fixture.h), a tween stage (tests/tween/tween_fixture.h),
// scenario script lines (script_world.h).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/headless/headless_devices.h"
#include "platform/prefs/prefs_store.h"
#include "tests/support/scenario_fixture.h"

namespace pb::test {

class TestWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // Declared before the engine: its teardown may still write to them.
  MemoryStore store;
  HeadlessDevices devices;
  std::vector<Line> lines;  // the trace, oldest first
  Engine engine;

  // Runs n frames of dt seconds each.
  void frames(int n = 1, double dt = kFrame);
  // A new run: a fresh engine in place of the old one, on the same devices
  // and store (`engine` names the new one; the trace goes on). `between`
  // runs after the old engine has ended and before the new one begins.
  void restart(const std::function<void()>& between = {});
  // A new run on `services` (the devices' with a suite's own in place of some).
  void restart(const Services& services);

  // The trace lines of event ev.
  std::vector<Line> events(std::string_view ev) const;
  // Error lines of the debug log in the trace.
  int errors() const;
  // The trace as printed.
  std::vector<std::string> raw() const;

 private:
  void renew(const Services& services, const std::function<void()>& between);
  void attach();
};

}  // namespace pb::test
