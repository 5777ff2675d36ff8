/*
 * Counts failed logins and newly made guests and accounts, and turns the counts into waits or
 * refusals. A login is entered as failed in three records before its password is checked, and a
 * later call takes that back. Each public method here holds the one mutex for its whole run, so
 * checking and counting are a single step. The private helpers rely on that lock, and as the mutex
 * is not recursive they must not call a public method.
 */
#include "server/rules/attempts.h"

#include <algorithm>
#include <bit>

namespace soccer::server {
namespace {

std::string Pair(const std::string& account, const std::string& address) {
  return account + ' ' + address;
}

}  // namespace

bool Attempts::IsStale(const Failures& failures, int64_t now) const {
  // A quiet spell as long as the longest wait forgives everything before it.
  return now - failures.last > limits_.longest_login_delay_seconds;
}

// The wait starts once the count reaches free_failures and doubles with each failure after it.
// With 5 free, a delay of 2 seconds and a high limit, a count of 5 gives 2 seconds and a count of
// 7 gives 8. It runs from the last failure, so time already passed is taken off.
int64_t Attempts::WaitOf(const Record& record, const std::string& key, int free_failures,
                         int64_t now) const {
  const auto found = record.find(key);
  if (found == record.end()) return 0;
  const int beyond = found->second.count - free_failures;
  if (beyond < 0) return 0;
  const int64_t longest = limits_.longest_login_delay_seconds;
  // Doubling past the longest wait would only overflow.
  const int64_t wait =
      beyond >= 62 ? longest : std::min(longest, int64_t{limits_.login_delay_seconds} << beyond);
  return std::max<int64_t>(0, found->second.last + wait - now);
}

void Attempts::Count(Record& record, const std::string& key, int64_t now) {
  Failures& failures = record[key];
  if (IsStale(failures, now)) failures.count = 0;
  ++failures.count;
  failures.last = now;
  // Each stale entry goes the next time the table has doubled, so that it stays bounded.
  if (record.size() >= 1024 && std::has_single_bit(record.size())) {
    std::erase_if(record, [&](const auto& entry) { return IsStale(entry.second, now); });
  }
}

void Attempts::Uncount(Record& record, const std::string& key) {
  // The entry may have been swept as stale while the password was being checked, so a missing key
  // is no error. The time of the last failure is not wound back.
  if (const auto found = record.find(key); found != record.end()) {
    if (--found->second.count <= 0) record.erase(found);
  }
}

int64_t Attempts::StartLogin(const std::string& account, const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  const std::string pair = Pair(account, address);
  int64_t wait = WaitOf(by_address_, address, limits_.logins_before_delay, now);
  const auto tried = by_pair_.find(pair);
  if (tried != by_pair_.end() && !IsStale(tried->second, now)) {
    wait = std::max(wait, WaitOf(by_account_, account, limits_.logins_before_account_delay, now));
  }
  // A refused login is not counted and leaves the last failure's time alone, so asking early does
  // not lengthen the wait.
  if (wait > 0) return wait;
  Count(by_address_, address, now);
  Count(by_pair_, pair, now);
  Count(by_account_, account, now);
  return 0;
}

void Attempts::LoginSucceeded(const std::string& account, const std::string& address) {
  const std::lock_guard lock(mutex_);
  by_pair_.erase(Pair(account, address));
  Uncount(by_account_, account);
  Uncount(by_address_, address);
}

void Attempts::LoginUnchecked(const std::string& account, const std::string& address) {
  const std::lock_guard lock(mutex_);
  Uncount(by_pair_, Pair(account, address));
  Uncount(by_account_, account);
  Uncount(by_address_, address);
}

bool Attempts::Hourly::Take(const std::string& address, int64_t now, int most) {
  constexpr int64_t kHour = 3600;
  // Hours are fixed slots of the clock, not a sliding window: 7199 falls in slot 1 and 7200 in
  // slot 2, where each address starts from nothing.
  if (now / kHour != hour) {
    hour = now / kHour;
    made.clear();
  }
  int& count = made[address];
  if (count >= most) return false;
  ++count;
  return true;
}

// Needs the time that Take was given, not the present one, so that both name the same slot.
void Attempts::Hourly::GiveBack(const std::string& address, int64_t now) {
  constexpr int64_t kHour = 3600;
  // One taken in an hour already gone went with it.
  if (now / kHour != hour) return;
  const auto found = made.find(address);
  if (found == made.end()) return;
  if (--found->second <= 0) made.erase(found);
}

bool Attempts::TakeGuest(const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  return guests_.Take(address, now, limits_.guests_per_address_per_hour);
}

bool Attempts::TakeAccount(const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  return accounts_.Take(address, now, limits_.accounts_per_address_per_hour);
}

void Attempts::GiveBackAccount(const std::string& address, int64_t now) {
  const std::lock_guard lock(mutex_);
  accounts_.GiveBack(address, now);
}

}  // namespace soccer::server
