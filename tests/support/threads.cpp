/*
 * Runs a test's work on threads and turns what they throw into test failures. Threads only count
 * their exceptions by message, under the mutex; the failures are reported by the thread that calls
 * Join.
 */
#include "support/threads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <exception>

namespace soccer::test {

void TestThreads::Start(std::function<void()> work) {
  threads_.emplace_back([this, work = std::move(work)] {
    std::string failure;
    try {
      work();
      return;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "something that is no std::exception";
    }
    const std::lock_guard lock(mutex_);
    ++failures_[failure];
  });
}

void LeaveTheMachineToOthers() {
  // On Linux each thread has a niceness of its own. Only lowered, which needs no permission.
  constexpr int kNice = 10;
  // Given a thread's id, Linux changes that thread alone, so the thread concerned must call this
  // itself.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
}

void TestThreads::Join() {
  const size_t started = threads_.size();
  // Destroying a jthread joins it. This comes before the lock, as a failing thread needs the mutex
  // to finish.
  threads_.clear();
  const std::lock_guard lock(mutex_);
  for (const auto& [failure, count] : failures_) {
    ADD_FAILURE() << count << " of " << started << " threads threw: " << failure;
  }
  failures_.clear();
}

}  // namespace soccer::test
