#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {
class ByteBudget;
}

namespace soccer::server {

// Turns at hashing passwords, and at checking them. Each takes a core and its working memory for
// a while, so no more run at once than the machine has cores (or a quarter of the budget holds),
// and each first sets its memory aside from the server's budget, past which hashing can then never
// take the process. The others wait their turn in the order they came, for a bounded time, and are
// then refused as the server being busy (`Code::kTooSoon`), which tells the user to try again a
// little later. Any thread.
class PasswordHashing {
 public:
  static constexpr std::chrono::milliseconds kPatience{1500};

  // Without a budget, as in a bare test of the rules, only the cores count.
  explicit PasswordHashing(engine::ByteBudget* budget, size_t at_once = 0,
                           std::chrono::milliseconds patience = kPatience);
  PasswordHashing(const PasswordHashing&) = delete;
  PasswordHashing& operator=(const PasswordHashing&) = delete;

  // A turn is waited for from `since`, when the call that asks for it came.
  std::string Hash(std::string_view password,
                   std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now());
  bool Verify(const std::string& hash, std::string_view password,
              std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now());

  // How many run at once.
  size_t Places() const { return at_once_; }
  // The memory that the places not running now would take, which the rest of the server leaves
  // them, so that a turn never waits for the budget while others fill it.
  size_t IdleMemory() const { return idle_memory_.load(std::memory_order_relaxed); }

  static size_t Cores();
  // How many may run at once by default: one a core, but never more than a quarter of the budget
  // holds, so that a flood of logins leaves the rest of it to everybody else's calls.
  static size_t PlacesWithin(const engine::ByteBudget* budget);

 private:
  class Turn;

  void Enter(std::chrono::steady_clock::time_point since);
  void Leave();

  engine::ByteBudget* const budget_;
  const size_t at_once_;
  const std::chrono::milliseconds patience_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t running_ = 0;
  std::atomic<size_t> idle_memory_;
  // The callers waiting, first come first.
  std::list<char> waiting_;
};

}  // namespace soccer::server
