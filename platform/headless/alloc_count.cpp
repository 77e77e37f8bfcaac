// Counting replacements of the global allocation functions.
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
// The no-throw forms too (temporary buffers use them), so that every form of
// delete frees what this file allocated.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return tryCounted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return tryCounted(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
