#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a sequence can wait for. A time of zero or less resumes next frame.
struct Seconds {
  explicit Seconds(float seconds) : value(seconds) {}
  float value;
};
struct RealSeconds {
  explicit RealSeconds(float seconds) : value(seconds) {}
  float value;
};
struct NextFrame {};
struct NextFixedStep {};
struct EndOfFrame {};

// Waits, if at all, until the condition holds. It must be a named variable, because g++ 12 destroys
// a lambda written inside a `co_await` expression too early:
//   auto ready = Until([this] { return loaded_; });
//   co_await ready;
struct Until {
  explicit Until(std::function<bool()> test) : condition(std::move(test)) {}
  std::function<bool()> condition;
};

struct SequenceRun;

// A started sequence or delayed call. A named one can be awaited.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : run_(std::move(run)) {}

  bool Running() const;
  // Harmless when it has ended. A sequence that stops itself goes on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<SequenceRun> run_;
};

// A timed sequence: a coroutine that `Component::Start` runs at once up to its first wait. It ends
// with its component, or when the object is hidden. Take parameters by value, and never make a
// capturing lambda one. To run another to its end: `auto step = Load(id); co_await step;`.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  struct Pause {
    bool skip = false;
    bool await_ready() const noexcept { return skip; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct Nested {
    Coroutine child;
    bool await_ready() const noexcept { return child.done(); }
    void await_suspend(Coroutine parent) const;
    void await_resume() const;
  };

  struct promise_type {
    Sequence get_return_object() { return Sequence(Coroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    Pause await_transform(Seconds wait);
    Pause await_transform(RealSeconds wait);
    Pause await_transform(NextFrame);
    Pause await_transform(NextFixedStep);
    Pause await_transform(EndOfFrame);
    Pause await_transform(Until& wait);
    Pause await_transform(SequenceHandle& other);
    Nested await_transform(Sequence& child) { return {child.coroutine_}; }

    SequenceRun* run = nullptr;
    std::exception_ptr failure;
  };

  Sequence(Sequence&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  ~Sequence() {
    if (coroutine_) coroutine_.destroy();
  }

 private:
  friend struct SequenceRun;
  explicit Sequence(Coroutine coroutine) : coroutine_(coroutine) {}

  Coroutine coroutine_;
};

}  // namespace engine
