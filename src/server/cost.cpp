/*
 * Holds a running time and a caller's address for each thread; being thread-local, they need no
 * lock.
 */
#include "server/cost.h"

namespace soccer::server {
namespace {

thread_local std::chrono::nanoseconds t_spent{0};
thread_local std::string t_caller;

}  // namespace

std::chrono::nanoseconds TimeSpentForThisThread() { return t_spent; }

void SpendForThisThread(std::chrono::nanoseconds time) { t_spent += time; }

// Keeps the outer caller and puts it back at the end, so scopes may nest but must end in reverse
// order.
CallsFor::CallsFor(const std::string& address) : before_(std::move(t_caller)) {
  t_caller = address;
}

CallsFor::~CallsFor() { t_caller = std::move(before_); }

const std::string& CallerOfThisThread() { return t_caller; }

}  // namespace soccer::server
