/*
 * Routes log lines and failures to the current runtime's sink, or to standard error when there is
 * no sink or no runtime. Log obeys log_enabled; the failure functions all end in ReportFailure,
 * which ignores it and also records the text.
 */
#include "engine/core/diagnostics.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr size_t kMostFaultsKept = 1000;

void Write(const Diagnostics* diagnostics, LogLevel level, std::string_view text) {
  if (diagnostics && diagnostics->sink) return diagnostics->sink(level, text);
  // Indexed by the level's number, so the order must match LogLevel.
  constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  const std::string line = fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], text);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime && !runtime->Diagnosis().log_enabled) return;
  Write(runtime ? &runtime->Diagnosis() : nullptr, level, text);
}

void ReportFailure(std::string_view what) {
  Runtime* runtime = Runtime::CurrentOrNull();
  Diagnostics* diagnostics = runtime ? &runtime->Diagnosis() : nullptr;
  if (diagnostics) {
    ++diagnostics->fault_count;
    // A failure that comes back every frame must not flood the memory or the log.
    std::vector<std::string>& faults = diagnostics->faults;
    // A repeated text, or a new one once 1000 are kept, raises fault_count but is neither stored
    // nor printed. Without a runtime nothing is recorded, so repeats are printed too.
    if (faults.size() >= kMostFaultsKept || std::ranges::find(faults, what) != faults.end()) return;
    faults.emplace_back(what);
  }
  Write(diagnostics, LogLevel::kError, what);
}

void ReportMissing(std::string_view kind, std::string_view name) {
  ReportFailure(fmt::format("missing {}: {}", kind, name));
}

void ReportCurrentException(const char* where) {
  try {
    // Rethrows the exception being handled to find its type; outside a catch block this would end
    // the program.
    throw;
  } catch (const std::exception& error) {
    ReportFailure(fmt::format("{}: {}", where, error.what()));
  } catch (...) {
    ReportFailure(fmt::format("{}: unknown exception", where));
  }
}

}  // namespace engine
