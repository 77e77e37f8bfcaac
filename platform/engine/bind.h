// A call of an operation of a component through a handle: once the
// component is gone, the call does nothing. For UI events, signals,
// callbacks and delayed calls.
#pragma once
#include <functional>
#include <type_traits>

#include "platform/engine/life.h"

namespace pb {

// Forwards the caller's arguments to `op` (an operation of T or of a base).
template <class T, class C, class... A>
requires std::is_base_of_v<C, T> auto bind(T& target, void (C::*op)(A...)) {
  return [ref = Ref<T>(&target), op](A... args) {
    if (T* t = ref.get()) (t->*op)(args...);
  };
}

// Calls `op` with a fixed argument (a control configured with a number).
template <class T, class C, class A, class V>
requires std::is_base_of_v<C, T> std::function<void()> bind(T& target, void (C::*op)(A), V arg) {
  return [ref = Ref<T>(&target), op, arg] {
    if (T* t = ref.get()) (t->*op)(arg);
  };
}

}  // namespace pb
