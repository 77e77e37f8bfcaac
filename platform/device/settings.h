// App settings that are configuration, not code: values a deployment sets
// (the ad service's SDK key, ad unit ids). The backend fills them before the
// app is installed: headless from PRANKBOX_* environment variables, the
// browser from the page's settings file.
#pragma once
#include <cmath>
#include <map>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/number_text.h"

namespace pb {

class AppSettings : public Extension {
 public:
  explicit AppSettings(Engine&) {}
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  std::string get(const std::string& key, const std::string& fallback = {}) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  // A setting read as a number of at least 0: `fallback` where it is
  // missing, not a number or negative.
  float number(const std::string& key, float fallback = 0) const {
    const std::string text = get(key);
    float v = 0;
    const size_t read = readFloat(text.c_str(), v);
    return read && text.c_str()[read] == '\0' && std::isfinite(v) && v >= 0 ? v : fallback;
  }

 private:
  std::map<std::string, std::string> values_;
};

inline AppSettings& appSettings(Engine& e) { return e.ext<AppSettings>(); }

}  // namespace pb
