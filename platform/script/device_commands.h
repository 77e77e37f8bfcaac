// The scenario commands that act on a host's devices, shared by the headless
// runner and the page's test hook: touch, accel, network, seed, app
// foreground, and the simulated ad networks' knobs (ads, fallback).
#pragma once
#include <functional>

#include "platform/adsdk/simulated_ads.h"
#include "platform/input/input.h"
#include "platform/script/interpreter.h"

namespace pb {

struct DeviceTargets {
  std::function<void(Touch)> touch;        // a raw touch for the next frame
  std::function<void(Vec3)> acceleration;  // from the next frame on
  std::function<void(bool)> network;       // reachable or not
  std::function<void()> foreground;        // the app returns to the foreground (one frame)
  AdKnobs* ads = nullptr;
  SimulatedFallback* fallback = nullptr;
};

void addDeviceCommands(Interpreter& interpreter, ScriptHost& host, DeviceTargets targets);

}  // namespace pb
