// Picks the coroutine header the toolchain ships: g++ has <coroutine>, the
// packaged Emscripten (clang 14) only <experimental/coroutine>.
#pragma once
#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
namespace pb::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pb::co
#elif __has_include(<coroutine>) && defined(__clang__) && __clang_major__ >= 15
#include <coroutine>
namespace pb::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pb::co
#else
#include <experimental/coroutine>
namespace pb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pb::co
#endif
