/*
 * Runs a game's frames on one thread and lets other threads hand it work through the mailbox. A
 * frame runs the input steps, the posted work, the start steps, as many fixed rounds as the clock
 * grants, then the remaining phases in enum order. Instances sit in numbered slots for lookup and
 * in a list that records their order of creation for teardown.
 */
#include "engine/core/runtime.h"

#include <random>
#include <stdexcept>

namespace engine {

void Mailbox::Post(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  if (!closed_) posted_.push_back(std::move(work));
}

Mailbox::InFlight Mailbox::BeginWork() {
  const std::lock_guard lock(mutex_);
  ++in_flight_;
  // The deleter does the counting. Its captured shared pointer keeps the mailbox alive until the
  // last token is dropped, even after the runtime has gone.
  return InFlight(this, [self = shared_from_this()](void*) {
    const std::lock_guard lock(self->mutex_);
    if (--self->in_flight_ == 0) self->idle_.notify_all();
  });
}

bool Mailbox::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return in_flight_ == 0 || idle_.wait_for(lock, limit, [this] { return in_flight_ == 0; });
}

std::vector<std::function<void()>> Mailbox::Take() {
  const std::lock_guard lock(mutex_);
  // Work that posts more while it runs fills the new, empty queue and so waits for the next frame.
  return std::exchange(posted_, {});
}

void Mailbox::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  // The dropped closures are destroyed after the mutex is released, so their destructors may call
  // Post, which now ignores them.
  Take();
}

Runtime::Runtime() : Runtime(Options()) {}

Runtime::Runtime(Options options) : options_(std::move(options)) {
  std::random_device device;
  const uint64_t seed = options_.seed ? *options_.seed : uint64_t{device()} << 32 | device();
  game_random_.Seed(seed);
  decor_random_.Seed(~seed);
}

Runtime::~Runtime() {
  Runtime* const previous = std::exchange(current_, this);
  shutting_down_ = true;
  mailbox_->Close();
  for (size_t i = 0; i < shutdown_steps_.size(); ++i) Guarded("shutdown", *shutdown_steps_[i]);
  // Steps may hold pointers to instances, as Input's does, so they go first.
  for (Steps& steps : steps_) steps.clear();
  while (!instances_.empty()) {
    // The entry leaves the list before its destructor runs, so an instance created by that
    // destructor is appended safely and destroyed by a later round.
    auto [slot, instance] = std::move(instances_.back());
    instances_.pop_back();
    instance.reset();
    slots_[slot] = nullptr;
  }
  current_ = previous == this ? nullptr : previous;
}

void Runtime::RunFrame(double real_seconds) {
  const Scope scope(*this);
  clock_.BeginFrame(real_seconds);
  RunPhase(Phase::kInput);
  for (auto& work : mailbox_->Take()) Guarded("posted work", work);
  RunPhase(Phase::kStart);
  while (clock_.BeginFixedStep()) {
    RunPhase(Phase::kFixedNetwork);
    RunPhase(Phase::kFixedUpdate);
    RunPhase(Phase::kFixedPhysics);
  }
  for (int phase = static_cast<int>(Phase::kPointer); phase < static_cast<int>(Phase::kCount);) {
    RunPhase(static_cast<Phase>(phase++));
  }
}

void Runtime::RunPhase(Phase phase) {
  const Steps& steps = steps_[static_cast<int>(phase)];
  // The live size is read each round, so a step added to this phase runs in the same pass.
  for (size_t i = 0; i < steps.size(); ++i) Guarded("frame step", *steps[i]);
}

void Runtime::AddStep(Phase phase, std::function<void()> step) {
  steps_[static_cast<int>(phase)].push_back(
      std::make_unique<std::function<void()>>(std::move(step)));
}

void Runtime::AddShutdownStep(std::function<void()> step) {
  shutdown_steps_.push_back(std::make_unique<std::function<void()>>(std::move(step)));
}

void Runtime::ThrowNoRuntime() { throw std::logic_error("this thread has no current runtime"); }

size_t Runtime::NewSlot() {
  // Numbers are process-wide, so a type has the same slot in each runtime.
  static std::atomic<size_t> next = 0;
  return next++;
}

void* Runtime::Store(size_t slot, std::shared_ptr<void> instance) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  slots_[slot] = instance.get();
  // An instance is listed once its constructor is done. One that its constructor asked for is
  // therefore listed earlier and destroyed later.
  instances_.emplace_back(slot, std::move(instance));
  return slots_[slot];
}

}  // namespace engine
