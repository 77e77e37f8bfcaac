// A call of an operation of a component through a handle: once the
// component is gone, the call does nothing. For UI events, signals,
// callbacks and delayed calls.
#pragma once
#include <functional>

#include "platform/engine/life.h"

namespace pb {

// Forwards the caller's arguments to `op`.
template <class T, class... A>
auto bind(T& target, void (T::*op)(A...)) {
  return [ref = Ref<T>(&target), op](A... args) {
    if (T* t = ref.get()) (t->*op)(args...);
  };
}

// Calls `op` with a fixed argument (a control configured with a number).
template <class T, class A, class V>
std::function<void()> bind(T& target, void (T::*op)(A), V arg) {
  return [ref = Ref<T>(&target), op, arg] {
    if (T* t = ref.get()) (t->*op)(arg);
  };
}

}  // namespace pb
