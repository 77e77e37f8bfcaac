// The one reader of numbers in scenario words. A number is decimal, with an
// optional fraction and exponent ("3", "-2.5", "1e3"); never NaN or an
// infinity. Each use names the range it allows, and a number outside it is
// refused, so no conversion a command makes can overflow.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace pb {

// A finite number within [min, max].
bool readNumber(std::string_view word, double min, double max, double& out);

// A whole number within [min, max]: integer digits are read exactly (every
// 64-bit value), a decimal form only when it is whole ("60.0", "1e3").
bool readWhole(std::string_view word, int64_t min, int64_t max, int64_t& out);
bool readWhole(std::string_view word, uint64_t max, uint64_t& out);
bool readWhole(std::string_view word, int min, int max, int& out);

// The limits of the floats that positions, readings and float arguments become.
inline constexpr double kFloatLimit = std::numeric_limits<float>::max();

// "from MIN to MAX", the bounds as short as they print exactly.
std::string rangeText(double min, double max);
// The usual refusal: `what` "needs" `kind` "from MIN to MAX, not" the word.
std::string numberError(std::string_view what, std::string_view kind, double min, double max, std::string_view word);

}  // namespace pb
