#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "server/limits.h"

namespace soccer::server {

// What accounts and addresses have tried lately: failed logins, which make further ones wait, and
// new guests. Kept in memory only; any thread.
//
// Failures are counted three ways: from each address, to each account from each address, and to
// each account from all addresses together. An address waits after its own failures, whatever
// account it tried; an account that many addresses are guessing, past a much higher count, makes
// every address that has failed for it wait as well. One that has not, which is where its owner
// logs in from, never waits for the others' failures.
class Attempts {
 public:
  explicit Attempts(const Limits& limits) : limits_(limits) {}

  // Seconds that a login to the account with that fingerprint, from that address, must still
  // wait, or 0 when it may go ahead. It then counts as failed until `LoginSucceeded` or
  // `LoginUnchecked`, so that guesses made at once wait as well. `now` is in Unix seconds.
  int64_t StartLogin(const std::string& account, const std::string& address, int64_t now);
  // Forgets the failures of the address for that account, and this one of the address's and the
  // account's: not the others, or one account of his own would let a guesser try another's
  // password without waiting, and the owner's logins would forgive the strangers' guesses.
  void LoginSucceeded(const std::string& account, const std::string& address);
  // Takes back what `StartLogin` counted for a login whose password was never checked, as when
  // the server was too busy to.
  void LoginUnchecked(const std::string& account, const std::string& address);

  // Counts a new guest, or a new account, from the address, or returns false when it has made
  // its hour's share.
  bool TakeGuest(const std::string& address, int64_t now);
  bool TakeAccount(const std::string& address, int64_t now);
  // Gives back what `TakeAccount` counted for an account that was never made, as when the server
  // was too busy to hash its password, so that trying again later costs the address nothing.
  void GiveBackAccount(const std::string& address, int64_t now);

 private:
  // What each address has made within the current hour.
  struct Hourly {
    int64_t hour = -1;
    std::map<std::string, int> made;

    bool Take(const std::string& address, int64_t now, int most);
    void GiveBack(const std::string& address, int64_t now);
  };

  struct Failures {
    int count = 0;
    int64_t last = 0;
  };
  using Record = std::map<std::string, Failures>;

  bool IsStale(const Failures& failures, int64_t now) const;
  int64_t WaitOf(const Record& record, const std::string& key, int free_failures,
                 int64_t now) const;
  void Count(Record& record, const std::string& key, int64_t now);
  static void Uncount(Record& record, const std::string& key);

  const Limits limits_;
  std::mutex mutex_;
  // The pairs' keys are the account's fingerprint and the address.
  Record by_address_, by_pair_, by_account_;
  Hourly guests_, accounts_;
};

}  // namespace soccer::server
