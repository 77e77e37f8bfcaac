/*
 * Turns a map of integers into checksummed text and back. Writing escapes each key, builds the
 * body and puts a header with its checksum in front; reading checks the header against the body
 * before it decodes a line. appendEscaped() and parseLine() must stay in step, since a raw line
 * break or an unescaped '=' in a key would end it early.
 */
#include "platform/prefs/prefs_file_format.h"

#include <array>
#include <charconv>

#include "platform/engine/utf8.h"

namespace pb {

namespace {

constexpr std::string_view kHeaderV1 = "prankbox-prefs 1";
constexpr std::string_view kHeaderV2 = "prankbox-prefs 2 ";  // then the checksum
constexpr size_t kChecksumDigits = 8;
constexpr char kHex[] = "0123456789abcdef";

// Works a byte at a time from a table built on the first call; the standard check input 123456789
// gives cbf43926.
uint32_t crc32(std::string_view data) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string checksumText(std::string_view body) {
  uint32_t c = crc32(body);
  std::string out(kChecksumDigits, '0');
  // Fills from the last digit back, low four bits first, so leading zeros stay: 0x1f becomes
  // 0000001f.
  for (size_t i = kChecksumDigits; i-- > 0; c >>= 4) out[i] = kHex[c & 0xF];
  return out;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendEscaped(std::string& out, std::string_view key) {
  for (size_t i = 0; i < key.size();) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    // Control characters are valid UTF-8 too, so their length is forced to 0 to send them to an
    // escape instead of being copied.
    size_t n = isControl(c) ? 0 : utf8Length(key, i);
    if (c == '\\' || c == '=') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (n > 0) {
      out.append(key.substr(i, n));
      i += n;
      continue;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
    ++i;
  }
}

// Reads one "escaped-key=value" line; false when it is anything else.
bool parseLine(std::string_view line, std::string& key, int32_t& value) {
  key.clear();
  size_t i = 0;
  while (i < line.size() && line[i] != '=') {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (isControl(c)) return false;
    if (c != '\\') {
      size_t n = utf8Length(line, i);
      if (n == 0) return false;
      key.append(line.substr(i, n));
      i += n;
      continue;
    }
    if (i + 1 >= line.size()) return false;
    switch (line[i + 1]) {
      case '\\': key += '\\'; break;
      case '=': key += '='; break;
      case 'n': key += '\n'; break;
      case 'r': key += '\r'; break;
      case 't': key += '\t'; break;
      case 'x': {
        if (i + 3 >= line.size()) return false;
        int hi = hexDigit(line[i + 2]), lo = hexDigit(line[i + 3]);
        if (hi < 0 || lo < 0) return false;
        key += static_cast<char>(hi * 16 + lo);
        // With the two added below, this passes all four characters of an escape such as \x41.
        i += 2;
        break;
      }
      default: return false;
    }
    i += 2;
  }
  if (i == line.size()) return false;  // no '='
  std::string_view number = line.substr(i + 1);
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), end, value);
  // from_chars stops at the first character it can't use and flags overflow, so 12a and 2147483648
  // are both refused, as is a leading space or plus sign.
  return !number.empty() && ec == std::errc() && ptr == end;
}

// Why the first line does not introduce `body`, or "".
std::string checkHeader(std::string_view header, std::string_view body) {
  // Version 1 has no checksum, so its body is judged by parsing alone.
  if (header == kHeaderV1) return {};
  if (header.substr(0, kHeaderV2.size()) != kHeaderV2) return "unknown header";
  std::string_view sum = header.substr(kHeaderV2.size());
  if (sum.size() != kChecksumDigits) return "unknown header";
  return sum == checksumText(body) ? std::string() : "checksum mismatch";
}

}  // namespace

std::string formatPrefsFile(const std::map<std::string, int32_t>& values) {
  std::string body;
  // The longest value, -2147483648, takes 11 characters, so to_chars can't run out of room.
  char digits[16];
  for (const auto& [key, value] : values) {
    appendEscaped(body, key);
    body += '=';
    auto res = std::to_chars(digits, digits + sizeof digits, value);
    body.append(digits, res.ptr);
    body += '\n';
  }
  std::string text(kHeaderV2);
  text += checksumText(body);
  text += '\n';
  return text + body;
}

std::string parsePrefsFile(std::string_view text, std::map<std::string, int32_t>& out) {
  if (text.empty()) return "empty file";
  // The final newline also ensures that each find below succeeds, so pos and end are never npos.
  if (text.back() != '\n') return "truncated last line";
  size_t pos = text.find('\n');
  if (std::string why = checkHeader(text.substr(0, pos), text.substr(pos + 1)); !why.empty()) return why;
  ++pos;
  std::string key;
  int32_t value = 0;
  for (int lineNo = 2; pos < text.size(); ++lineNo) {
    size_t end = text.find('\n', pos);
    if (!parseLine(text.substr(pos, end - pos), key, value)) {
      return "bad line " + std::to_string(lineNo);
    }
    // Two spellings can decode to one key: \x61=1 followed by a=2 is a duplicate. Lines read
    // before a failure stay in out.
    if (!out.emplace(key, value).second) return "duplicate key on line " + std::to_string(lineNo);
    pos = end + 1;
  }
  return {};
}

std::string printableKey(std::string_view key, size_t maxBytes) {
  std::string escaped;
  appendEscaped(escaped, key);
  if (escaped.size() <= maxBytes) return escaped;
  // With a limit of 60 and a two-byte character at offsets 59 and 60, the cut moves back to 59;
  // the dots come on top of the limit.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(escaped[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return escaped.substr(0, cut) + "...";
}

}  // namespace pb
