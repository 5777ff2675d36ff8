/*
 * Answers each request with kUnavailable before the call returns, so code waiting on its callback
 * goes on even where no working service is installed.
 */
#include "engine/platform/services.h"

#include <fmt/ranges.h>

#include <fmt/format.h>
#include "engine/core/diagnostics.h"
#include "engine/core/runtime.h"

namespace engine {

void AdvertService::Show(const std::string&, const ServiceCallback& done) {
  if (done) done(ServiceResult::kUnavailable);
}

void ShareService::Share(const ShareContent&, const ServiceCallback& done) {
  if (done) done(ServiceResult::kUnavailable);
}

void OutsideLoginService::LogIn(const std::string&, const Callback& done) {
  if (done) done(ServiceResult::kUnavailable, {});
}

void UsageLog::Record(Entry entry) {
  constexpr size_t kKept = 1000;
  if (echo) Log(LogLevel::kInfo, fmt::format("usage: {} {}", entry.name, entry.parameters));
  // At 1000 entries the oldest makes room, so the 1001st leaves entries 2 to 1001, still in order.
  if (entries_.size() == kKept) entries_.erase(entries_.begin());
  entries_.push_back(std::move(entry));
}

Services& Services::Current() {
  static const PerRuntime<Services> services;
  return *services;
}

}  // namespace engine
