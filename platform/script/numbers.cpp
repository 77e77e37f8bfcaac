/*
 * Reads numbers from script words, refuses those outside the caller's range, and builds the text
 * of the refusal. Both kinds of reader can go through decimal, but whole first tries an exact
 * integer parse and falls back only for forms such as 1e3. A refused word leaves the caller's
 * result untouched.
 */
#include "platform/script/numbers.h"

#include <charconv>
#include <cmath>

#include "platform/engine/number_text.h"
#include "platform/script/echo.h"

namespace pb {

namespace {

bool decimal(std::string_view word, double& out) {
  // readDouble reads more than the language's numbers (hex, blanks): refuse those first.
  if (word.empty() || word.size() > 400) return false;
  for (char c : word)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  std::string text(word);
  // The length test refuses words that pass the character filter without being one number, such as
  // 1-2.
  return readDouble(text.c_str(), out) == text.size() && std::isfinite(out);
}

template <class T>
bool whole(std::string_view word, T min, T max, T& out) {
  T exact;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), exact);
  // Once the integer parse has consumed the whole word the answer is settled here, even on
  // overflow: a double would round 9007199254740993 to 9007199254740992.
  if (p == word.data() + word.size() && !word.empty()) {
    if (ec != std::errc() || exact < min || exact > max) return false;
    out = exact;
    return true;
  }
  double d;
  if (!decimal(word, d) || d != std::floor(d)) return false;
  // Compared in long double, where every 64-bit bound is exact.
  long double v = d;
  if (v < static_cast<long double>(min) || v > static_cast<long double>(max)) return false;
  // The range test has to come first, since converting a double that T cannot hold is undefined.
  out = static_cast<T>(d);
  return true;
}

std::string boundText(double v) {
  char buf[40];
  // A bound of 60 prints as 60, while kFloatLimit takes the general form instead of 39 digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) writeFixed(buf, sizeof buf, v, 0);
  else writeGeneral(buf, sizeof buf, v, 6);
  return buf;
}

}  // namespace

bool readNumber(std::string_view word, double min, double max, double& out) {
  double d;
  if (!decimal(word, d) || d < min || d > max) return false;
  out = d;
  return true;
}

bool readWhole(std::string_view word, int64_t min, int64_t max, int64_t& out) { return whole(word, min, max, out); }
// T is named because the literal 0 would deduce int and clash with the type of max.
bool readWhole(std::string_view word, uint64_t max, uint64_t& out) { return whole<uint64_t>(word, 0, max, out); }
bool readWhole(std::string_view word, int min, int max, int& out) { return whole(word, min, max, out); }

std::string rangeText(double min, double max) { return "from " + boundText(min) + " to " + boundText(max); }

std::string numberError(std::string_view what, std::string_view kind, double min, double max, std::string_view word) {
  return std::string(what) + " needs " + std::string(kind) + " " + rangeText(min, max) + ", not " + quoted(word);
}

}  // namespace pb
