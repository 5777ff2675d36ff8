// Accounts, logging in, and the version check.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "foundation/game_preferences.h"
#include "proto/service.pb.h"
#include "server/rules/belongings.h"
#include "server/rules/calls.h"
#include "server/rules/founding.h"
#include "server/store/secrets.h"
#include "server/store/store.h"

namespace soccer::server {
namespace {

constexpr size_t kLongestCredential = 64;  // bytes

struct Account {
  int user_id = 0;
  // Empty for a guest or a provider's user, whose account name is his whole secret.
  std::string password_hash;
  bool is_guest = false;
  // Of its name: what failed logins are counted by.
  std::string fingerprint;
};

std::optional<Account> ToAccount(const std::optional<Database::Row>& row) {
  if (!row) return std::nullopt;
  return Account{row->Int(0), row->Bytes(1), row->Bytes(1).empty() && row->Bytes(2).empty(),
                 row->Bytes(3)};
}

std::optional<Account> AccountNamed(World& world, const std::string& name) {
  return ToAccount(world.database.One(
      "SELECT user, password_hash, provider, fingerprint FROM accounts WHERE fingerprint = ?",
      Fingerprint(name)));
}

Account AccountOfSession(World& world, const std::string& session_id) {
  const User* user = world.UserOfSession(session_id);
  Require(user, Code::kSessionExpired);
  return ToAccount(
             world.database.One(
                 "SELECT user, password_hash, provider, fingerprint FROM accounts WHERE user = ?",
                 user->profile().userid()))
      .value();
}

void AddAccount(World& world, const std::string& name, int user_id, const std::string& hash,
                const std::string& provider = "") {
  Require(!AccountNamed(world, name), Code::kAccountTaken);
  world.database.Run("INSERT INTO accounts VALUES (?, ?, ?, NULLIF(?, ''))", Fingerprint(name),
                     user_id, hash, provider);
}

// What a login sends in place of the password: its MD5 in lowercase hexadecimal. Nothing else can
// open an account, so nothing else is worth checking.
bool IsDigest(const std::string& text) {
  return text.size() == 32 && std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// For a login that `Attempts::StartLogin` let through. One that the server was too busy to check
// was no guess, and counts as none.
bool Opens(const AccountCall& call, const Account& account, const std::string& password_digest) {
  if (account.password_hash.empty()) return password_digest == engine::Md5Hex("");
  try {
    return call.policy.hashing.Verify(account.password_hash, password_digest, call.since);
  } catch (...) {
    call.policy.attempts.LoginUnchecked(account.fingerprint, call.address);
    throw;
  }
}

std::string Credential(const Params& typed) {
  std::string text = typed.Text();
  Require(!engine::Trim(text).empty() && text.size() <= kLongestCredential, Code::kBadCredentials);
  return text;
}

// Logins send the password's MD5, so that is what gets hashed.
std::string HashOfTyped(const AccountCall& call, const std::string& password) {
  return call.policy.hashing.Hash(engine::Md5Hex(password), call.since);
}

protobuf::VexaStatusCode Naming(const std::string& account) {
  protobuf::VexaStatusCode reply;
  reply.set_statusmessage(account);
  return reply;
}

Reply OpenSession(const AccountCall& call, const Params& password, bool is_fresh_start) {
  const std::string name = call.params["account"].Text();
  const std::string digest = password.Text();
  Require(IsDigest(digest), Code::kWrongLogin);
  const std::string fingerprint = Fingerprint(name);
  Attempts& attempts = call.policy.attempts;
  const auto looked_up = call.store.Transact(
      [&](World& world) { return std::pair(AccountNamed(world, name), world.Now()); });
  const std::optional<Account>& account = looked_up.first;
  const int64_t now = looked_up.second;
  // Before the hashing, which is what makes guessing costly for everyone.
  const int64_t wait = attempts.StartLogin(fingerprint, call.address, now);
  Require(wait == 0, Code::kTooSoon, std::to_string(wait));
  Require(account && Opens(call, *account, digest), Code::kWrongLogin);
  attempts.LoginSucceeded(fingerprint, call.address);
  return call.store.Transact([&](World& world) {
    // The password may have changed while it was being checked.
    const auto current = AccountNamed(world, name);
    Require(current && current->password_hash == account->password_hash, Code::kWrongLogin);
    User& user = *world.FindUser(account->user_id);
    // Only now does the game read the squad anew.
    if (is_fresh_start) SellToBots(world, user);
    Profile profile = OwnProfile(world, user);
    profile.set_uuid(world.OpenSession(account->user_id));
    return Reply(profile);
  });
}

Reply LogIn(const AccountCall& call) { return OpenSession(call, call.params["password"], true); }
Reply LogInAgain(const AccountCall& call) { return OpenSession(call, call.params["pwd"], false); }

Reply Register(const AccountCall& call) {
  const std::string name = Credential(call.params["account"]);
  const std::string password = Credential(call.params["password"]);
  // Before the hashing, which costs everyone's calls time.
  const int64_t taken = call.store.Transact([&](World& world) {
    Require(!AccountNamed(world, name), Code::kAccountTaken);
    Require(call.policy.attempts.TakeAccount(call.address, world.Now()), Code::kLimitReached);
    return world.Now();
  });
  try {
    const std::string hash = HashOfTyped(call, password);
    call.store.Transact(
        [&](World& world) { AddAccount(world, name, FoundUser(world).profile().userid(), hash); });
  } catch (...) {
    // Too busy to hash, or the name taken meanwhile: no account was made.
    call.policy.attempts.GiveBackAccount(call.address, taken);
    throw;
  }
  return {};
}

Reply NewGuest(const AccountCall& call) {
  const std::string name = NewToken();
  call.store.Transact([&](World& world) {
    Require(call.policy.attempts.TakeGuest(call.address, world.Now()), Code::kLimitReached);
    AddAccount(world, name, FoundUser(world).profile().userid(), "");
  });
  return Naming(name);
}

// Names are not stored, so each visit gets a new one in place of the last.
Reply ProviderAccount(const AccountCall& call) {
  Require(call.policy.permissions.unverified_provider_logins, Code::kNotAllowed);
  const std::string provider =
      call.params["pt"].Text() + ':' + Credential(call.params["facebookId"]);
  const std::string name = NewToken();
  call.store.Transact([&](World& world) {
    const auto known =
        world.database.One("DELETE FROM accounts WHERE provider = ? RETURNING user", provider);
    AddAccount(world, name, known ? known->Int(0) : FoundUser(world).profile().userid(), "",
               provider);
  });
  return Naming(name);
}

Reply ChangePassword(const AccountCall& call) {
  const auto [account, now] = call.store.Transact([&](World& world) {
    return std::pair(AccountOfSession(world, call.session_id), world.Now());
  });
  Require(!account.password_hash.empty(), Code::kNotAllowed);
  const std::string new_password = Credential(call.params["newPass"]);
  // The old password is a login's secret, and guessing it waits as a login's does.
  Attempts& attempts = call.policy.attempts;
  const int64_t wait = attempts.StartLogin(account.fingerprint, call.address, now);
  Require(wait == 0, Code::kTooSoon, std::to_string(wait));
  Require(Opens(call, account, engine::Md5Hex(call.params["oldPass"].Text())), Code::kWrongLogin);
  attempts.LoginSucceeded(account.fingerprint, call.address);
  // The new password waits for its turn from now: counted from the call's arrival, as the old one's
  // check was, a crowd would leave it no time once that check had had its turn, and every change
  // would be refused after the old password had been found right.
  const std::string hash = call.policy.hashing.Hash(engine::Md5Hex(new_password));
  call.store.Transact([&](World& world) {
    world.database.Run("UPDATE accounts SET password_hash = ? WHERE user = ?", hash,
                       AccountOfSession(world, call.session_id).user_id);
    world.database.Run("DELETE FROM sessions WHERE user = ? AND fingerprint != ?", account.user_id,
                       Fingerprint(call.session_id));
  });
  return {};
}

Reply GuestToAccount(const AccountCall& call) {
  const std::string name = Credential(call.params["account"]);
  const std::string password = Credential(call.params["password"]);
  // Before the hashing: a call that would be refused anyway must cost nobody a core.
  call.store.Transact([&](World& world) {
    Require(AccountOfSession(world, call.session_id).is_guest, Code::kNotAllowed);
    Require(!AccountNamed(world, name), Code::kAccountTaken);
  });
  const std::string hash = HashOfTyped(call, password);
  // Either may have changed while it was hashed.
  call.store.Transact([&](World& world) {
    const Account guest = AccountOfSession(world, call.session_id);
    Require(guest.is_guest, Code::kNotAllowed);
    world.database.Run("DELETE FROM accounts WHERE user = ?", guest.user_id);
    AddAccount(world, name, guest.user_id, hash);
  });
  return {};
}

Reply Version(const AccountCall& call) {
  protobuf::VexaVersionInfo version;
  version.set_versionno(
      call.store.Transact([](World&) { return GamePreferences::Instance().ClientVersion; }));
  return version;
}

Reply Refresh(const Call& call) { return OwnProfile(call.world, call.user); }

// This server sends no push messages, so it has no use for the token.
Reply DeviceToken(const Call&) { return {}; }

// Every line is as good as any other.
Reply NetOperator(const Call&) { return protobuf::VexaStatusCode(); }

[[maybe_unused]] const bool kListed = AddRoutes({
    {4, 0, LogIn, Weight::kHashes},
    {4, 1, Register, Weight::kHashes},
    {4, 2, NewGuest},
    {4, 13, LogInAgain, Weight::kHashes},
    {4, 14, DeviceToken},
    {4, 17, ProviderAccount},
    {4, 20, Refresh},
    {4, 22, ChangePassword, Weight::kHashes},
    {4, 24, GuestToAccount, Weight::kHashes},
    {7, 5, Version},
    {0, 11, NetOperator},
});

}  // namespace
}  // namespace soccer::server
