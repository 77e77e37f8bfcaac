// The published single instance of a component class (its static
// `instance` or `Instance`), held through a handle: one whose object was
// destroyed, or whose scene was unloaded, counts as absent.
#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pb {

template <class T>
class Published {
 public:
  T* get() const { return ref_.get(); }
  T* operator->() const { return get(); }
  bool alive() const { return ref_.alive(); }
  const Ref<T>& ref() const { return ref_; }
  void reset() { ref_.reset(); }

  // A scene controller, when it starts: published unless a live one is.
  void publish(T& c) {
    if (!ref_.alive()) ref_ = Ref<T>(&c);
  }
  // `c` becomes the instance, whichever was published.
  void set(T& c) { ref_ = Ref<T>(&c); }
  // `c` becomes the instance unless another live one is published;
  // returns whether `c` is the instance.
  bool claim(T& c) {
    if (ref_.alive() && !ref_.is(&c)) return false;
    ref_ = Ref<T>(&c);
    return true;
  }
  // A process-wide component, when it wakes: the first live one stays and
  // survives scene loads, a later copy destroys its own object. Returns
  // whether `c` is the one that stays.
  bool keepFirst(T& c) {
    if (!claim(c)) {
      c.object().destroy();
      return false;
    }
    c.object().dontDestroyOnLoad();
    return true;
  }

 private:
  Ref<T> ref_;
};

}  // namespace pb
