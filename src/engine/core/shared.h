#pragma once

#include <memory>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

// Shared ownership of a record that several owners change. Following an empty one throws.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(std::nullptr_t) {}
  Shared(std::shared_ptr<T> target) : target_(std::move(target)) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Shared(const Shared<U>& other) : target_(other.Pointer()) {}

  T* Get() const { return target_.get(); }
  T* operator->() const {
    if (!target_) ThrowEmptyReference(__PRETTY_FUNCTION__);
    return target_.get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return target_ != nullptr; }
  const std::shared_ptr<T>& Pointer() const { return target_; }

  // Empty when the target is not a `U`.
  template <class U>
  Shared<U> As() const {
    return std::dynamic_pointer_cast<U>(target_);
  }

  // Identity, not content.
  bool operator==(const Shared&) const = default;
  bool operator==(std::nullptr_t) const { return !target_; }

 private:
  std::shared_ptr<T> target_;
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace engine
