// Threads of a test. An exception that escapes a thread of its own ends the whole test program, and
// every test after it; here it fails the test, with its message.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace soccer::test {

//   TestThreads crowd;
//   for (int i = 0; i < 8; ++i) crowd.Start([&, i] { Hammer(i); });
//   ...
//   crowd.Join();  // or at the end of its scope
class TestThreads {
 public:
  TestThreads() = default;
  TestThreads(const TestThreads&) = delete;
  ~TestThreads() { Join(); }

  void Start(std::function<void()> work);
  // Waits for every thread, then fails the test once for each different thing that they threw.
  void Join();

 private:
  std::vector<std::jthread> threads_;
  std::mutex mutex_;
  std::map<std::string, int> failures_;  // how many threads threw each
};

// For a thread that stands for users on machines of their own: it has the CPU mostly when the
// server and the player that share this machine with it leave some, as if it were elsewhere,
// whatever this system's scheduler makes of sessions.
void LeaveTheMachineToOthers();

}  // namespace soccer::test
