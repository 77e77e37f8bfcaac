// A small JSON writer: appends to a string, escapes text, formats numbers the
// way the trace prints them (at most 6 decimals, integers without a fraction).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pb {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view k);
  JsonWriter& value(std::string_view s);
  JsonWriter& value(const char* s) { return value(std::string_view(s)); }
  JsonWriter& value(bool b);
  JsonWriter& value(int v) { return value(static_cast<int64_t>(v)); }
  JsonWriter& value(int64_t v);
  JsonWriter& value(double v);
  // A number written exactly: the shortest form that reads back as v.
  JsonWriter& exact(double v);
  JsonWriter& null();
  // Inserts already-formatted JSON (a nested document).
  JsonWriter& raw(std::string_view json);

  const std::string& str() const { return out_; }
  std::string take() { return std::move(out_); }
  void clear() { out_.clear(); needComma_ = false; }

 private:
  void separate();
  std::string out_;
  bool needComma_ = false;
};

// Appends `s` as a quoted JSON string; a byte that is not part of valid
// UTF-8 becomes U+FFFD, so the text is always valid UTF-8.
void appendJsonString(std::string& out, std::string_view s);
// Formats a number as the trace does: rounded to 6 decimal places, trailing
// zeros trimmed, at least one decimal digit ("5.0", "0.016667"; a negative
// number that rounds to zero prints "0.0"); NaN and infinities print null.
std::string formatNumber(double v);

}  // namespace pb
