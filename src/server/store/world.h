#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "proto/clubs.pb.h"
#include "proto/store.pb.h"
#include "server/store/database.h"
#include "server/store/rankings.h"

namespace soccer::server {

using User = protobuf::StoredUser;
// A club, with its members and applicants.
using Club = protobuf::CorpsMyInfo;

// Everything the server knows, for the length of one transaction. Users and clubs are changed in
// place; `Commit` writes back those that differ, and without it nothing happened.
class World {
 public:
  World(Database& database, Rankings& rankings, int64_t now);

  // Brings the schema up to date. Returns whether the database was new.
  bool Migrate();
  void Commit();

  // Unix seconds, and days since 1970.
  int64_t Now() const { return now_; }
  int64_t Today() const { return now_ / kSecondsInDay; }

  enum class Counter { kUser, kPlayer, kItem, kMail, kMatch, kClub };
  int64_t NextId(Counter counter);
  void SetNextId(Counter counter, int64_t id);

  // Bots are users without an account. Null for an unknown id.
  User* FindUser(int id);
  User& AddUser(User user, bool is_bot);
  bool IsNicknameTaken(const std::string& nickname);

  // Returns the new session id. A user's oldest sessions end as he opens more.
  std::string OpenSession(int user_id);
  // Null for an unknown or expired session.
  User* UserOfSession(const std::string& session_id);
  void ExpireSessions(int user_id);

  Club* FindClub(int id);
  Club& AddClub(Club club);
  void RemoveClub(int id);

  // The places of every user, as last committed.
  const Rankings& CurrentRankings();
  // A user's ranked figures as stored. None for an unknown id.
  std::optional<Rankings::Figures> StoredFigures(int id);

  // For the tables that only one set of rules uses.
  Database& database;

  static constexpr int64_t kSecondsInDay = 86400;

 private:
  template <class Record>
  struct Loaded {
    Record record;
    std::string stored;
  };

  Rankings& rankings_;
  Database::Transaction transaction_;
  int64_t now_;
  std::map<int, Loaded<User>> users_;
  std::set<int> added_users_;
  std::map<int, Loaded<Club>> clubs_;
};

}  // namespace soccer::server
