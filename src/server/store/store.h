#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace soccer::server {

class World;

// In the store's folder.
inline constexpr char kDatabaseFile[] = "server.sqlite";

// The one thread that runs all rules and owns the database, inside a runtime of its own that holds
// the game's tables. Every service reaches the server's state through here.
class Store {
 public:
  struct Options {
    std::filesystem::path folder;
    // Unix seconds; called on the store's thread.
    std::function<int64_t()> calendar;
    std::optional<uint64_t> seed;
  };

  // Throws when the database cannot be opened.
  explicit Store(Options options);
  // Finishes the work that was handed in.
  ~Store();

  // Runs `work` as one transaction and waits for it. When it throws nothing is kept, and the
  // exception comes out here. Any thread but the store's own may call this.
  template <class F>
  auto Transact(F work) {
    using Result = std::invoke_result_t<F&, World&>;
    if constexpr (std::is_void_v<Result>) {
      Post(std::ref(work)).get();
    } else {
      std::optional<Result> result;
      Post([&](World& world) { result = work(world); }).get();
      return std::move(*result);
    }
  }
  // The same without waiting.
  std::future<void> Post(std::function<void(World&)> work);

 private:
  struct Job {
    std::function<void(World&)> work;
    std::promise<void> done;
  };

  void Serve(std::promise<void> opened);
  std::optional<Job> NextJob();

  const Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::jthread thread_;
};

}  // namespace soccer::server
