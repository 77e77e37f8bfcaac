// Where debug-log lines go besides the trace (stderr natively, the console
// in the browser).
#pragma once
#include <string_view>

namespace pb {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view text, bool error) = 0;
  // A line written every frame (Engine::logEveryFrame). A sink may leave
  // these out: the browser's console gets them only when asked.
  virtual void writeEveryFrame(std::string_view text) { write(text, false); }
};

}  // namespace pb
