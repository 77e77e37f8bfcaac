// The component classes of an app, by name: what `call` and `get` may
// name, and whose process-wide statics a relaunch resets.
#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/class_info.h"

namespace pb {

class ClassRegistry {
 public:
  // Every class whose table PB_CLASS defined in the program.
  static const ClassRegistry& app();

  void add(const ClassInfo& c) { classes_.push_back(&c); }
  const ClassInfo* find(std::string_view name) const {
    for (auto* c : classes_)
      if (c->name == name) return c;
    return nullptr;
  }
  // Returns every static of every class to its value at process start.
  void resetStatics() const {
    for (auto* c : classes_) c->resetStatics();
  }
  const std::vector<const ClassInfo*>& all() const { return classes_; }

 private:
  std::vector<const ClassInfo*> classes_;
};

}  // namespace pb
