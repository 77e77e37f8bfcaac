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
  addDeviceCommands();
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::boot(std::string_view scene, std::string& error) {
  std::string name = scene.empty() ? app_.firstScene : std::string(scene);
  // A second start is a relaunch: the process-wide state and the simulated
  // services start fresh, the store and the devices' state persist.
  engine_.reset();
  app_.classes->resetStatics();
  devices_.relaunch();
  engine_ = std::make_unique<Engine>(devices_.services(&store_));
  devices_.audio.setClock(engine_.get());
  engine_->trace().setSink(out_);
  // Deployment settings come from the environment (the SDK key is never a
  // literal in the code).
  if (const char* key = std::getenv("PRANKBOX_AD_SDK_KEY")) appSettings(*engine_).set("ads.sdkKey", key);
  app_.install(*engine_);
  if (!engine_->hasScene(name)) {
    error = "no scene named " + quoted(name);
    engine_.reset();
    return false;
  }
  for (auto& e : storeErrors_) engine_->logError(e);
  storeErrors_.clear();
  if (name != app_.firstScene && app_.services) engine_->buildPersistent(app_.services);
  engine_->loadSceneNow(name);
  return true;
}

void HeadlessHost::reportStoreError(std::string_view line) {
  if (engine_) engine_->logError(line);
  else storeErrors_.emplace_back(line);
}

void HeadlessHost::printHeldStoreErrors() {
  if (engine_ || storeErrors_.empty()) return;
  Trace t;
  int64_t frame = 0;
  double time = 0;
  t.setClock(&frame, &time);
  t.setSink(out_);
  for (const std::string& e : storeErrors_) t.event("log").field("text", e).field("level", "error");
  storeErrors_.clear();
}

void HeadlessHost::advance(int frames) {
  double dt = 1.0 / fps_;
  for (int i = 0; i < frames && engine_; ++i) engine_->step(dt);
}

void HeadlessHost::addDeviceCommands() {
  DeviceTargets t;
  t.touch = [this](Touch touch) { devices_.input.queueTouch(touch); };
  t.acceleration = [this](Vec3 a) { devices_.input.setAcceleration(a); };
  t.rotation = [this](Vec3 r) { devices_.input.setRotationRate(r); };
  t.network = [this](bool online) { devices_.network.online = online; };
  t.reducedMotion = [this](bool on) { devices_.screen.reduceMotion = on; };
  t.foreground = [this] {
    Engine* e = engine_.get();
    e->post([e] { lifecycle(*e).foreground(); });
  };
  t.ads = &devices_.ads.knobs;
  t.fallback = &devices_.fallback;
  t.addCamera = [this](std::string name, bool front, int width, int height, bool mirrored, int rotation) {
    devices_.camera.add({std::move(name), front, width, height, mirrored, rotation});
  };
  t.noCamera = [this] { devices_.camera.clear(); };
  t.cameraDenied = [this](bool denied) { devices_.camera.setDenied(denied); };
  pb::addDeviceCommands(interpreter_, *this, std::move(t));
  addNavigationCommands(interpreter_, *this);
}

}  // namespace pb
