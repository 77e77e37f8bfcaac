// Runs an app headless from scenario scripts: fake devices, a fixed frame
// step, and the trace as JSON lines. Used by prankbox-sim and the tests.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_devices.h"
#include "platform/script/interpreter.h"

namespace pb {

struct AppDefinition {
  std::function<void(Engine&)> install;  // registers assets and scenes
  const ClassRegistry* classes = nullptr;
  std::string firstScene;
  // The objects that live for the whole run, built before a scene other
  // than the first one when booting straight into it.
  std::function<void(Scene&)> services;

  // Installs the app on a fresh engine, with the deployment settings of the
  // environment; false with a reason when it has no scene `scene`.
  bool installOn(Engine& e, const std::string& scene, std::string& error) const;
  // Loads `scene`, with the run's lasting objects first when it is not the
  // first scene.
  void open(Engine& e, const std::string& scene) const;
};

// The commands that act on headless devices (touch, accel, network, ads,
// camera, ...) and the navigation ones (back, route, open), for any host
// that runs an app on `devices`.
void addHeadlessCommands(Interpreter& interpreter, ScriptHost& host, HeadlessDevices& devices);

class HeadlessHost : public ScriptHost {
 public:
  using Output = std::function<void(std::string_view line)>;

  HeadlessHost(AppDefinition app, PrefsStore& store, Output out, int fps = 60);
  ~HeadlessHost() override;

  // A store error (a damaged file, a failed write): an error line in the
  // app's debug log, held until the app boots if it is not running yet.
  void reportStoreError(std::string_view line);
  // Prints the store errors still held for an app that never started, as
  // its error lines at frame 0: before any other line printed without an
  // app, and when the script has ended.
  void printHeldStoreErrors();

  Engine* engine() override { return engine_.get(); }
  bool boot(std::string_view scene, std::string& error) override;
  void advance(int frames) override;
  int fps() const override { return fps_; }
  PrefsStore& store() override { return store_; }
  const ClassRegistry& classes() const override { return *app_.classes; }
  void print(std::string_view line) override {
    printHeldStoreErrors();
    out_(line);
  }

  Interpreter& interpreter() { return interpreter_; }
  HeadlessDevices& devices() { return devices_; }

 private:
  AppDefinition app_;
  PrefsStore& store_;
  Output out_;
  int fps_;
  HeadlessDevices devices_;
  std::unique_ptr<Engine> engine_;
  Interpreter interpreter_;
  std::vector<std::string> storeErrors_;
};

}  // namespace pb
