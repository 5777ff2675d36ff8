#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace soccer::server::web {

// A bounded queue of calls, and the threads that answer them.
class Workers {
 public:
  Workers(int threads, size_t most_waiting);
  ~Workers() { Stop(); }

  // False when too many wait already.
  bool Add(std::function<void()> job);

  // Lets the calls being answered finish, and drops the rest.
  void Stop();

 private:
  void Run();

  const size_t most_waiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> waiting_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace soccer::server::web
