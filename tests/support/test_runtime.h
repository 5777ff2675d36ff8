#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace soccer::test {

// A fresh folder that is removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A bare, current runtime on the virtual clock, with an empty data folder. Any fault that it counts
// and the test does not take fails the test.
class TestRuntime {
 public:
  explicit TestRuntime(uint64_t seed = 1);
  ~TestRuntime();

  engine::Runtime& operator*() { return runtime_; }
  engine::Runtime* operator->() { return &runtime_; }

  // Each frame first waits for whatever is in flight.
  void RunFrames(int count, double frame_seconds = 1.0 / 60);
  void Run(double seconds, double frame_seconds = 1.0 / 60);
  // For tests of failure: the faults so far, which then no longer count.
  std::vector<std::string> TakeFaults();

 private:
  TempFolder folder_;
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_{runtime_};
};

}  // namespace soccer::test
