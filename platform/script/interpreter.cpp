/*
 * Turns script text into words and runs them as commands from a table keyed by name. split makes
 * the words, checkWords looks up the first one and tests the arguments, and exec calls the
 * handler, relying on checkWords having accepted the same words. run goes through the script twice
 * with eachLine, first checking and then executing, so a typo on the last line is reported before
 * the first command acts.
 */
#include "platform/script/interpreter.h"

#include "platform/script/builtin_commands.h"
#include "platform/script/echo.h"

namespace pb {

Interpreter::Interpreter(ScriptHost& host) : host_(host) { addBuiltinCommands(*this, host); }

bool Interpreter::split(std::string_view line, Words& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word would begin, so a # inside a bare word belongs to it: Card#1.x is
    // one word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          word += d;
          continue;
        }
        // A backslash as the last byte leaves closed false, so the line is refused as
        // unterminated.
        if (i >= line.size()) break;
        char e = line[i++];
        switch (e) {
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          case 'r': word += '\r'; break;
          case '0': word += '\0'; break;
          case '"':
          case '\\': word += e; break;
          default:
            error = "unknown escape " + quoted(std::string{'\\', e}) + " in a quoted word (the escapes are \\\" \\\\ \\n \\t \\r \\0)";
            return false;
        }
      }
      if (!closed) {
        error = "unterminated quoted word";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // An empty pair of quotes still yields a word, and a closing quote ends its word even with no
    // blank after it: "a"b gives a and b.
    out.push_back(std::move(word));
  }
  return true;
}

// w must hold at least the name; eachLine and runLine skip blank lines first.
bool Interpreter::checkWords(const Words& w, std::string& error) const {
  auto it = commands_.find(w[0]);
  if (it == commands_.end()) {
    error = "unknown command " + quoted(w[0]);
    return false;
  }
  const Command& c = it->second;
  int args = static_cast<int>(w.size()) - 1;
  if (args < c.minArgs || args > c.maxArgs) {
    error = quoted(w[0]) + " takes " +
            (c.minArgs == c.maxArgs ? std::to_string(c.minArgs)
                                    : std::to_string(c.minArgs) + " to " + std::to_string(c.maxArgs)) +
            " argument(s), got " + std::to_string(args) + (c.usage.empty() ? "" : ": " + c.usage);
    return false;
  }
  return !c.check || c.check(w, error);
}

bool Interpreter::exec(const Words& w, std::string& error) {
  const Command& c = commands_.find(w[0])->second;
  // Tested here and not in checkWords because an earlier line of the same script may be the one
  // that starts the app.
  if (c.needsApp && !host_.engine()) {
    error = quoted(w[0]) + " needs a running app: use start first";
    return false;
  }
  return c.run(w, error);
}

namespace {

bool tooLong(std::string_view line, std::string& error) {
  if (line.size() <= Interpreter::kMaxLineBytes) return false;
  error = "the line is " + std::to_string(line.size()) + " bytes long; a line may have at most " +
          std::to_string(Interpreter::kMaxLineBytes);
  return true;
}

// Calls fn(words) for each line of the script, counting lines in `line`;
// stops when fn or the splitting fails.
template <class F>
bool eachLine(std::string_view script, int& line, std::string& error, F&& fn) {
  line = 0;
  size_t pos = 0;
  Interpreter::Words w;
  // With <=, the text after a final newline counts as a line too: "a\n" has two, the second empty.
  // After the last line pos is size + 1, which ends the loop.
  while (pos <= script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    ++line;
    std::string_view text = script.substr(pos, end - pos);
    if (tooLong(text, error) || !Interpreter::split(text, w, error)) return false;
    if (!w.empty() && !fn(w)) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

bool Interpreter::check(std::string_view script, std::string& error, int& line) {
  return eachLine(script, line, error, [&](const Words& w) { return checkWords(w, error); });
}

bool Interpreter::run(std::string_view script, std::string& error, int& line) {
  if (!check(script, error, line)) return false;
  // Counts from 1 again, so on failure line names the command that failed; nothing undoes the
  // lines before it.
  return eachLine(script, line, error, [&](const Words& w) { return exec(w, error); });
}

bool Interpreter::runLine(std::string_view line, std::string& error) {
  Words w;
  if (tooLong(line, error) || !split(line, w, error)) return false;
  if (w.empty()) return true;
  return checkWords(w, error) && exec(w, error);
}

}  // namespace pb
