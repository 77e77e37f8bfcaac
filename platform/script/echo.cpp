/*
 * Makes script words fit for messages: echoed passes plain words through and sends the rest to
 * quoted.
 */
#include "platform/script/echo.h"

#include "platform/engine/json.h"
#include "platform/engine/utf8.h"

namespace pb {

std::string quoted(std::string_view word) {
  if (word.size() <= kEchoBytes) {
    std::string out;
    appendJsonString(out, word);
    return out;
  }
  // If the first dropped byte continues a character, the cut moves back to that character's start.
  size_t cut = kEchoBytes;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  std::string out;
  appendJsonString(out, word.substr(0, cut));
  // Goes in before the closing quote.
  out.insert(out.size() - 1, "...");
  return out + " (" + std::to_string(word.size()) + " bytes)";
}

std::string echoed(std::string_view word) {
  bool plain = word.size() <= kEchoBytes && validUtf8(word);
  for (unsigned char c : word) plain = plain && c >= 0x20 && c != 0x7F && c != '"' && c != '\\';
  return plain ? std::string(word) : quoted(word);
}

}  // namespace pb
