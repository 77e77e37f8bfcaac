// The trace: every effect the app has on the outside world (sounds, scene
// loads, vibration, torch, stored preferences, ads, log lines), one JSON
// object per line, stamped with the frame number and the game time.
//
//   trace.event("torch").field("on", true);   // {"f":12,"t":0.183333,"ev":"torch","on":true}
//
// The line is finished and handed to the sink when the temporary dies. Lines
// are written into one buffer the trace keeps (a line begun while another is
// open gets its own), so tracing allocates nothing in steady state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/json.h"

namespace pb {

class Trace {
 public:
  using Sink = std::function<void(std::string_view line)>;

  class Line {
   public:
    Line(Trace* t, std::string_view ev);
    Line(Line&& o) noexcept
        : t_(std::exchange(o.t_, nullptr)), own_(std::move(o.own_)), w_(o.w_ == &o.own_ ? &own_ : o.w_) {
      o.w_ = &o.own_;
    }
    Line& operator=(Line&&) = delete;
    ~Line();
    template <class V>
    Line& field(std::string_view key, const V& v) {
      if (t_) w_->key(key).value(v);
      return *this;
    }
    Line& nullField(std::string_view key) {
      if (t_) w_->key(key).null();
      return *this;
    }
    Line& rawField(std::string_view key, std::string_view json) {
      if (t_) w_->key(key).raw(json);
      return *this;
    }
    JsonWriter& writer() { return *w_; }
    bool on() const { return t_ != nullptr; }

   private:
    Trace* t_;
    JsonWriter own_;          // for a line begun while the trace's buffer is taken
    JsonWriter* w_ = &own_;   // the trace's buffer, or own_
  };

  void setSink(Sink s) { sink_ = std::move(s); }
  bool enabled() const { return static_cast<bool>(sink_); }
  void setClock(const int64_t* frame, const double* time) {
    frame_ = frame;
    time_ = time;
  }

  // A trace event: {"f":..,"t":..,"ev":ev, ...fields}.
  Line event(std::string_view ev) { return Line(enabled() ? this : nullptr, ev); }
  // A reply line without "ev" (the runner's get, show and prefs dump).
  Line reply() { return Line(enabled() ? this : nullptr, {}); }

 private:
  friend class Line;
  Sink sink_;
  JsonWriter buffer_;  // reused line after line: it keeps its capacity
  bool bufferTaken_ = false;
  const int64_t* frame_ = nullptr;
  const double* time_ = nullptr;
};

}  // namespace pb
