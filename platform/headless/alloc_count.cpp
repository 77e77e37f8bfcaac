// Counting replacements of the global allocation functions, the nothrow
// forms included (std::stable_sort's buffer comes from them): every form
// must be replaced, or memory from the library's own operator new would be
// given back to free().
#include <cstdlib>
#include <new>

#include "platform/headless/alloc_count.h"

namespace {
long g_allocations = 0;
void* tryCounted(std::size_t n) {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void* counted(std::size_t n) {
  if (void* p = tryCounted(n)) return p;
  std::abort();
}
}  // namespace

long pb::allocationCount() { return g_allocations; }

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return tryCounted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return tryCounted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
