#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/limits.h"

namespace soccer::server {

// What accounts and addresses have tried lately: failed logins, which make further ones wait, and
// new guests. Kept in memory only; any thread.
class Attempts {
 public:
  explicit Attempts(const Limits& limits) : limits_(limits) {}

  // Seconds that a login to the account with that fingerprint, from that address, must still
  // wait, or 0 when it may go ahead. It then counts as failed until `LoginSucceeded`, so that
  // guesses made at once wait as well. `now` is in Unix seconds.
  int64_t StartLogin(const std::string& account, const std::string& address, int64_t now);
  // Forgets the account's failures, and this one of the address's: not the others, or one
  // account of his own would let a guesser try another's password without waiting.
  void LoginSucceeded(const std::string& account, const std::string& address);

  // Counts a new guest, or a new account, from the address, or returns false when it has made
  // its hour's share.
  bool TakeGuest(const std::string& address, int64_t now);
  bool TakeAccount(const std::string& address, int64_t now);

 private:
  // What each address has made within the current hour.
  struct Hourly {
    int64_t hour = -1;
    std::map<std::string, int> made;

    bool Take(const std::string& address, int64_t now, int most);
  };

  struct Failures {
    int count = 0;
    int64_t last = 0;
  };
  using Record = std::map<std::string, Failures>;

  int64_t Wait(const Failures& failures) const;
  int64_t WaitOf(Record& record, const std::string& key, int64_t now);
  void Count(Record& record, const std::string& key, int64_t now);

  const Limits limits_;
  std::mutex mutex_;
  Record by_account_, by_address_;
  Hourly guests_, accounts_;
};

}  // namespace soccer::server
