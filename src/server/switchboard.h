#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "engine/transport/sockets.h"
#include "server/store/store.h"

namespace soccer::server {

// The one event loop of the realtime, master and rendezvous services, with their clock. It runs
// either on a thread of its own by the wall clock, or step by step on a virtual one.
class Switchboard {
 public:
  explicit Switchboard(Store& store) : store_(store) {}

  engine::EventLoop& Loop() { return loop_; }
  // Seconds since the start.
  double Now() const { return now_; }
  // For time limits: runs about ten times a second.
  void OnTick(std::function<void()> tick) { ticks_.push_back(std::move(tick)); }

  // Runs `work` in the store without holding up the loop, then `done` on the loop. The result is
  // empty when the work threw.
  template <class Result>
  void Ask(std::function<std::optional<Result>(World&)> work,
           std::function<void(std::optional<Result>)> done) {
    Remember(store_.Post([this, work = std::move(work), done = std::move(done)](World& world) {
      try {
        loop_.Post(std::bind(done, work(world)));
      } catch (...) {
        loop_.Post(std::bind(done, std::nullopt));
        throw;
      }
    }));
  }

  void StartThread();
  // Instead of the thread: moves the clock on, and returns when all that had arrived is answered.
  void Step(double seconds);
  // Must come before the services are destroyed.
  void Stop();

 private:
  void Remember(std::future<void> question);
  void Tick();
  void TickByWallClock(std::chrono::steady_clock::time_point start);

  Store& store_;
  engine::EventLoop loop_;
  std::vector<std::function<void()>> ticks_;
  std::deque<std::future<void>> questions_;
  double now_ = 0;
  double next_tick_ = 0;
  std::jthread thread_;
};

}  // namespace soccer::server
