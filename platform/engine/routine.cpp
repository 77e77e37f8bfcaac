#include "platform/engine/routine.h"

#include <new>

namespace pb::detail {

namespace {

// Frames up to kLargest bytes, in classes of kStep bytes; each class keeps
// the frames given back, as a list threaded through the frames themselves.
// Larger frames go straight to the heap. Under AddressSanitizer every frame
// does, so that a use after the end of a routine is still caught.
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kStep;

struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* g_free[kClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

std::size_t classOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

bool routineFramesRecycled() { return kRecycle; }

void* allocateRoutineFrame(std::size_t bytes) {
  if (!kRecycle || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  std::size_t c = classOf(bytes);
  if (FreeFrame* f = g_free[c]) {
    g_free[c] = f->next;
    return f;
  }
  return ::operator new((c + 1) * kStep);
}

void freeRoutineFrame(void* frame, std::size_t bytes) noexcept {
  if (!frame) return;
  if (!kRecycle || bytes == 0 || bytes > kLargest) {
    ::operator delete(frame);
    return;
  }
  std::size_t c = classOf(bytes);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = g_free[c];
  g_free[c] = f;
}

}  // namespace pb::detail
