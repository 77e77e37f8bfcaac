#include "platform/script/device_commands.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace pb {

namespace {

bool number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

using Words = Interpreter::Words;

bool touchCommand(const DeviceTargets& t, const Words& w, std::string& error) {
  static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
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
      t.touch({static_cast<int>(id), phase, {static_cast<float>(x), static_cast<float>(y)}});
      return true;
    }
  error = "touch phase must be began, moved, stationary, ended or canceled";
  return false;
}

bool adsCommand(const DeviceTargets& t, const Words& w, std::string& error) {
  AdKnobs& k = *t.ads;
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
    if (what == "ad-duration" && t.fallback) t.fallback->adDuration = v;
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

}  // namespace

void addDeviceCommands(Interpreter& in, ScriptHost& host, DeviceTargets targets) {
  auto t = std::make_shared<DeviceTargets>(std::move(targets));
  in.addCommand("touch", {4, 4, true, [t](const Words& w, std::string& e) { return touchCommand(*t, w, e); }});
  in.addCommand("accel", {3, 3, false, [t](const Words& w, std::string& error) {
                            double x, y, z;
                            if (!number(w[1], x) || !number(w[2], y) || !number(w[3], z)) {
                              error = "accel takes X Y Z (numbers, in standard gravity)";
                              return false;
                            }
                            t->acceleration({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
                            return true;
                          }});
  in.addCommand("network", {1, 1, false, [t](const Words& w, std::string& error) {
                              if (w[1] != "online" && w[1] != "offline") {
                                error = "network takes online or offline";
                                return false;
                              }
                              t->network(w[1] == "online");
                              return true;
                            }});
  in.addCommand("seed", {1, 1, true, [&host](const Words& w, std::string& error) {
                           double s;
                           if (!number(w[1], s) || s < 0) {
                             error = "seed takes a whole number >= 0";
                             return false;
                           }
                           host.engine()->random().seed(static_cast<uint64_t>(s));
                           return true;
                         }});
  in.addCommand("app", {1, 1, true, [t, &host](const Words& w, std::string& error) {
                          if (w[1] != "foreground") {
                            error = "app takes foreground";
                            return false;
                          }
                          t->foreground();
                          host.advance(1);
                          return true;
                        }});
  if (t->ads)
    in.addCommand("ads", {2, 3, false, [t](const Words& w, std::string& e) { return adsCommand(*t, w, e); }});
  if (t->fallback)
    in.addCommand("fallback", {2, 2, false, [t](const Words& w, std::string& error) {
                                 if (w[1] != "rewarded" || (w[2] != "earn" && w[2] != "none")) {
                                   error = "fallback takes \"rewarded earn\" or \"rewarded none\"";
                                   return false;
                                 }
                                 t->fallback->rewardedEarns = w[2] == "earn";
                                 return true;
                               }});
}

}  // namespace pb
