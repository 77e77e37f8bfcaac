/*
 * Appends JSON to one growing string. needComma_ is the only state carried between calls: keys,
 * values and opening brackets go through separate(), which writes the comma when one is due.
 * Nesting is not checked, so callers must pair begin with end and write a key before each value in
 * an object.
 */
#include "platform/engine/json.h"

#include <cmath>

#include "platform/engine/number_text.h"
#include "platform/engine/utf8.h"

namespace pb {

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += "0123456789abcdef"[c >> 4];
          out += "0123456789abcdef"[c & 15];
        } else if (c < 0x80) {
          out += static_cast<char>(c);
        } else if (size_t n = utf8Length(s, i)) {
          out.append(s.substr(i, n));
          // The loop adds the last step: a 3-byte character at 4 leaves i at 6, then 7.
          i += n - 1;
        } else {
          out += "\\ufffd";  // not UTF-8: the replacement character, so the line stays valid
        }
    }
  }
  out += '"';
}

std::string formatNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  if (std::fabs(v) >= 1e15) {
    writeGeneral(buf, sizeof buf, v, 17);
    return buf;
  }
  // 2.5 goes from 2.500000 to 2.5, and 3 from 3. to 3.0. Tiny negatives round to -0.0, whose sign
  // is dropped.
  writeFixed(buf, sizeof buf, v, 6);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s += '0';
  if (s == "-0.0") s = "0.0";
  return s;
}

void JsonWriter::separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  // The closed object is itself a value, so whatever follows needs a comma.
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
  separate();
  appendJsonString(out_, k);
  out_ += ':';
  // The value after the colon must not get a comma.
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
  separate();
  appendJsonString(out_, s);
  return *this;
}

JsonWriter& JsonWriter::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(int64_t v) {
  separate();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::value(double v) {
  separate();
  out_ += formatNumber(v);
  return *this;
}

JsonWriter& JsonWriter::exact(double v) {
  separate();
  if (!std::isfinite(v)) {
    out_ += "null";
    return *this;
  }
  char buf[32];
  // Takes the first precision that reads back equal: 0.1 needs one digit, 0.25 two. Seventeen
  // digits suffice for any double.
  for (int precision = 1; precision <= 17; ++precision) {
    writeGeneral(buf, sizeof buf, v, precision);
    double back;
    if (readDouble(buf, back) && back == v) break;
  }
  out_ += buf;
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

// The text goes in unchecked, so it must be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
  separate();
  out_ += json;
  return *this;
}

}  // namespace pb
