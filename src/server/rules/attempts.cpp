#include "server/rules/attempts.h"

#include <algorithm>
#include <bit>

namespace soccer::server {

int64_t Attempts::Wait(const Failures& failures) const {
  const int beyond = failures.count - limits_.logins_before_delay;
  if (beyond < 0) return 0;
  const int64_t longest = limits_.longest_login_delay_seconds;
  // Doubling past the longest wait would only overflow.
  if (beyond >= 62) return longest;
  return std::min(longest, int64_t{limits_.login_delay_seconds} << beyond);
}

int64_t Attempts::WaitOf(Record& record, const std::string& key, int64_t now) {
  const auto found = record.find(key);
  if (found == record.end()) return 0;
  return std::max<int64_t>(0, found->second.last + Wait(found->second) - now);
}

void Attempts::Count(Record& record, const std::string& key, int64_t now) {
  // A quiet spell as long as the longest wait forgives everything before it.
  const auto is_stale = [&](const Failures& failures) {
    return now - failures.last > limits_.longest_login_delay_seconds;
  };
  Failures& failures = record[key];
  if (is_stale(failures)) failures.count = 0;
  ++failures.count;
  failures.last = now;
  // Each stale entry goes the next time the table has doubled, so that it stays bounded.
  if (record.size() >= 1024 && std::has_single_bit(record.size())) {
    std::erase_if(record, [&](const auto& entry) { return is_stale(entry.second); });
  }
}

int64_t Attempts::StartLogin(const std::string& account, const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  const int64_t wait =
      std::max(WaitOf(by_account_, account, now), WaitOf(by_address_, address, now));
  if (wait > 0) return wait;
  Count(by_account_, account, now);
  Count(by_address_, address, now);
  return 0;
}

void Attempts::LoginSucceeded(const std::string& account, const std::string& address) {
  const std::lock_guard lock(mutex_);
  by_account_.erase(account);
  if (const auto found = by_address_.find(address); found != by_address_.end()) {
    if (--found->second.count == 0) by_address_.erase(found);
  }
}

bool Attempts::Hourly::Take(const std::string& address, int64_t now, int most) {
  constexpr int64_t kHour = 3600;
  if (now / kHour != hour) {
    hour = now / kHour;
    made.clear();
  }
  int& count = made[address];
  if (count >= most) return false;
  ++count;
  return true;
}

bool Attempts::TakeGuest(const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  return guests_.Take(address, now, limits_.guests_per_address_per_hour);
}

bool Attempts::TakeAccount(const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  return accounts_.Take(address, now, limits_.accounts_per_address_per_hour);
}

}  // namespace soccer::server
