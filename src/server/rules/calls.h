#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "net/protobuf/codec.h"
#include "server/limits.h"
#include "server/rules/attempts.h"
#include "server/rules/params.h"
#include "server/rules/password_hashing.h"
#include "server/rules/refusal.h"
#include "server/store/world.h"

namespace engine {
class ByteBudget;
}

namespace soccer::server {

class Database;
class Store;

// What the server's keeper may switch on.
struct Permissions {
  // Outside providers cannot be asked who a user is, so anyone could claim to be anyone.
  bool unverified_provider_logins = false;
  // Setting a player's abilities at will.
  bool cheats = false;
};

// What the server's keeper decided, and what it has seen of each account and address.
struct Policy {
  explicit Policy(Permissions allowed = {}, Limits bounds = {},
                  engine::ByteBudget* held_for_clients = nullptr)
      : permissions(allowed),
        limits(bounds),
        attempts(bounds),
        budget(held_for_clients),
        hashing(held_for_clients) {}

  const Permissions permissions;
  const Limits limits;
  Attempts attempts;
  // The server's memory for its clients; none in a bare test of the rules.
  engine::ByteBudget* const budget;
  // Every password hashed or checked takes its turn here.
  PasswordHashing hashing;
};

// The bytes of a successful answer.
struct Reply {
  Reply() = default;
  Reply(const google::protobuf::Message& record) : bytes(CommonTool::GetBytesFromObj(record)) {}

  std::string bytes;
  // When set, what makes the answer in place of `bytes`, once the call's transaction is over: it
  // reads a value too large to read on the store's thread without keeping everyone else waiting.
  std::function<std::string(Database&)> read_afterwards;
  // The most bytes that it makes.
  size_t read_size = 0;
};

// Who is waiting for a call's answer.
struct Caller {
  // Where the call came from.
  std::string address;
  // When it came: a password's turn at hashing is waited for from then.
  std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
  // False once nobody waits for the answer any more, and no more work is done for it. Any thread.
  std::function<bool()> is_waiting = [] { return true; };
};

// A call by a logged-in user, inside its transaction.
struct Call {
  World& world;
  User& user;
  Params params;
  const Permissions& permissions;
  const Limits& limits;
  // Where the call came from.
  const std::string& address;

  protobuf::PlayerInfoProtoc& Profile() const { return *user.mutable_profile(); }
  int UserId() const { return user.profile().userid(); }
};

// A call that opens a session or hashes a password. It runs on the connection's thread, and makes
// its own transactions.
struct AccountCall {
  Store& store;
  std::string session_id;
  Params params;
  Policy& policy;
  // Where the call came from.
  std::string address;
  // When it came.
  std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
};

// What answering a call may take besides the store's thread, for which it waits apart from the
// others: a turn at hashing a password, or at reading megabytes.
enum class Weight { kLight, kHashes, kReadsMuch };

// Each set of rules lists its calls once, in a table at the end of its file.
struct Route {
  Route(int area_number, int call_number, Reply (*rule)(const Call&),
        Weight weighing = Weight::kLight, std::string_view base64_field = {})
      : area(area_number),
        number(call_number),
        in_session(rule),
        weight(weighing),
        decoded(base64_field) {}
  Route(int area_number, int call_number, Reply (*rule)(const AccountCall&),
        Weight weighing = Weight::kLight)
      : area(area_number), number(call_number), on_account(rule), weight(weighing) {}

  int area;
  int number;
  Reply (*in_session)(const Call&) = nullptr;
  Reply (*on_account)(const AccountCall&) = nullptr;
  Weight weight = Weight::kLight;
  // A field of megabytes in Base64, decoded before the call waits for the store's thread, which
  // would otherwise keep everybody else waiting meanwhile; the rule reads it as `Params::Bytes`.
  std::string_view decoded;
};
bool AddRoutes(std::initializer_list<Route> routes);

// Light for a call that there is none of.
Weight WeightOf(int area, int number);

// The answer to a call as far as its transaction: its body, or, for one that reads megabytes, what
// is left to read. The web server sets room aside for those bytes before they are read, so that a
// call it must refuse for want of room costs no more than its refusal.
struct FirstAnswer {
  std::string bytes;
  // When set, makes the body in place of `bytes`, on any thread: at most `size` bytes. Never
  // throws.
  std::function<std::string()> read;
  size_t size = 0;
};
FirstAnswer AnswerAsFarAsRead(Store& store, Policy& policy, const Caller& caller, int area,
                              int number, const std::string& session_id, const std::string& json);

// The body that answers a call: a record, or the JSON of a refusal. Never empty, and never throws.
std::string Answer(Store& store, Policy& policy, const Caller& caller, int area, int number,
                   const std::string& session_id, const std::string& json);
std::string Answer(Store& store, Policy& policy, const std::string& address, int area, int number,
                   const std::string& session_id, const std::string& json);

// The body of a refusal.
std::string RefusalAnswer(Code code, const std::string& argument = "");

}  // namespace soccer::server
