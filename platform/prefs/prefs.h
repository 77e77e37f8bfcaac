// The preference store as components use it: 32-bit integers under string
// keys; a key never written reads 0. Every write is traced.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"

namespace pb {

class Prefs : public Extension {
 public:
  explicit Prefs(Engine& e) : engine_(e) {}
  int32_t getInt(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  void setInt(const std::string& key, int32_t value);
  // Stores a value the user made (a choice, an earned unlock). The first
  // time in a run that the store cannot keep such a value past the run
  // (no usable storage), `onUnkept` is called, so the user can be told.
  void setChoice(const std::string& key, int32_t value);
  std::function<void()> onUnkept;
  // Deletes every key.
  void deleteAll();
  std::map<std::string, int32_t> all() const;

 private:
  Engine& engine_;
  MemoryStore fallback_;
  bool unkeptTold_ = false;  // when the backend has no store at all
  PrefsStore& store() const;
};

inline Prefs& prefs(Engine& e) { return e.ext<Prefs>(); }

}  // namespace pb
