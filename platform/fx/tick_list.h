// The enabled components a Late-phase system steps each frame, in the order
// they were enabled. Components add themselves in onEnable and leave in
// onDisable (destroying an active object disables it first), so the list
// never holds a freed component. Changes during a step are safe: a
// component that leaves is skipped, one that joins waits for the next frame.
// Capacity is kept: no allocation once the list has held its largest size.
#pragma once
#include <algorithm>
#include <vector>

namespace pb {

template <class T>
class TickList {
 public:
  TickList() { items_.reserve(32); }
  void add(T* c) { items_.push_back(c); }
  void remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    if (stepping_) *it = nullptr;  // compacted when the step ends
    else items_.erase(it);
  }
  template <class F>
  void each(F&& fn) {
    stepping_ = true;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (T* c = items_[i]) fn(*c);
    stepping_ = false;
    std::erase(items_, nullptr);
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  bool stepping_ = false;
};

}  // namespace pb
