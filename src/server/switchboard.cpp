/*
 * Runs the ticks, and keeps a future for work given to the store. That work posts its answer to
 * the loop before its future is ready. So Step waits on the futures, then polls again to deliver
 * the answers.
 */
#include "server/switchboard.h"

#include <pthread.h>

namespace soccer::server {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::duration<double>;

constexpr auto kTickInterval = 100ms;

}  // namespace

void Switchboard::Remember(std::future<void> question) {
  // Stops at the first unfinished one, so finished ones behind it stay until later.
  while (!questions_.empty() && questions_.front().wait_for(0s) == std::future_status::ready) {
    questions_.pop_front();
  }
  questions_.push_back(std::move(question));
}

void Switchboard::Tick() {
  for (const auto& tick : ticks_) tick();
}

void Switchboard::TickByWallClock(std::chrono::steady_clock::time_point start) {
  now_ = Duration(std::chrono::steady_clock::now() - start).count();
  Tick();
  loop_.After(kTickInterval, [this, start] { TickByWallClock(start); });
}

void Switchboard::StartThread() {
  thread_ = std::jthread([this] {
    // So that it can be told apart from the web server's threads, by `top -H` for one.
    pthread_setname_np(pthread_self(), "switchboard");
    TickByWallClock(std::chrono::steady_clock::now());
    loop_.Run();
  });
}

void Switchboard::Step(double seconds) {
  now_ += seconds;
  // At most one tick a step: 5 seconds from 0 ticks once, the next being due at 5.1.
  if (now_ >= next_tick_) {
    next_tick_ = now_ + Duration(kTickInterval).count();
    loop_.Post([this] { Tick(); });
  }
  while (loop_.Poll() || !questions_.empty()) {
    for (const std::future<void>& question : std::exchange(questions_, {})) question.wait();
  }
}

void Switchboard::Stop() {
  loop_.Stop();
  // Joined first, as the loop's thread may change `questions_` too.
  if (thread_.joinable()) thread_.join();
  for (const std::future<void>& question : std::exchange(questions_, {})) question.wait();
}

}  // namespace soccer::server
