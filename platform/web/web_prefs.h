// The preference store in the browser: localStorage under the project's
// prefix, integers as decimal strings.
//
// What storage holds is read once, at the first use, and kept in memory;
// storage is read again only when another tab of the app changes it (the
// page's `storage` event). Every change is written through at once.
//
// Storage may be missing or throw at any call (private modes, blocked site
// data, quota): the store then keeps the values in memory for the session
// and says so once. A stored value that is not a decimal 32-bit integer
// reads as missing (so 0), reported once per key; a value longer than
// kMaxValueChars is refused unread, as damage.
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
  // Far more than any stored number needs ("-2147483648" is 11).
  static constexpr int kMaxValueChars = 64;
  // Receives one line per problem found (error: damaged data).
  using Report = std::function<void(std::string_view line, bool error)>;
  explicit WebPrefsStore(Report report) : report_(std::move(report)) {}

  std::optional<int32_t> get(const std::string& key) const override;
  void set(const std::string& key, int32_t value) override;
  void clear() override;
  std::map<std::string, int32_t> all() const override;
  bool keeps() const override { return unkept_.empty(); }
  // Another tab changed storage: it is read again at the next use.
  void changedElsewhere() { loaded_ = false; }

 private:
  void load() const;
  std::optional<int32_t> read(const std::string& key) const;
  void storageFailed() const;
  Report report_;
  mutable std::map<std::string, int32_t> values_;  // storage as last read, and every change since
  mutable bool loaded_ = false;
  std::set<std::string> unkept_;  // keys whose last change storage refused (held in values_ only)
  mutable bool failureReported_ = false;
  mutable std::set<std::string> damagedReported_;
};

}  // namespace pb
