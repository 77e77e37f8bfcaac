/*
 * Keeps integer preferences in a memory map backed by the page's storage. Reads go through load,
 * which fills the map once and again after changedElsewhere; set updates the map first and then
 * writes the value through. Keys whose write failed are remembered in unkept_, so a reload does
 * not replace them with older stored values.
 */
#include "platform/web/web_prefs.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <vector>

#include "platform/web/js_bridge.h"

namespace pb {

std::optional<int32_t> parseStoredInt(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && s[0] == '-') {
    negative = true;
    i = 1;
  }
  // Rejects "" and a lone "-". At most 11 digits pass, which cannot overflow the int64_t sum; the
  // range check below then refuses 2147483648 but accepts -2147483648.
  if (i == s.size() || s.size() - i > 11) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

namespace {
using KeyList = std::vector<std::string>;
}  // namespace

void WebPrefsStore::storageFailed() const {
  if (failureReported_) return;
  failureReported_ = true;
  report_("preference storage is not available; settings are kept for this session only", false);
}

std::optional<int32_t> WebPrefsStore::read(const std::string& key) const {
  // A positive result is the address of a text this function must free; -1 means storage failed,
  // -2 that the value is too long, and 0 gives no value without a report.
  intptr_t r = pbjs_store_get(key.data(), static_cast<int>(key.size()), kMaxValueChars);
  if (r == -1) storageFailed();
  if (r == -2 && damagedReported_.insert(key).second)
    report_("stored preference \"" + key + "\" is longer than " + std::to_string(kMaxValueChars) +
                " characters, not a whole number; reading 0",
            true);
  if (r <= 0) return std::nullopt;
  char* text = reinterpret_cast<char*>(r);
  auto v = parseStoredInt(text);
  // The key is inserted only when parsing failed, so the set holds just damaged keys and a reload
  // does not repeat the message.
  if (!v && damagedReported_.insert(key).second)
    report_("stored preference \"" + key + "\" holds \"" + std::string(text).substr(0, 40) +
                "\", not a whole number; reading 0",
            true);
  std::free(text);
  return v;
}

void WebPrefsStore::load() const {
  if (loaded_) return;
  // Set before the reads, so a report callback that asks for a preference does not start a second
  // load.
  loaded_ = true;
  KeyList keys;
  if (pbjs_store_keys(&keys) != 0) storageFailed();
  std::map<std::string, int32_t> stored;
  for (const std::string& k : keys)
    if (auto v = read(k)) stored[k] = *v;
  // Values storage refused stay as the app last set them.
  for (const std::string& k : unkept_)
    if (auto it = values_.find(k); it != values_.end()) stored[k] = it->second;
  // Replaced last, because the loop above still needs the old map for the refused values.
  values_ = std::move(stored);
}

std::optional<int32_t> WebPrefsStore::get(const std::string& key) const {
  load();
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

void WebPrefsStore::set(const std::string& key, int32_t value) {
  load();
  values_[key] = value;
  std::string text = std::to_string(value);
  if (pbjs_store_set(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size())) == 0) {
    // A later successful write makes the key kept again; keeps() turns true once no refused key is
    // left.
    unkept_.erase(key);
    return;
  }
  unkept_.insert(key);
  storageFailed();
}

void WebPrefsStore::clear() {
  values_.clear();
  unkept_.clear();
  // The empty map counts as loaded, so the next get answers from it without reading storage.
  loaded_ = true;
  if (pbjs_store_clear() != 0) storageFailed();
}

std::map<std::string, int32_t> WebPrefsStore::all() const {
  load();
  return values_;
}

}  // namespace pb

// Called by pbjs_store_keys once per stored key.
extern "C" EMSCRIPTEN_KEEPALIVE void pb_store_key(void* sink, const char* bytes, int len) {
  // `sink` is the KeyList that load passed to pbjs_store_keys; the bytes are copied into a new
  // string.
  static_cast<pb::KeyList*>(sink)->emplace_back(bytes, static_cast<size_t>(len));
}
