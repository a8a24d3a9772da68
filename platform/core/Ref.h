// Weak references to scene objects and components: they read empty once the object is gone.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Check.h"

namespace duv {

// Shared between an object and every reference to it; the object clears `alive` when it dies.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can observe. Copies get a fresh token: a copy is a different object.
class RefTarget {
 public:
  RefTarget() : life_(std::make_shared<LifeToken>()) {}
  RefTarget(const RefTarget&) : life_(std::make_shared<LifeToken>()) {}
  RefTarget& operator=(const RefTarget&) { return *this; }
  virtual ~RefTarget() { life_->alive = false; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// Observes a T without owning it. Empty when default-made, set to nullptr, or once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.get()->lifeToken() : nullptr) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  bool IsValid() const { return get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  // Dereferencing needs a live target: in checked builds an empty or dead Ref stops the program here.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // Same target (both empty counts as the same).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* Checked() const {
    DUV_CHECK(token_ && token_->alive && ptr_,
              std::string(token_ ? "dereferencing a Ref whose object was destroyed: "
                                 : "dereferencing an empty Ref: ") +
                  typeid(T).name());
    return get();
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace duv
