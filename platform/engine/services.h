// The device services a backend provides (headless fakes or the browser's
// APIs). Each is one small interface, defined in its module; the engine only
// carries the pointers. A missing service is null and its effects are skipped.
#pragma once

namespace pb {

class PrefsStore;
class AudioDevice;
class InputDevice;
class Vibrator;
class Haptics;
class Torch;
class Screen;
class CameraDevice;
class Network;
class LogSink;
class AdService;
class FallbackAdNetwork;
class AnalyticsSink;
class Sharer;

struct Services {
  PrefsStore* prefs = nullptr;
  AudioDevice* audio = nullptr;
  InputDevice* input = nullptr;
  Vibrator* vibrator = nullptr;
  Haptics* haptics = nullptr;
  Torch* torch = nullptr;
  Screen* screen = nullptr;
  CameraDevice* camera = nullptr;
  Network* network = nullptr;
  LogSink* log = nullptr;
  AdService* ads = nullptr;
  FallbackAdNetwork* fallbackAds = nullptr;
  AnalyticsSink* analytics = nullptr;
  Sharer* sharer = nullptr;
};

}  // namespace pb
