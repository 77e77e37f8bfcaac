// The scenario commands that act on a host's devices, shared by the headless
// runner and the page's test hook: touch, accel, rotation, motion-access, network, reduced-motion, seed, app
// foreground, the simulated ad networks' knobs (ads, fallback), and the
// camera (its set-up where the host's cameras are fakes, and a feed of the
// script's own on the real facade).
#pragma once
#include <functional>
#include <string>

#include "platform/adsdk/simulated_ads.h"
#include "platform/input/input.h"
#include "platform/script/interpreter.h"

namespace pb {

struct DeviceTargets {
  std::function<void(Touch)> touch;        // a raw touch for the next frame
  std::function<void(Vec3)> acceleration;  // from the next frame on
  std::function<void(Vec3)> rotation;      // the gyroscope's rate, from the next frame on
  std::function<void(MotionAccess)> motionAccess;  // from the next frame on
  std::function<void(bool)> network;       // reachable or not
  std::function<void(bool)> reducedMotion; // the system's reduced-motion preference
  std::function<void()> foreground;        // the app returns to the foreground (one frame)
  AdKnobs* ads = nullptr;
  SimulatedFallback* fallback = nullptr;
  // The camera set-up; where absent (the page's real cameras) `camera add`,
  // `camera none` and `camera permission` are refused.
  std::function<void(std::string name, bool front, int width, int height, bool mirrored, int rotation)> addCamera;
  std::function<void()> noCamera;
  std::function<void(bool denied)> cameraDenied;
};

void addDeviceCommands(Interpreter& interpreter, ScriptHost& host, DeviceTargets targets);

}  // namespace pb
