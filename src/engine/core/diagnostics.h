#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { kInfo, kWarning, kError };

// One runtime's log, and its count of what went wrong. Tests fail on any entry of `faults`.
struct Diagnostics {
  // Off silences `Log`; faults are still printed and counted.
  bool log_enabled = true;
  // Replaces the standard error stream.
  std::function<void(LogLevel, std::string_view)> sink;
  // Caught failures and missing content, oldest first. Only the first thousand texts are kept.
  std::vector<std::string> faults;
  int fault_count = 0;
};

void Log(LogLevel level, std::string_view text);

// Counts something that must never happen, and lets the game go on.
void ReportFailure(std::string_view what);
// Counts content that should exist: `ReportMissing("sprite", name)`.
void ReportMissing(std::string_view kind, std::string_view name);
// Counts the exception being handled.
void ReportCurrentException(const char* where);

// The boundary around every entry into game code. Returns whether `call` ran to its end.
template <class F>
bool Guarded(const char* where, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    ReportCurrentException(where);
    return false;
  }
}

}  // namespace engine
