// A strict check of one output line: a single JSON object, in valid UTF-8,
// with nothing after it (what every line of the runner must be).
#pragma once
#include <string>
#include <string_view>

namespace pb::test {

// "" when `line` is a valid JSON object in valid UTF-8, else what is wrong.
std::string jsonLineProblem(std::string_view line);

}  // namespace pb::test
