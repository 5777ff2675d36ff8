#pragma once

#include <gtest/gtest.h>

#include "gamedata/user_global_info.h"
#include "proto/store.pb.h"
#include "support/account.h"
#include "support/menu.h"

namespace soccer::test {

inline UserGlobalInfo& User() { return UserGlobalInfo::Instance(); }

// A game whose user is logged in, with a team and that purse.
struct Shopper : Game {
  explicit Shopper(uint64_t gold = 500, uint64_t silver = 5000, std::string edition = "desktop")
      : Game({.start = Start::kEmpty, .server = true, .edition = std::move(edition)}) {
    account = LogInAsGuest(*this);
    EditUser(*this, [&](protobuf::StoredUser& user) {
      user.mutable_profile()->set_goldcoins(gold);
      user.mutable_profile()->set_silvercoins(silver);
    });
  }

  void LogInAgain() { LogIn(*this, account); }
  // Until a notice has come and gone.
  void SeeNotice(std::string_view text) { WaitFor(text).WaitUntilGone(text).Settle(); }

  std::string account;
};

}  // namespace soccer::test
