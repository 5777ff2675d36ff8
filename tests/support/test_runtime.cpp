/*
 * Gives a test an engine runtime whose data folder, clock, calendar and seed are its own, so that
 * runs repeat alike. Frames advance only when the test asks, and faults left over at the end
 * become test failures.
 */
#include "support/test_runtime.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace soccer::test {

using namespace std::chrono_literals;

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "soccer-test-XXXXXX";
  // mkdtemp writes the name it chose over the X's, in `pattern` itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a file that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TestRuntime::TestRuntime(uint64_t seed) : runtime_({.data_folder = folder_.Path(), .seed = seed}) {
  runtime_.Time().StartAt(100);
  runtime_.Time().SetCalendar(std::chrono::sys_days(2026y / 3 / 14) + 12h);
  runtime_.Diagnosis().log_enabled = false;
}

TestRuntime::~TestRuntime() {
  for (const std::string& fault : TakeFaults()) ADD_FAILURE() << fault;
}

void TestRuntime::RunFrames(int count, double frame_seconds) {
  for (int i = 0; i < count; ++i) {
    // A failed assertion returns from here, so the remaining frames are not run.
    ASSERT_TRUE(runtime_.Mail()->WaitUntilIdle(60s)) << "background work never ended";
    runtime_.RunFrame(frame_seconds);
  }
}

void TestRuntime::Run(double seconds, double frame_seconds) {
  // Rounded, not cut: half a second at 1/60 is 30 frames even when the division falls a hair
  // short.
  RunFrames(static_cast<int>(std::lround(seconds / frame_seconds)), frame_seconds);
}

std::vector<std::string> TestRuntime::TakeFaults() {
  runtime_.Diagnosis().fault_count = 0;
  return std::exchange(runtime_.Diagnosis().faults, {});
}

}  // namespace soccer::test
