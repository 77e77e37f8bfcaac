#include "platform/headless/headless_host.h"

#include <charconv>
#include <cstdlib>

#include "platform/device/lifecycle.h"
#include "platform/device/settings.h"

namespace pb {

namespace {
bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}
}  // namespace

HeadlessHost::HeadlessHost(AppDefinition app, PrefsStore& store, Output out, int fps)
    : app_(std::move(app)), store_(store), out_(std::move(out)), fps_(fps > 0 ? fps : 60), interpreter_(*this) {
  addDeviceCommands();
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::boot(std::string_view scene, std::string& error) {
  std::string name = scene.empty() ? app_.firstScene : std::string(scene);
  // A second start is a relaunch: the process-wide state starts fresh, the
  // store persists.
  engine_.reset();
  app_.classes->resetStatics();
  engine_ = std::make_unique<Engine>(devices_.services(&store_));
  devices_.audio.setClock(engine_.get());
  engine_->trace().setSink(out_);
  // Deployment settings come from the environment (the SDK key is never a
  // literal in the code).
  if (const char* key = std::getenv("PRANKBOX_AD_SDK_KEY")) appSettings(*engine_).set("ads.sdkKey", key);
  app_.install(*engine_);
  if (!engine_->hasScene(name)) {
    error = "no scene named \"" + name + "\"";
    engine_.reset();
    return false;
  }
  for (auto& e : storeErrors_) engine_->logError(e);
  storeErrors_.clear();
  if (name != app_.firstScene && app_.services) engine_->buildPersistent(app_.services);
  engine_->loadSceneNow(name);
  return true;
}

bool HeadlessHost::adsCommand(const Interpreter::Words& w, std::string& error) {
  AdKnobs& k = devices_.ads.knobs;
  auto fill = [&](Fill& f) {
    if (w.size() != 3) return false;
    if (w[2] == "fill") f = Fill::Fill;
    else if (w[2] == "nofill") f = Fill::NoFill;
    else if (w[2] == "fail-display") f = Fill::FailDisplay;
    else return false;
    return true;
  };
  double v = 0;
  bool ok = false;
  const std::string& what = w[1];
  if (what == "interstitial") ok = fill(k.interstitial);
  else if (what == "rewarded") ok = fill(k.rewarded);
  else if (what == "rewarded-outcome" && w.size() == 3 && (w[2] == "earn" || w[2] == "close-early")) {
    k.outcome = w[2] == "earn" ? RewardedOutcome::Earn : RewardedOutcome::CloseEarly;
    ok = true;
  } else if ((what == "init-delay" || what == "ad-duration") && w.size() == 3 && number(w[2], v) && v >= 0) {
    (what == "init-delay" ? k.initDelay : k.adDuration) = v;
    devices_.fallback.adDuration = k.adDuration;
    ok = true;
  } else if (what == "revenue" && w.size() == 4 && number(w[2], v)) {
    k.revenue = v;
    k.network = w[3];
    ok = true;
  }
  if (!ok)
    error = "ads takes init-delay S | interstitial fill|nofill|fail-display | rewarded fill|nofill|fail-display | "
            "rewarded-outcome earn|close-early | ad-duration S | revenue VALUE NETWORK";
  return ok;
}

void HeadlessHost::reportStoreError(std::string_view line) {
  if (engine_) engine_->logError(line);
  else storeErrors_.emplace_back(line);
}

void HeadlessHost::advance(int frames) {
  double dt = 1.0 / fps_;
  for (int i = 0; i < frames && engine_; ++i) engine_->step(dt);
}

void HeadlessHost::addDeviceCommands() {
  interpreter_.addCommand("touch", {4, 4, true, [this](const Interpreter::Words& w, std::string& error) {
                                      static const std::pair<const char*, TouchPhase> phases[] = {
                                          {"began", TouchPhase::Began},
                                          {"moved", TouchPhase::Moved},
                                          {"stationary", TouchPhase::Stationary},
                                          {"ended", TouchPhase::Ended},
                                          {"canceled", TouchPhase::Canceled}};
                                      double id, x, y;
                                      if (!number(w[1], id) || !number(w[3], x) || !number(w[4], y)) {
                                        error = "touch takes ID PHASE X Y (numbers)";
                                        return false;
                                      }
                                      for (auto& [name, phase] : phases)
                                        if (w[2] == name) {
                                          devices_.input.queueTouch({static_cast<int>(id), phase,
                                                                     {static_cast<float>(x), static_cast<float>(y)}});
                                          return true;
                                        }
                                      error = "touch phase must be began, moved, stationary, ended or canceled";
                                      return false;
                                    }});
  interpreter_.addCommand("accel", {3, 3, false, [this](const Interpreter::Words& w, std::string& error) {
                                      double x, y, z;
                                      if (!number(w[1], x) || !number(w[2], y) || !number(w[3], z)) {
                                        error = "accel takes X Y Z (numbers, in standard gravity)";
                                        return false;
                                      }
                                      devices_.input.setAcceleration(
                                          {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                                      return true;
                                    }});
  interpreter_.addCommand("network", {1, 1, false, [this](const Interpreter::Words& w, std::string& error) {
                                        if (w[1] != "online" && w[1] != "offline") {
                                          error = "network takes online or offline";
                                          return false;
                                        }
                                        devices_.network.online = w[1] == "online";
                                        return true;
                                      }});
  interpreter_.addCommand("ads", {2, 3, false, [this](const Interpreter::Words& w, std::string& error) {
                                    return adsCommand(w, error);
                                  }});
  interpreter_.addCommand("fallback", {2, 2, false, [this](const Interpreter::Words& w, std::string& error) {
                                         if (w[1] != "rewarded" || (w[2] != "earn" && w[2] != "none")) {
                                           error = "fallback takes \"rewarded earn\" or \"rewarded none\"";
                                           return false;
                                         }
                                         devices_.fallback.rewardedEarns = w[2] == "earn";
                                         return true;
                                       }});
  interpreter_.addCommand("app", {1, 1, true, [this](const Interpreter::Words& w, std::string& error) {
                                    if (w[1] != "foreground") {
                                      error = "app takes foreground";
                                      return false;
                                    }
                                    Engine* e = engine_.get();
                                    e->post([e] { lifecycle(*e).foreground(); });
                                    advance(1);
                                    return true;
                                  }});
  interpreter_.addCommand("seed", {1, 1, true, [this](const Interpreter::Words& w, std::string& error) {
                                     double s;
                                     if (!number(w[1], s) || s < 0) {
                                       error = "seed takes a whole number >= 0";
                                       return false;
                                     }
                                     engine_->random().seed(static_cast<uint64_t>(s));
                                     return true;
                                   }});
}

}  // namespace pb
