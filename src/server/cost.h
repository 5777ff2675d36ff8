#pragma once

#include <chrono>
#include <string>

namespace soccer::server {

// The time that the calls made on this thread have taken of what the server has only so much of:
// the store's thread, its readers, and the cores that hash passwords. The web server weighs each
// address's calls by it, so that a fair share counts what its calls cost, not only how many they
// were.
std::chrono::nanoseconds TimeSpentForThisThread();
void SpendForThisThread(std::chrono::nanoseconds time);

// Whom the calls made on this thread are for, while one lives: the address they came from, by
// which the store shares its thread among callers. Nobody in particular (empty) otherwise.
class CallsFor {
 public:
  explicit CallsFor(const std::string& address);
  CallsFor(const CallsFor&) = delete;
  ~CallsFor();

 private:
  std::string before_;
};
const std::string& CallerOfThisThread();

}  // namespace soccer::server
