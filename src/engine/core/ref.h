#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown when an empty `Ref` or `Shared` is followed.
class EmptyReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
[[noreturn]] void ThrowEmptyReference(const char* where);

class Tracked;

// Tells whether some `Tracked` thing still lives. Main thread only.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other) noexcept : block_(other.block_) {
    if (block_) ++block_->uses;
  }
  Lifeline(Lifeline&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  Lifeline& operator=(Lifeline other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~Lifeline() {
    if (block_) Release();
  }

  bool Alive() const { return block_ && block_->alive; }
  // The same for all lifelines of one thing, even after its death; null for no thing.
  const void* Id() const { return block_; }
  // How many lifelines of the thing there are, its own included.
  int Count() const { return block_ ? block_->uses : 0; }

 private:
  friend class Tracked;
  struct Block {
    int uses = 1;
    bool alive = true;
  };
  void Release() noexcept;

  Block* block_ = nullptr;
};

// Base of everything that a `Ref` can point to and that can own handlers, tweens and bound calls:
// scene objects, components, and any plain class that others may outlive.
class Tracked {
 public:
  Tracked() { life_.block_ = new Lifeline::Block; }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { MarkDead(); }

  bool Alive() const { return life_.Alive(); }
  const Lifeline& Life() const { return life_; }

 protected:
  // Empties every reference now, ahead of the destructor.
  void MarkDead() { life_.block_->alive = false; }

 private:
  Lifeline life_;
};

// A reference that reads as empty once its target is destroyed. `T` may be incomplete wherever the
// reference is only stored, copied or compared with its own kind.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) : target_(target) {
    if (target) life_ = target->Life();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : target_(other.Get()), life_(other.Life()) {}

  // Null when empty. Never keep the pointer beyond the current call.
  T* Get() const { return life_.Alive() ? target_ : nullptr; }
  T* operator->() const {
    if (!life_.Alive()) ThrowEmptyReference(__PRETTY_FUNCTION__);
    return target_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return life_.Alive(); }
  const Lifeline& Life() const { return life_; }

  // Empty when the target is not a `U`.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  // All empty references are equal.
  bool operator==(std::nullptr_t) const { return !life_.Alive(); }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return life_.Alive() ? life_.Id() == other.Life().Id() : !other;
  }
  bool operator==(const Tracked* other) const {
    return life_.Alive() ? other && life_.Id() == other->Life().Id() : !other || !other->Alive();
  }

 private:
  T* target_ = nullptr;
  Lifeline life_;
};

template <class T>
Ref(T*) -> Ref<T>;

// Whom a handler, tween or bound call belongs to: pass `this`, a `Ref`, or `Owner::Nobody()`.
class Owner {
 public:
  Owner(const Tracked* owner) : life_(owner->Life()) {}
  Owner(const Tracked& owner) : life_(owner.Life()) {}
  template <class T>
  Owner(const Ref<T>& owner) : life_(owner.Life()) {}
  // For work that nothing outlives, such as a free function without captures.
  static Owner Nobody() { return Owner(); }

  bool Alive() const { return immortal_ || life_.Alive(); }
  bool operator==(const Owner& other) const {
    return immortal_ == other.immortal_ && life_.Id() == other.life_.Id();
  }

 private:
  Owner() : immortal_(true) {}

  Lifeline life_;
  bool immortal_ = false;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const {
    return std::hash<const void*>()(ref.Life().Id());
  }
};
