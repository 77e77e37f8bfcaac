// The backend of the preference store: 32-bit signed integers under
// arbitrary string keys (any bytes, including '=', newlines and non-ASCII).
// Implementations: MemoryStore (tests), FileStore (native), the browser's
// localStorage store.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace pb {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual std::optional<int32_t> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, int32_t value) = 0;
  virtual void clear() = 0;
  // Every stored key and value, in key order.
  virtual std::map<std::string, int32_t> all() const = 0;
  // The app is about to end: writes what a failed write left unsaved, and
  // reports what could not be saved (a store that writes at once has none).
  virtual void flush() {}
  // Whether every value written so far outlives the app (false: a write
  // failed and the store holds it in memory only).
  virtual bool keeps() const { return true; }
};

class MemoryStore : public PrefsStore {
 public:
  std::optional<int32_t> get(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, int32_t value) override { values_[key] = value; }
  void clear() override { values_.clear(); }
  std::map<std::string, int32_t> all() const override { return values_; }

 private:
  std::map<std::string, int32_t> values_;
};

}  // namespace pb
