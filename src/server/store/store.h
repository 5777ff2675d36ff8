#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace soccer::server {

class Database;
class World;

// In the store's folder.
inline constexpr char kDatabaseFile[] = "server.sqlite";

// The one thread that runs all rules and owns the database, inside a runtime of its own that holds
// the game's tables. Every service reaches the server's state through here. The work waiting is
// taken by whom it is for (`CallsFor`): first that of the caller who has had least of the thread
// lately, so that one who asks little is answered at once however many others keep it busy, and
// those who keep it busy share it evenly.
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
    Timed timed;
    if constexpr (std::is_void_v<Result>) {
      Post(std::ref(work), &timed.took).get();
    } else {
      std::optional<Result> result;
      Post([&](World& world) { result = work(world); }, &timed.took).get();
      return std::move(*result);
    }
  }
  // The same without waiting.
  std::future<void> Post(std::function<void(World&)> work) {
    return Post(std::move(work), nullptr);
  }

  // Connections that read at once: each holds what it reads, megabytes of a replay, until the
  // caller has it.
  static constexpr size_t kReaders = 2;

  // Runs `read` on the calling thread with a connection of its own to the database, which only
  // reads, and sees what was committed before: for values so large that reading them on the
  // store's thread would keep every other call waiting meanwhile. `kReaders` run at once, and the
  // others wait their turn. Any thread but the store's own.
  template <class F>
  auto Read(F read) {
    std::optional<std::invoke_result_t<F&, Database&>> result;
    Reading([&](Database& database) { result = read(database); });
    return std::move(*result);
  }

 private:
  // What one caller's work has had of the thread lately: how long it ran, each second of it
  // counting for less as time goes on, by a half every `kHalfLife`.
  struct Caller {
    double seconds = 0;
    // Seconds on the store's clock when that was last counted.
    double counted = 0;
    // Orders callers by what they will have had at any one moment, as a count that would otherwise
    // need bringing to the same moment first: the natural logarithm of `seconds`, plus `counted`
    // in units of the time it takes to fall by a factor e.
    double order = -std::numeric_limits<double>::infinity();
    // Its jobs waiting or running.
    size_t jobs = 0;
  };
  using Callers = std::map<std::string, Caller>;
  struct Job {
    std::function<void(World&)> work;
    std::promise<void> done;
    // Set to how long it took, before it is done.
    std::chrono::nanoseconds* took = nullptr;
    Callers::iterator caller;
  };
  // Spends the time that a call took for its caller.
  struct Timed {
    Timed() = default;
    Timed(const Timed&) = delete;
    ~Timed();
    std::chrono::nanoseconds took{0};
  };

  std::future<void> Post(std::function<void(World&)> work, std::chrono::nanoseconds* took);
  void Reading(const std::function<void(Database&)>& read);

  void Serve(std::promise<void> opened);
  std::optional<Job> NextJob();
  // Counts what a job of `caller` took, that ran until `ended`.
  void Count(Callers::iterator caller, std::chrono::steady_clock::time_point ended,
             std::chrono::nanoseconds took);

  const Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  Callers callers_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool stopping_ = false;
  // Connections that only read, and how many are out.
  std::mutex readers_mutex_;
  std::condition_variable reader_free_;
  std::vector<std::unique_ptr<Database>> readers_;
  size_t readers_out_ = 0;
  std::jthread thread_;
};

}  // namespace soccer::server
