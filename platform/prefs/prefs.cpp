/*
 * Passes each read and write to the backend's store, looked up afresh on every call, or to an
 * in-memory fallback when there is none.
 */
#include "platform/prefs/prefs.h"

namespace pb {

PrefsStore& Prefs::store() const {
  PrefsStore* s = engine_.services().prefs;
  return s ? *s : const_cast<MemoryStore&>(fallback_);
}

int32_t Prefs::getInt(const std::string& key) const { return store().get(key).value_or(0); }

bool Prefs::hasKey(const std::string& key) const { return store().get(key).has_value(); }

void Prefs::setInt(const std::string& key, int32_t value) {
  engine_.trace().event("prefs.set").field("key", key).field("value", value);
  store().set(key, value);
}

void Prefs::setChoice(const std::string& key, int32_t value) {
  setInt(key, value);
  if (store().keeps() || unkeptTold_) return;
  // Set before the callback, so a setChoice made inside it cannot call it again.
  unkeptTold_ = true;
  if (onUnkept) onUnkept();
}

void Prefs::deleteAll() {
  engine_.trace().event("prefs.clear");
  store().clear();
}

std::map<std::string, int32_t> Prefs::all() const { return store().all(); }

}  // namespace pb
