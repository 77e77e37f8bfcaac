// Every fixed key of the preference store, in one place. Values are 32-bit
// integers; a key never written reads 0.
//
//   FirstTimeCheck  1 once the settings were initialised (then restored, not reset)
//   HapticCheck     1: no haptic pulse when a gun fires
//   FlashCheck      1: the torch does not flash with the muzzle
//   EffectCheck     1: no white screen flash on a shot
//   FirstTimeFire   1 once the fire-mode toggles were initialised
//   FireModeValue   0 single, 1 burst, 2 automatic, 3 shake
//
// Gun names and rewarded-unlock overlay names are keys too (1: unlocked), in
// the same key space: a name equal to a fixed key is rejected when its scene
// is built.
#pragma once
#include <string_view>

namespace pb::keys {

inline constexpr const char* FirstTimeCheck = "FirstTimeCheck";
inline constexpr const char* HapticCheck = "HapticCheck";
inline constexpr const char* FlashCheck = "FlashCheck";
inline constexpr const char* EffectCheck = "EffectCheck";
inline constexpr const char* FirstTimeFire = "FirstTimeFire";
inline constexpr const char* FireModeValue = "FireModeValue";

inline constexpr const char* kFixed[] = {FirstTimeCheck, HapticCheck,   FlashCheck,
                                         EffectCheck,    FirstTimeFire, FireModeValue};

inline bool isFixedKey(std::string_view name) {
  for (const char* k : kFixed)
    if (name == k) return true;
  return false;
}

}  // namespace pb::keys
