// Handles that know when their target is gone.
//
// Every scene object and component owns a shared life token; a Ref keeps the
// token and a raw pointer. When the target is destroyed the token is marked
// dead at once, so `alive()` turns false in the same frame, while the memory
// itself is released at the end of the frame. A Ref never dangles.
#pragma once
#include <memory>

namespace pb {

struct Life {
  bool alive = true;
};

class Lifetime {
 public:
  Lifetime() : life_(std::make_shared<Life>()) {}
  // A copy (a template instance) is a new target with a life of its own.
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<Life>& lifeToken() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = target->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = ptr_->lifeToken();
  }

  bool alive() const { return ptr_ && life_ && life_->alive; }
  explicit operator bool() const { return alive(); }
  // The target, or nullptr when it is absent or destroyed.
  T* get() const { return alive() ? ptr_ : nullptr; }
  // Callers check alive() (or use get()) first; a dead Ref yields nullptr.
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  // Same target, whether or not it is still alive.
  bool is(const T* other) const { return ptr_ == other && life_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace pb
