// Wires a UI event to an operation of a component, through a handle: a
// handler whose component is gone does nothing.
#pragma once
#include <functional>

#include "platform/engine/life.h"

namespace pb {

template <class T>
std::function<void()> bind(T& target, void (T::*op)()) {
  return [ref = Ref<T>(&target), op] {
    if (T* t = ref.get()) (t->*op)();
  };
}

template <class T, class A>
std::function<void()> bind(T& target, void (T::*op)(A), A arg) {
  return [ref = Ref<T>(&target), op, arg] {
    if (T* t = ref.get()) (t->*op)(arg);
  };
}

}  // namespace pb
