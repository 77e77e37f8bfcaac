// The text of the native preference file, without any file handling.
//
// Version 2 (written), UTF-8 text, every line ends in '\n':
//
//   prankbox-prefs 2 <checksum>
//   <escaped key>=<value>
//   ...
//
// The checksum is the CRC-32 (IEEE) of every byte after the first line, as
// eight lowercase hex digits, so a truncated, cut or altered file is found
// instead of loading with wrong content. Version 1 (first line
// "prankbox-prefs 1", no checksum) is the same without it and still reads.
//
// One line per key, in key order. The value is a decimal int32
// (-2147483648 to 2147483647). In the key a backslash is written as two
// backslashes, '=' as backslash-'=', newline, carriage return and tab as
// backslash-n, -r, -t, and any other control byte, DEL or byte that is not
// part of valid UTF-8 as backslash-x and two hex digits. Everything else,
// non-ASCII UTF-8 included, is written as is, so any key round-trips and the
// file stays readable.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pb {

// The file's text for these values (version 2).
std::string formatPrefsFile(const std::map<std::string, int32_t>& values);

// Reads a whole file into `out`; returns why it is damaged, or "" when it is
// sound (`out` is then every key of the file).
std::string parsePrefsFile(std::string_view text, std::map<std::string, int32_t>& out);

// A key as the file writes it, cut to about `maxBytes` ("..." marks a cut):
// one printable line, for error messages.
std::string printableKey(std::string_view key, size_t maxBytes = 60);

}  // namespace pb
