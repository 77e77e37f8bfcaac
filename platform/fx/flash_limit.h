// Keeps full-screen flashes under the photosensitive threshold: at most
// three may start in any one second, however fast they are asked for. Every
// screen that flashes its whole screen asks allow() at the flash's start
// and skips the flash when refused (the effects that are not full-screen
// keep every shot). Unscaled time, so a slowed game cannot crowd them.
#pragma once
#include <array>

#include "platform/engine/engine.h"

namespace pb {

class FlashLimit : public Extension {
 public:
  static constexpr int kMostPerSecond = 3;

  explicit FlashLimit(Engine& e) : engine_(e) {}
  // Whether a flash may start now; an allowed one is counted.
  bool allow();

 private:
  Engine& engine_;
  std::array<double, kMostPerSecond> onsets_{};  // the latest starts, oldest first
  int count_ = 0;
};

inline FlashLimit& flashLimit(Engine& e) { return e.ext<FlashLimit>(); }

}  // namespace pb
