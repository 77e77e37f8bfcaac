// What is drawn over the whole app and takes every touch while it shows: a
// full-screen ad. The UI event system stops at it by itself (it is a
// raycast target above every scene); screens that read raw touches, the
// primary pointer or the accelerometer ask `screenCovered()` and fire
// nothing while it shows.
#pragma once
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace pb {

class FullScreenCover : public Extension {
 public:
  explicit FullScreenCover(Engine&) {}

  // Objects that cover the whole screen while active in hierarchy.
  std::vector<Ref<Object>> covers;

  bool covered() const {
    for (const Ref<Object>& o : covers)
      if (const Object* p = o.get(); p && p->activeInHierarchy()) return true;
    return false;
  }
};

inline bool screenCovered(Engine& e) { return e.ext<FullScreenCover>().covered(); }

}  // namespace pb
