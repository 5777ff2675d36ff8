#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/diagnostics.h"
#include "engine/core/random.h"

namespace engine {

// The steps of a frame, in order. The three fixed ones repeat for each 1/60 s of scaled time.
enum class Phase {
  kInput,  // followed by posted work
  kStart,
  kFixedNetwork,
  kFixedUpdate,
  kFixedPhysics,
  kPointer,
  kUpdate,
  kSequences,
  kTweens,
  kAnimators,
  kLateUpdate,
  kLayout,
  kDraw,
  kEndOfFrame,
  kCleanUp,
  kCount,
};

// How other threads reach a runtime's main thread. It may outlive the runtime.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
 public:
  // Held while a reply is awaited from outside. A virtual clock stands still until all are dropped:
  // post the result first, then drop the token.
  using InFlight = std::shared_ptr<void>;

  // Runs `work` at the start of a coming frame, or never if the runtime ends first. A `Ref` must
  // not be copied or dropped on another thread, so keep callbacks on the main thread and post ids.
  void Post(std::function<void()> work);
  [[nodiscard]] InFlight BeginWork();
  // Blocks until nothing is in flight; false when `limit` passed first.
  bool WaitUntilIdle(std::chrono::milliseconds limit);

 private:
  friend class Runtime;
  std::vector<std::function<void()>> Take();
  void Close();

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::function<void()>> posted_;
  int in_flight_ = 0;
  bool closed_ = false;
};

// Everything that one running game has. Several can live in a process and share nothing.
class Runtime {
 public:
  struct Options {
    std::filesystem::path data_folder = {};
    // Empty draws a seed from the system.
    std::optional<uint64_t> seed = {};
  };

  // Makes a runtime the thread's current one for a while.
  class Scope {
   public:
    explicit Scope(Runtime& runtime) : previous_(std::exchange(current_, &runtime)) {}
    Scope(const Scope&) = delete;
    ~Scope() { current_ = previous_; }

   private:
    Runtime* previous_;
  };

  Runtime();
  explicit Runtime(Options options);
  Runtime(const Runtime&) = delete;
  // Runs the shutdown steps, which destroy the scene, then drops every instance, newest first.
  ~Runtime();

  static Runtime& Current() {
    if (!current_) ThrowNoRuntime();
    return *current_;
  }
  static Runtime* CurrentOrNull() { return current_; }
  // Switches the thread to this runtime until further notice; prefer a `Scope`.
  void MakeCurrent() { current_ = this; }

  // Runs one frame that follows the last by `real_seconds`, with this runtime current.
  void RunFrame(double real_seconds);
  // Adds a step to every frame. A service does this in its constructor.
  void AddStep(Phase phase, std::function<void()> step);
  // Adds a step that runs when the runtime ends, while all instances still exist.
  void AddShutdownStep(std::function<void()> step);
  bool ShuttingDown() const { return shutting_down_; }

  void RequestQuit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }

  // This runtime's one `T`, default-constructed on first use.
  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (void* found = Find(slot)) return *static_cast<T*>(found);
    return *static_cast<T*>(Store(slot, std::make_shared<T>()));
  }
  // Null until `Get<T>` has been called.
  template <class T>
  T* GetIfCreated() {
    return static_cast<T*>(Find(SlotOf<T>()));
  }

  Clock& Time() { return clock_; }
  Random& GameRandom() { return game_random_; }
  Random& DecorRandom() { return decor_random_; }
  Diagnostics& Diagnosis() { return diagnostics_; }
  const std::shared_ptr<Mailbox>& Mail() const { return mailbox_; }
  const std::filesystem::path& DataFolder() const { return options_.data_folder; }

 private:
  template <class T>
  friend class PerRuntime;

  [[noreturn]] static void ThrowNoRuntime();
  static size_t NewSlot();
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
  }
  void* Find(size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }
  void* Store(size_t slot, std::shared_ptr<void> instance);
  void RunPhase(Phase phase);

  static inline thread_local constinit Runtime* current_ = nullptr;

  Options options_;
  Clock clock_;
  Random game_random_;
  Random decor_random_;
  Diagnostics diagnostics_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::vector<void*> slots_;
  std::vector<std::pair<size_t, std::shared_ptr<void>>> instances_;
  // Boxed, because a step may add steps while it runs.
  using Steps = std::vector<std::unique_ptr<std::function<void()>>>;
  Steps steps_[static_cast<int>(Phase::kCount)];
  Steps shutdown_steps_;
  bool shutting_down_ = false;
  std::atomic<bool> quit_requested_ = false;
};

// The current runtime's one `T`: `static Shop& Instance() { return engine::Single<Shop>(); }`.
template <class T>
T& Single() {
  return Runtime::Current().Get<T>();
}

// A class-wide or file-wide variable with one value in each runtime:
//   static inline engine::PerRuntime<int> counter{1};   ...   ++*counter;
template <class T>
class PerRuntime {
 public:
  PerRuntime() : make_([] { return std::make_shared<T>(); }) {}
  explicit PerRuntime(T initial) : make_([initial] { return std::make_shared<T>(initial); }) {}
  PerRuntime(const PerRuntime&) = delete;

  T& operator*() const {
    Runtime& runtime = Runtime::Current();
    void* found = runtime.Find(slot_);
    return *static_cast<T*>(found ? found : runtime.Store(slot_, make_()));
  }
  T* operator->() const { return &**this; }

 private:
  size_t slot_ = Runtime::NewSlot();
  std::function<std::shared_ptr<void>()> make_;
};

}  // namespace engine
