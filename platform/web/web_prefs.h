// The preference store in the browser: localStorage under the project's
// prefix, integers as decimal strings.
//
// Storage may be missing or throw at any call (private modes, blocked site
// data, quota): the store then keeps the values in memory for the session
// and says so once. A stored value that is not a decimal 32-bit integer
// reads as missing (so 0), reported once per key.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "platform/prefs/prefs_store.h"

namespace pb {

// Parses a stored value: an optional '-' and decimal digits, in int32 range.
std::optional<int32_t> parseStoredInt(std::string_view text);

class WebPrefsStore : public PrefsStore {
 public:
  // Receives one line per problem found (error: damaged data).
  using Report = std::function<void(std::string_view line, bool error)>;
  explicit WebPrefsStore(Report report) : report_(std::move(report)) {}

  std::optional<int32_t> get(const std::string& key) const override;
  void set(const std::string& key, int32_t value) override;
  void clear() override;
  std::map<std::string, int32_t> all() const override;

 private:
  void storageFailed() const;
  Report report_;
  std::map<std::string, int32_t> memory_;  // values the storage refused
  mutable bool failureReported_ = false;
  mutable std::set<std::string> damagedReported_;
};

}  // namespace pb
