/*
 * Runs an app on fake devices under a script's control. boot() builds a new engine over the host's
 * devices and store, installs the app and opens a scene; advance() then steps that engine by a
 * fixed time. Script commands reach the devices through callbacks registered once, in the
 * constructor, so they keep working across boots. Store errors that arrive without an engine wait
 * in a list, which either the next successful install or a print empties.
 */
#include "platform/headless/headless_host.h"

#include <cstdlib>

#include "platform/device/lifecycle.h"
#include "platform/engine/trace.h"
#include "platform/device/settings.h"
#include "platform/script/device_commands.h"
#include "platform/script/echo.h"
#include "platform/script/navigation_commands.h"

namespace pb {

HeadlessHost::HeadlessHost(AppDefinition app, PrefsStore& store, Output out, int fps)
    : app_(std::move(app)), store_(store), out_(std::move(out)), fps_(fps > 0 ? fps : 60), interpreter_(*this) {
  addHeadlessCommands(interpreter_, *this, devices_);
}

// Members go in reverse order of declaration: the interpreter and the engine end before the
// devices they point into.
HeadlessHost::~HeadlessHost() = default;

bool AppDefinition::installOn(Engine& e, const std::string& scene, std::string& error) const {
  // Deployment settings come from the environment (the SDK key is never a
  // literal in the code).
  if (const char* key = std::getenv("PRANKBOX_AD_SDK_KEY")) appSettings(e).set("ads.sdkKey", key);
  install(e);
  if (e.hasScene(scene)) return true;
  error = "no scene named " + quoted(scene);
  return false;
}

void AppDefinition::open(Engine& e, const std::string& scene) const {
  if (scene != firstScene && services) e.buildPersistent(services);
  e.loadSceneNow(scene);
}

bool HeadlessHost::boot(std::string_view scene, std::string& error) {
  std::string name = scene.empty() ? app_.firstScene : std::string(scene);
  // A second start is a relaunch: the process-wide state and the simulated
  // services start fresh, the store and the devices' state persist.
  engine_.reset();
  app_.classes->resetStatics();
  devices_.relaunch();
  engine_ = std::make_unique<Engine>(devices_.services(&store_));
  devices_.audio.setClock(engine_.get());
  // Set before the install, so that what the app traces while installing is printed too.
  engine_->trace().setSink(out_);
  if (!app_.installOn(*engine_, name, error)) {
    engine_.reset();
    return false;
  }
  // Logged before the scene opens, so they come ahead of its own lines. A failed install returns
  // above and leaves them held.
  for (auto& e : storeErrors_) engine_->logError(e);
  storeErrors_.clear();
  app_.open(*engine_, name);
  return true;
}

void HeadlessHost::reportStoreError(std::string_view line) {
  if (engine_) engine_->logError(line);
  else storeErrors_.emplace_back(line);
}

void HeadlessHost::printHeldStoreErrors() {
  if (engine_ || storeErrors_.empty()) return;
  // There is no engine to log through, so a local trace with its clock at zero writes the lines to
  // the same output.
  Trace t;
  int64_t frame = 0;
  double time = 0;
  t.setClock(&frame, &time);
  t.setSink(out_);
  for (const std::string& e : storeErrors_) t.event("log").field("text", e).field("level", "error");
  storeErrors_.clear();
}

void HeadlessHost::advance(int frames) {
  // At 60 frames per second a step is 1/60 s, so 30 frames advance the game by half a second.
  double dt = 1.0 / fps_;
  for (int i = 0; i < frames && engine_; ++i) engine_->step(dt);
}

void addHeadlessCommands(Interpreter& interpreter, ScriptHost& host, HeadlessDevices& devices) {
  DeviceTargets t;
  t.touch = [&devices](Touch touch) { devices.input.queueTouch(touch); };
  t.acceleration = [&devices](Vec3 a) { devices.input.setAcceleration(a); };
  t.rotation = [&devices](Vec3 r) { devices.input.setRotationRate(r); };
  t.motionAccess = [&devices](MotionAccess a) { devices.input.setMotionAccess(a); };
  t.network = [&devices](bool online) { devices.network.online = online; };
  t.reducedMotion = [&devices](bool on) { devices.screen.reduceMotion = on; };
  t.foreground = [&host] {
    // Looked up when the command runs, not when it is registered, because each boot replaces the
    // engine.
    Engine* e = host.engine();
    e->post([e] { lifecycle(*e).foreground(); });
  };
  t.ads = &devices.ads.knobs;
  t.fallback = &devices.fallback;
  t.addCamera = [&devices](std::string name, bool front, int width, int height, bool mirrored, int rotation) {
    devices.camera.add({std::move(name), front, width, height, mirrored, rotation});
  };
  t.noCamera = [&devices] { devices.camera.clear(); };
  t.cameraDenied = [&devices](bool denied) { devices.camera.setDenied(denied); };
  addDeviceCommands(interpreter, host, std::move(t));
  addNavigationCommands(interpreter, host);
}

}  // namespace pb
