/*
 * Walks one line of text by recursive descent, with a single cursor moving forward over its bytes.
 * The encoding is tested first, then one value that must open with a brace is read, and after it
 * only blanks may remain. The first problem met is stored with its byte offset, and the false
 * passed up from there ends the walk.
 */
#include "tests/support/json_check.h"

#include <cctype>

#include "platform/engine/utf8.h"

namespace pb::test {

namespace {

class Checker {
 public:
  explicit Checker(std::string_view s) : s_(s) {}

  std::string problem() {
    if (!validUtf8(s_)) return "not valid UTF-8";
    blanks();
    if (peek() != '{') return at("not an object");
    if (!value(0)) return error_;
    blanks();
    return i_ == s_.size() ? std::string() : at("text after the object");
  }

 private:
  // Past the end this gives a NUL, which matches no token, so callers need no length check.
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  // Line breaks are not skipped, so an object spread over two lines fails.
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  std::string at(const char* what) const { return std::string(what) + " at " + std::to_string(i_); }
  bool fail(const char* what) {
    error_ = at(what);
    return false;
  }
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return fail("bad literal");
    i_ += word.size();
    return true;
  }
  bool string() {
    ++i_;  // the opening quote
    while (i_ < s_.size()) {
      unsigned char c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return fail("raw control character in a string");
      if (c != '\\') continue;
      char e = peek();
      ++i_;
      if (e == 'u') {
        // A cut-off escape fails too, since the NUL from peek() is no hex digit.
        for (int k = 0; k < 4; ++k, ++i_)
          if (!std::isxdigit(static_cast<unsigned char>(peek()))) return fail("bad \\u escape");
      } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos || e == '\0') {
        return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }
  bool digits() {
    size_t from = i_;
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    return i_ > from;
  }
  bool number() {
    if (peek() == '-') ++i_;
    // A leading zero stands alone: in [01] the number ends after the 0, and list() then fails at
    // the 1.
    if (peek() == '0') ++i_;
    else if (!digits()) return fail("bad number");
    if (peek() == '.') {
      ++i_;
      if (!digits()) return fail("bad fraction");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++i_;
      if (peek() == '+' || peek() == '-') ++i_;
      if (!digits()) return fail("bad exponent");
    }
    return true;
  }
  template <class F>
  bool list(char close, F&& item) {
    ++i_;
    blanks();
    // Only an empty list may close here. After a comma an item must follow, so [1,] fails in
    // number() at the bracket.
    if (peek() == close) return ++i_, true;
    for (;;) {
      blanks();
      if (!item()) return false;
      blanks();
      if (peek() == close) return ++i_, true;
      if (peek() != ',') return fail("expected ',' or the end");
      ++i_;
    }
  }
  bool value(int depth) {
    // Bounds the recursion, so deep input gives an error instead of using up the stack. The outer
    // object is depth 0.
    if (depth > 200) return fail("nested too deep");
    blanks();
    switch (peek()) {
      case '{':
        return list('}', [&] {
          if (peek() != '"') return fail("expected a key");
          if (!string()) return false;
          blanks();
          if (peek() != ':') return fail("expected ':'");
          ++i_;
          return value(depth + 1);
        });
      case '[': return list(']', [&] { return value(depth + 1); });
      case '"': return string();
      case 't': return literal("true");
      case 'f': return literal("false");
      case 'n': return literal("null");
      default: return number();
    }
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace

std::string jsonLineProblem(std::string_view line) { return Checker(line).problem(); }

}  // namespace pb::test
