// Script words as error messages repeat them: on one line, valid UTF-8, and
// cut to a readable length, whatever the script held.
#pragma once
#include <string>
#include <string_view>

namespace pb {

inline constexpr size_t kEchoBytes = 64;

// The word in double quotes with JSON escapes ("Back", "a\nb"); a longer
// word is cut and says its size ("aaaa..."... (70000 bytes)).
std::string quoted(std::string_view word);
// The word as it is when it is plain (short, printable, valid UTF-8, no
// quote or backslash), else quoted().
std::string echoed(std::string_view word);

}  // namespace pb
