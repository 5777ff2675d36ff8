/*
 * Gives the rules a view of the database for one transaction and writes their edits back at its
 * end. Users and clubs are parsed from their record blobs on first use and kept in maps beside the
 * bytes they came from, so `Commit` can tell which ones changed. Counters, sessions and new or
 * removed rows go to the database at once, inside the same transaction. The rankings outlive a
 * single transaction, so they hear of changed figures only after the commit has succeeded.
 */
#include "server/store/world.h"

#include <algorithm>
#include <iterator>

#include "server/store/secrets.h"

namespace soccer::server {
namespace {

// Raising this needs one more script in `kUpgrades`, ending with the matching `user_version`; the
// assertion below holds the two together.
constexpr int kSchemaVersion = 3;
constexpr int kSessionsPerUser = 8;
constexpr int64_t kSessionLifetime = 30 * World::kSecondsInDay;

// Rankings sort on the copies of a user's figures that stand beside his record.
constexpr char kSchema[] = R"(
  CREATE TABLE counters (kind INTEGER PRIMARY KEY, next INTEGER NOT NULL);
  CREATE TABLE users (
    id INTEGER PRIMARY KEY, is_bot INTEGER NOT NULL, nickname TEXT UNIQUE COLLATE NOCASE,
    ability INTEGER, champions_titles INTEGER, league_titles INTEGER, cup_titles INTEGER,
    matches INTEGER, goals INTEGER, points INTEGER, record BLOB);
  CREATE TABLE accounts (
    fingerprint TEXT PRIMARY KEY, user INTEGER NOT NULL, password_hash TEXT NOT NULL,
    provider TEXT);
  CREATE INDEX accounts_by_user ON accounts (user);
  CREATE INDEX accounts_by_provider ON accounts (provider);
  CREATE TABLE sessions (fingerprint TEXT UNIQUE, user INTEGER NOT NULL, opened INTEGER NOT NULL);
  CREATE INDEX sessions_by_user ON sessions (user);
  CREATE TABLE owners (player INTEGER PRIMARY KEY, user INTEGER NOT NULL);
  CREATE TABLE listings (
    place INTEGER PRIMARY KEY AUTOINCREMENT, player INTEGER UNIQUE, seller INTEGER NOT NULL,
    position INTEGER NOT NULL, listed INTEGER NOT NULL, record BLOB NOT NULL);
  CREATE TABLE matches (
    id INTEGER PRIMARY KEY, user INTEGER NOT NULL, type INTEGER NOT NULL,
    closed INTEGER NOT NULL DEFAULT 0, doubled INTEGER NOT NULL DEFAULT 0, settlement BLOB);
  CREATE TABLE replays (match INTEGER PRIMARY KEY, name TEXT NOT NULL, data BLOB NOT NULL);
  CREATE TABLE clubs (id INTEGER PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE, record BLOB);
  CREATE TABLE feedback (user INTEGER, sent INTEGER, title TEXT, content TEXT);
  PRAGMA user_version = 1;
)";

// Each brings the schema from one version to the next, keeping what older servers stored.
constexpr Database::Sql kUpgrades[] = {
    // What each user and address stored on each day, so that a day's quotas hold however often
    // a replay is replaced; and a user's unsettled matches found without reading everyone's.
    R"(
      CREATE TABLE uploads (
        day INTEGER NOT NULL, user INTEGER NOT NULL, address TEXT NOT NULL, kind INTEGER NOT NULL,
        bytes INTEGER NOT NULL, PRIMARY KEY (day, user, address, kind));
      CREATE INDEX uploads_by_address ON uploads (day, address);
      CREATE INDEX matches_by_user ON matches (user, closed);
      PRAGMA user_version = 2;
    )",
    // The bots, found without reading every user.
    R"(
      CREATE INDEX users_bots ON users (id) WHERE is_bot;
      PRAGMA user_version = 3;
    )",
};
static_assert(std::size(kUpgrades) == kSchemaVersion - 1);

// Without a row nothing is added to the map, so an unknown id leaves no entry for `Commit` to
// write. The `decltype` only names the pointer's type and does not evaluate `loaded[id]`.
template <class Map>
auto* Keep(Map& loaded, int id, const std::optional<Database::Row>& row) {
  decltype(&loaded[id].record) record = nullptr;
  if (!row) return record;
  auto& entry = loaded[id];
  entry.stored = row->Bytes(0);
  if (!entry.record.ParseFromString(entry.stored)) throw DatabaseError("a record is damaged");
  return &entry.record;
}

}  // namespace

World::World(Database& store, Rankings& rankings, int64_t now)
    : database(store), rankings_(rankings), transaction_(store), now_(now) {}

// A database at version 1 runs `kUpgrades[0]` and then `kUpgrades[1]`, ending at 3. A new one
// reads as version 0, gets `kSchema`, which sets version 1, and then takes the same two steps. At
// version 3 nothing runs.
bool World::Migrate() {
  const int version = database.One("PRAGMA user_version")->Int(0);
  if (version > kSchemaVersion) throw UnusableDatabase("the database is from a newer server");
  if (version == 0) database.RunScript(kSchema);
  for (int from = std::max(version, 1); from < kSchemaVersion; ++from) {
    database.RunScript(kUpgrades[from - 1]);
  }
  return version == 0;
}

void World::Commit() {
  struct Change {
    int id;
    std::optional<Rankings::Figures> before;
    Rankings::Figures after;
  };
  // Gathered while writing and applied only after the transaction commits, so that a statement
  // that throws leaves the rankings as they were.
  std::vector<Change> changes;
  for (const auto& [id, loaded] : users_) {
    const User& user = loaded.record;
    const std::string bytes = user.SerializeAsString();
    const bool added = added_users_.contains(id);
    if (bytes == loaded.stored) {
      // The row inserted by `AddUser` has no figures yet, but the user still needs a place, among
      // those without a value.
      if (added) changes.push_back({id, std::nullopt, {}});
      continue;
    }
    const protobuf::UserDailyInfo& daily = user.profile().dailygameinfo();
    const protobuf::MatchStatistics& figures = user.statistics();
    // The order is that of `Figures`, and the numbered parameters of the update and the columns in
    // `StoredFigures` follow it too. A swap in one place would mix up two rankings.
    const Rankings::Figures after = {daily.teamability(),  figures.championsleaguefpcount(),
                                     user.league_titles(), figures.cupmatchfpcount(),
                                     figures.totalcount(), figures.goal(),
                                     daily.vtq()};
    // Has to come before the update, which overwrites the old figures that `Change` needs to find
    // the user's present entries. An added user has no entries, so `before` is none and he is
    // inserted.
    changes.push_back({id, added ? std::nullopt : StoredFigures(id), after});
    database.Run(
        "UPDATE users SET nickname = ?, ability = ?, champions_titles = ?, league_titles = ?, "
        "cup_titles = ?, matches = ?, goals = ?, points = ?, record = ? WHERE id = ?",
        user.profile().nickname(), *after[0], *after[1], *after[2], *after[3], *after[4], *after[5],
        *after[6], Blob{bytes}, id);
  }
  for (const auto& [id, loaded] : clubs_) {
    const std::string bytes = loaded.record.SerializeAsString();
    if (bytes == loaded.stored) continue;
    // Only the record is written; the name column keeps what `AddClub` put there.
    database.Run("UPDATE clubs SET record = ? WHERE id = ?", Blob{bytes}, id);
  }
  transaction_.Commit();
  for (const Change& change : changes) rankings_.Change(change.id, change.before, change.after);
}

const Rankings& World::CurrentRankings() {
  rankings_.Refresh(database);
  return rankings_;
}

std::optional<Rankings::Figures> World::StoredFigures(int id) {
  const auto row = database.One(
      "SELECT ability, champions_titles, league_titles, cup_titles, matches, goals, points "
      "FROM users WHERE id = ?",
      id);
  if (!row) return std::nullopt;
  Rankings::Figures figures;
  for (int kind = 0; kind < Rankings::kKinds; ++kind) {
    // A NULL column leaves its figure empty, which differs from returning none, where the user has
    // no row at all.
    if (!row->IsNull(kind)) figures[kind] = row->Int(kind);
  }
  return figures;
}

// A counter without a row starts at 1: the first call returns 1 and stores 2, the second returns 2
// and stores 3.
int64_t World::NextId(Counter counter) {
  const auto row = database.One("SELECT next FROM counters WHERE kind = ?", int64_t(counter));
  const int64_t id = row ? row->Number(0) : 1;
  SetNextId(counter, id + 1);
  return id;
}

void World::SetNextId(Counter counter, int64_t id) {
  // Replaces the row with the same primary key or adds the first one. The numbers of the `Counter`
  // values are stored, so reordering the enum would hand one counter's numbers to another.
  database.Run("REPLACE INTO counters VALUES (?, ?)", int64_t(counter), id);
}

User* World::FindUser(int id) {
  // The loaded copy comes first, so that later calls see edits not yet written. Entries of a
  // `std::map` do not move, so the pointer stays good while others are loaded.
  if (const auto found = users_.find(id); found != users_.end()) return &found->second.record;
  return Keep(users_, id, database.One("SELECT record FROM users WHERE id = ?", id));
}

// The caller has to have set the id in the profile already. The row goes in at once, without
// record or figures, and `Commit` fills in both.
User& World::AddUser(User user, bool is_bot) {
  const int id = user.profile().userid();
  database.Run("INSERT INTO users (id, is_bot, nickname) VALUES (?, ?, ?)", id, is_bot,
               user.profile().nickname());
  added_users_.insert(id);
  return users_[id].record = std::move(user);
}

bool World::IsNicknameTaken(const std::string& nickname) {
  // The column collates NOCASE, so ASCII letters match in either case. This sees the stored
  // nicknames, not one changed in a loaded user before `Commit`.
  return database.One("SELECT 1 FROM users WHERE nickname = ?", nickname).has_value();
}

std::string World::OpenSession(int user_id) {
  std::string session_id = NewToken();
  // Only the fingerprint is stored, so the session id itself exists nowhere but in the returned
  // string.
  database.Run("INSERT INTO sessions VALUES (?, ?, ?)", Fingerprint(session_id), user_id, now_);
  // Skips the user's eight newest rows and deletes the rest, so opening a ninth session ends the
  // oldest. SQLite takes OFFSET only after a LIMIT, and -1 means no limit.
  database.Run(
      "DELETE FROM sessions WHERE rowid IN "
      "(SELECT rowid FROM sessions WHERE user = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      user_id, kSessionsPerUser);
  return session_id;
}

User* World::UserOfSession(const std::string& session_id) {
  // The lifetime counts from opening, and a lookup does not extend it. A session opened exactly 30
  // days ago no longer matches.
  const auto row = database.One("SELECT user FROM sessions WHERE fingerprint = ? AND opened > ?",
                                Fingerprint(session_id), now_ - kSessionLifetime);
  return row ? FindUser(row->Int(0)) : nullptr;
}

void World::ExpireSessions(int user_id) {
  database.Run("DELETE FROM sessions WHERE user = ?", user_id);
}

Club* World::FindClub(int id) {
  if (const auto found = clubs_.find(id); found != clubs_.end()) return &found->second.record;
  return Keep(clubs_, id, database.One("SELECT record FROM clubs WHERE id = ?", id));
}

// Unlike `AddUser`, this draws the id itself and writes it into the club before storing it. Club
// names are unique regardless of ASCII case, so inserting a name already in use fails.
Club& World::AddClub(Club club) {
  const int id = static_cast<int>(NextId(Counter::kClub));
  club.mutable_corps()->set_corpsid(id);
  database.Run("INSERT INTO clubs (id, name) VALUES (?, ?)", id, club.corps().corpsname());
  return clubs_[id].record = std::move(club);
}

void World::RemoveClub(int id) {
  // Without this `FindClub` would still return the loaded copy. Pointers to that club are invalid
  // from here on.
  clubs_.erase(id);
  database.Run("DELETE FROM clubs WHERE id = ?", id);
}

}  // namespace soccer::server
