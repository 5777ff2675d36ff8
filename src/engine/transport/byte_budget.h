#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

// The bytes that a program sets aside for its peers, shared by everything that holds some: what
// is being received or sent, or working memory that a peer's request costs. Past its size, new
// work is refused rather than buffered. Any thread.
class ByteBudget {
 public:
  explicit ByteBudget(size_t most) : most_(most) {}
  ByteBudget(const ByteBudget&) = delete;
  ByteBudget& operator=(const ByteBudget&) = delete;

  // Sets that many bytes aside, or none and returns false when they would not fit.
  bool Take(size_t bytes) {
    size_t held = held_.load(std::memory_order_relaxed);
    do {
      if (bytes > most_ - held) return false;
    } while (!held_.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    return true;
  }
  void Give(size_t bytes) { held_.fetch_sub(bytes, std::memory_order_relaxed); }

  size_t Held() const { return held_.load(std::memory_order_relaxed); }
  size_t Most() const { return most_; }

 private:
  const size_t most_;
  std::atomic<size_t> held_ = 0;
};

// A holder's part of a budget, which it grows and shrinks as its buffers do, and gives back
// whole when it goes. An empty share belongs to no budget and takes whatever is asked.
class BudgetShare {
 public:
  BudgetShare() = default;
  explicit BudgetShare(ByteBudget* budget) : budget_(budget) {}
  BudgetShare(BudgetShare&& other) noexcept
      : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
  BudgetShare& operator=(BudgetShare&& other) noexcept {
    if (this != &other) {
      Release();
      budget_ = std::exchange(other.budget_, nullptr);
      bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
  }
  ~BudgetShare() { Release(); }

  // Holds exactly `bytes` from now on; false, with the share unchanged, when the budget cannot
  // give the difference.
  bool Resize(size_t bytes) {
    if (budget_ && bytes > bytes_ && !budget_->Take(bytes - bytes_)) return false;
    if (budget_ && bytes < bytes_) budget_->Give(bytes_ - bytes);
    bytes_ = bytes;
    return true;
  }
  // Grows by `bytes`; false, unchanged, when they do not fit.
  bool Grow(size_t bytes) { return Resize(bytes_ + bytes); }
  void Release() { Resize(0); }

  size_t Bytes() const { return bytes_; }

 private:
  ByteBudget* budget_ = nullptr;
  size_t bytes_ = 0;
};

}  // namespace engine
