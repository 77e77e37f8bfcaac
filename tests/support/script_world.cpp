/*
 * Connects the script interpreter to a TestWorld through Host, which serves the interpreter's
 * requests from the world's engine, devices and store. Replies and engine trace go into the same
 * list of lines, so their relative order is kept. Nothing reaches the engine until a boot has
 * succeeded.
 */
#include "tests/support/script_world.h"

#include "scenes/app.h"

namespace pb::test {

class ScriptWorld::Host : public ScriptHost {
 public:
  Host(ScriptWorld& world, AppDefinition app, int fps)
      : world_(world), app_(std::move(app)), fps_(fps > 0 ? fps : 60), interpreter_(*this) {
    addHeadlessCommands(interpreter_, *this, world_.devices);
  }

  Engine* engine() override { return started_ ? &world_.engine : nullptr; }
  // started_ stays false until the app is open, so after a failed install engine() gives null and
  // advance() does nothing. Statics and devices are reset between the two engines, when neither
  // exists.
  bool boot(std::string_view scene, std::string& error) override {
    const std::string name = scene.empty() ? app_.firstScene : std::string(scene);
    started_ = false;
    world_.restart([this] {
      app_.classes->resetStatics();
      world_.devices.relaunch();
    });
    if (!app_.installOn(world_.engine, name, error)) return false;
    app_.open(world_.engine, name);
    return started_ = true;
  }
  void advance(int frames) override {
    // The base version is named because ScriptWorld::frames hides it and itself leads back to
    // advance().
    if (started_) world_.TestWorld::frames(frames, 1.0 / fps_);
  }
  int fps() const override { return fps_; }
  PrefsStore& store() override { return world_.store; }
  const ClassRegistry& classes() const override { return *app_.classes; }
  void print(std::string_view line) override { world_.lines.push_back(parseLine(line)); }

  Interpreter& interpreter() { return interpreter_; }

 private:
  ScriptWorld& world_;
  AppDefinition app_;
  int fps_;
  bool started_ = false;
  Interpreter interpreter_;
};

AppDefinition ScriptWorld::theApp() { return {installApp, &appClasses(), kFirstScene, addAppServices}; }

ScriptWorld::ScriptWorld(AppDefinition app, int fps) : host_(std::make_unique<Host>(*this, std::move(app), fps)) {}

// Defined here because unique_ptr needs the complete Host to delete it.
ScriptWorld::~ScriptWorld() = default;

bool ScriptWorld::run(std::string_view script, std::string& error, int& line) {
  return host_->interpreter().run(script, error, line);
}

bool ScriptWorld::runLine(std::string_view line, std::string& error) { return host_->interpreter().runLine(line, error); }

void ScriptWorld::frames(int n) { host_->advance(n); }

Result runScript(ScriptWorld& world, std::string_view script) {
  // Lines from earlier scripts on this world stay out of the result.
  const size_t before = world.lines.size();
  Result run;
  run.ok = world.run(script, run.error, run.errorLine);
  run.lines.assign(world.lines.begin() + static_cast<std::ptrdiff_t>(before), world.lines.end());
  return run;
}

}  // namespace pb::test
