// Timed routines: resumable C++20 coroutines run by the engine on the main
// thread.
//
//   Routine Splash::SceneToLoad() {
//     co_await wait(SceneTime);     // game time; resumes at the first frame after
//     loadScene("ModeSelection");
//   }
//   startRoutine("SceneToLoad", SceneToLoad());
//
// The first step runs inside the call that starts the routine. Every wait
// suspends to a later frame: `wait(0)` and `nextFrame()` resume in the next
// frame, `wait(n)` at the first frame at which n seconds of game time have
// passed, `until(cond)` at the first later frame at which cond() holds (tested
// once per frame). A routine ends with its component, when its object is
// deactivated, or when it is stopped by name.
//
// A routine's frame comes from a small recycler of frames of its size class,
// so a routine started again and again (one per shot, one per tap)
// allocates nothing once the first frames of its size have been made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/engine/coro.h"

namespace pb {

class Engine;

namespace detail {
// Coroutine frames, recycled by size class (main thread only).
void* allocateRoutineFrame(std::size_t bytes);
void freeRoutineFrame(void* frame, std::size_t bytes) noexcept;
// False in AddressSanitizer builds, where every frame is its own
// allocation so that a use after a routine's end is still caught.
bool routineFramesRecycled();
}  // namespace detail

struct WaitState {
  enum class Kind { None, Seconds, NextFrame, Until } kind = Kind::None;
  double seconds = 0;
  double since = 0;
  int64_t frame = 0;
  std::function<bool()> cond;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Engine* engine = nullptr;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::abort(); }
    static void* operator new(std::size_t n) { return detail::allocateRoutineFrame(n); }
    static void operator delete(void* p, std::size_t n) noexcept { detail::freeRoutineFrame(p, n); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
// Records the wait in the routine's promise; the engine resumes it later.
void beginWait(Routine::promise_type& p, WaitState::Kind kind, double seconds, std::function<bool()> cond);
}

struct WaitAwaiter {
  WaitState::Kind kind;
  double seconds;
  std::function<bool()> cond;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::beginWait(h.promise(), kind, seconds, std::move(cond)); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) {
  if (seconds <= 0) return {WaitState::Kind::NextFrame, 0, {}};
  return {WaitState::Kind::Seconds, seconds, {}};
}
inline WaitAwaiter nextFrame() { return {WaitState::Kind::NextFrame, 0, {}}; }
inline WaitAwaiter until(std::function<bool()> cond) { return {WaitState::Kind::Until, 0, std::move(cond)}; }

}  // namespace pb
