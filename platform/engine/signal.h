// A list of handlers called in the order they were connected.
#pragma once
#include <functional>
#include <vector>

namespace pb {

template <class... A>
class Signal {
 public:
  void connect(std::function<void(A...)> fn) { slots_.push_back(std::move(fn)); }
  void emit(A... args) const {
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i](args...);
  }
  void clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }

 private:
  std::vector<std::function<void(A...)>> slots_;
};

}  // namespace pb
