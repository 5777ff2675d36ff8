/*
 * Runs coroutines on behalf of components, a stretch at a time. Awaiting a time, a condition or a
 * phase lands in Promise::await_transform, which notes on the SequenceRun what to wait for; the
 * Scheduler then asks IsDue at three phases and calls Resume. A run keeps its nested coroutines as
 * a stack and continues the innermost. Stopping a run that is executing only sets a flag, and its
 * coroutines are let go once control is back in Resume.
 */
#include "engine/scene/sequence.h"

#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/scene/sequence_run.h"

namespace engine {
namespace {

using Wait = SequenceRun::Wait;

// The clock's readings are floats: a wait of whole frames must not lose one to their rounding.
constexpr double kWaitTolerance = 2e-4;

class Scheduler {
 public:
  Scheduler() {
    Runtime& runtime = Runtime::Current();
    runtime.AddStep(Phase::kFixedPhysics, [this] { Resume(Wait::kFixedStep, Wait::kFixedStep); });
    // Takes the waits from kTime to kCondition in enumerator order; kRealTime has to lie between
    // them, as no other step resumes it.
    runtime.AddStep(Phase::kSequences, [this] { Resume(Wait::kTime, Wait::kCondition); });
    runtime.AddStep(Phase::kEndOfFrame, [this] {
      Resume(Wait::kEndOfFrame, Wait::kEndOfFrame);
      std::erase_if(runs_, [](const auto& run) { return run->stopped; });
    });
  }

  void Add(std::shared_ptr<SequenceRun> run) { runs_.push_back(std::move(run)); }

 private:
  // Those that start meanwhile wait for the next round.
  void Resume(Wait first, Wait last) {
    for (size_t i = 0, count = runs_.size(); i < count; ++i) {
      // Starting a sequence may reallocate runs_, so the loop goes by index and refers to the run
      // itself, not to its slot.
      SequenceRun& run = *runs_[i];
      if (run.stopped || run.wait < first || run.wait > last) continue;
      bool due = false;
      if (!Guarded("wait condition", [&] { due = run.IsDue(); })) run.Stop();
      if (due && !run.stopped) run.Resume();
    }
  }

  std::vector<std::shared_ptr<SequenceRun>> runs_;
};

}  // namespace

SequenceHandle SequenceRun::Start(Component& owner, Sequence sequence, bool is_delayed_call) {
  const auto run = std::make_shared<SequenceRun>();
  run->owner = owner;
  run->is_delayed_call = is_delayed_call;
  run->Enter(run->root.emplace(std::move(sequence)).coroutine_);
  std::erase_if(owner.runs_, [](const auto& other) { return other.expired(); });
  owner.runs_.push_back(run);
  Single<Scheduler>().Add(run);
  // Already listed with its owner, so StopAll works from inside the body. The first stretch runs
  // here, up to its first wait.
  run->Resume();
  return SequenceHandle(run);
}

void SequenceRun::StopAll(Component& owner, bool delayed_calls) {
  for (const auto runs = owner.runs_; const auto& weak : runs) {
    const auto run = weak.lock();
    if (run && run->is_delayed_call == delayed_calls) run->Stop();
  }
}

void SequenceRun::WaitFor(Wait kind, double seconds) {
  wait = kind;
  wait_frame = Time().Frame();
  until = (kind == Wait::kRealTime ? Time().SinceStartup() : Time().Now()) + seconds;
}

void SequenceRun::Enter(Sequence::Coroutine coroutine) {
  coroutine.promise().run = this;
  stack.push_back(coroutine);
}

bool SequenceRun::IsDue() const {
  const Clock& clock = Time();
  if (wait == Wait::kFixedStep || wait == Wait::kEndOfFrame) return true;
  if (clock.Frame() == wait_frame) return false;
  if (wait == Wait::kCondition) return !condition || condition();
  return (wait == Wait::kRealTime ? clock.SinceStartup() : clock.Now()) >= until - kWaitTolerance;
}

void SequenceRun::Resume() {
  executing = true;
  // NextFrame counts on this: it waits for kCondition and sets none, which IsDue takes as met from
  // the next frame on.
  condition = nullptr;
  while (!stopped) {
    const Sequence::Coroutine innermost = stack.back();
    innermost.resume();
    if (stack.back() != innermost) continue;  // It has entered a nested sequence.
    if (!innermost.done()) break;
    // When A awaits B the stack is A, B; once B is done it is popped and A goes on in this same
    // call, without losing a frame.
    stack.pop_back();
    if (!stack.empty()) continue;
    // Only the outermost coroutine's failure gets here; a nested one's is thrown again in its
    // parent by await_resume.
    if (const std::exception_ptr failure = innermost.promise().failure) {
      const std::string where = "sequence of " + (owner ? owner->TypeName() : "a lost owner");
      Guarded(where.c_str(), [&] { std::rethrow_exception(failure); });
    }
    stopped = true;
  }
  executing = false;
  if (stopped) Stop();
}

void SequenceRun::Stop() {
  stopped = true;
  if (executing) return;
  stack.clear();
  root.reset();
}

bool SequenceHandle::Running() const {
  const auto run = run_.lock();
  return run && !run->stopped;
}

void SequenceHandle::Stop() const {
  if (const auto run = run_.lock()) run->Stop();
}

void Sequence::Nested::await_suspend(Coroutine parent) const { parent.promise().run->Enter(child); }

void Sequence::Nested::await_resume() const {
  if (child.promise().failure) std::rethrow_exception(child.promise().failure);
}

using Promise = Sequence::promise_type;

Sequence::Pause Promise::await_transform(Seconds wait) {
  // Zero or less becomes -1: at time 8 that makes until 7, due whatever the rounding, though IsDue
  // still holds it to the next frame.
  run->WaitFor(Wait::kTime, wait.value > 0 ? wait.value : -1);
  return {};
}

Sequence::Pause Promise::await_transform(RealSeconds wait) {
  run->WaitFor(Wait::kRealTime, wait.value > 0 ? wait.value : -1);
  return {};
}

Sequence::Pause Promise::await_transform(NextFrame) {
  run->WaitFor(Wait::kCondition);
  return {};
}

Sequence::Pause Promise::await_transform(NextFixedStep) {
  run->WaitFor(Wait::kFixedStep);
  return {};
}

Sequence::Pause Promise::await_transform(EndOfFrame) {
  run->WaitFor(Wait::kEndOfFrame);
  return {};
}

Sequence::Pause Promise::await_transform(Until& wait) {
  // A condition already met costs no frame. A stopped run does not ask it but suspends, so that
  // Resume can end it.
  if (!run->stopped && wait.condition()) return {.skip = true};
  run->WaitFor(Wait::kCondition);
  run->condition = wait.condition;
  return {};
}

Sequence::Pause Promise::await_transform(SequenceHandle& other) {
  Until ended([other] { return !other.Running(); });
  return await_transform(ended);
}

}  // namespace engine
