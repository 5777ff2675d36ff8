/*
 * Queues threads for a limited number of password hashes and accounts for their memory. `Hash` and
 * `Verify` each hold a `Turn` on the stack, whose constructor calls `Enter` and whose destructor
 * calls `Leave`, even when hashing throws. The mutex guards the queue and the running count; the
 * condition variable wakes the waiters when either changes.
 */
#include "server/rules/password_hashing.h"

#include <algorithm>
#include <thread>

#include "engine/transport/byte_budget.h"
#include "server/cost.h"
#include "server/rules/refusal.h"
#include "server/store/secrets.h"

namespace soccer::server {
namespace {

// Memory that the rest of the server gives back wakes nobody here, so the first in line looks
// again this often while the budget is what holds it up.
constexpr std::chrono::milliseconds kLookAgain{10};

}  // namespace

// A core's time, spent for the caller.
class PasswordHashing::Turn {
 public:
  // If `Enter` refuses, no `Turn` exists and `Leave` never runs, which fits, as nothing was taken.
  // The clock starts after the wait, so that only hashing is charged.
  Turn(PasswordHashing& hashing, std::chrono::steady_clock::time_point since) : hashing_(hashing) {
    hashing_.Enter(since);
    started_ = std::chrono::steady_clock::now();
  }
  Turn(const Turn&) = delete;
  ~Turn() {
    SpendForThisThread(std::chrono::steady_clock::now() - started_);
    hashing_.Leave();
  }

 private:
  PasswordHashing& hashing_;
  std::chrono::steady_clock::time_point started_;
};

PasswordHashing::PasswordHashing(engine::ByteBudget* budget, size_t at_once,
                                 std::chrono::milliseconds patience)
    : budget_(budget),
      at_once_(at_once > 0 ? at_once : PlacesWithin(budget)),
      patience_(patience),
      idle_memory_(at_once_ * kPasswordHashMemory) {}

// `hardware_concurrency` may return 0 when it can't tell.
size_t PasswordHashing::Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

size_t PasswordHashing::PlacesWithin(const engine::ByteBudget* budget) {
  if (!budget) return Cores();
  return std::clamp<size_t>(budget->Most() / 4 / kPasswordHashMemory, 1, Cores());
}

std::string PasswordHashing::Hash(std::string_view password,
                                  std::chrono::steady_clock::time_point since) {
  const Turn turn(*this, since);
  return HashPassword(password);
}

bool PasswordHashing::Verify(const std::string& hash, std::string_view password,
                             std::chrono::steady_clock::time_point since) {
  const Turn turn(*this, since);
  return VerifyPassword(hash, password);
}

void PasswordHashing::Enter(std::chrono::steady_clock::time_point since) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = since + patience_;
  std::unique_lock lock(mutex_);
  const auto place = waiting_.insert(waiting_.end(), 0);
  // `Take` comes last because its success already holds the memory; asked earlier, it would take
  // some for a caller who can't go yet.
  const auto may_go = [&] {
    return place == waiting_.begin() && running_ < at_once_ &&
           (!budget_ || budget_->Take(kPasswordHashMemory));
  };
  while (!may_go()) {
    if (Clock::now() >= deadline) {
      waiting_.erase(place);
      // Whoever is first now may be asleep until his own deadline and has to look again.
      changed_.notify_all();
      throw Refusal(Code::kTooSoon, "1");
    }
    const bool is_first = place == waiting_.begin() && running_ < at_once_;
    changed_.wait_until(lock, is_first ? std::min(deadline, Clock::now() + kLookAgain) : deadline);
  }
  waiting_.erase(place);
  ++running_;
  idle_memory_ -= kPasswordHashMemory;
  // The next in line may have a core too.
  changed_.notify_all();
}

void PasswordHashing::Leave() {
  {
    const std::lock_guard lock(mutex_);
    --running_;
    idle_memory_ += kPasswordHashMemory;
    // Given back under the lock, so that a woken waiter sees the place and the memory free
    // together.
    if (budget_) budget_->Give(kPasswordHashMemory);
  }
  changed_.notify_all();
}

}  // namespace soccer::server
