#include <csignal>

#include <gmock/gmock.h>

#include "engine/platform/codecs.h"
#include "proto/clubs.pb.h"
#include "proto/service.pb.h"
#include "server/server.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/threads.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using Json = nlohmann::ordered_json;
using server::World;

constexpr int kRankingKinds = 7;

class Quotas : public testing::Test {
 protected:
  Quotas() {
    std::signal(SIGPIPE, SIG_IGN);
    Restart();
  }

  void Restart() {
    running.reset();
    running.emplace(server::Server::Options{.data_folder = folder.Path(),
                                            .limits = limits,
                                            .calendar = [this] { return now.load(); },
                                            .seed = 1});
  }

  // A question to the database, from the test's side.
  int64_t Count(server::Database::Sql sql) {
    return running->State().Transact(
        [&](World& world) { return world.database.One(sql)->Number(0); });
  }

  static int StartMatch(const WebClient& user) {
    return user.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  }

  static int Settle(const WebClient& user, int match) {
    const Json won = {{"playerIds", Json::array()},
                      {"data",
                       {{"matchId", match},
                        {"mScore", 2},
                        {"oScore", 1},
                        {"allData", Json::object()},
                        {"myTeamData", Json::object()}}}};
    return user.Call(0, 0, won).code;
  }

  static int Upload(const WebClient& user, int match, size_t bytes) {
    const std::string data = engine::Base64Encode(std::string(bytes, 'r'));
    return user.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", data}}).code;
  }

  // Many users, with figures spread so that every ranking has ties, by SQL for speed.
  static void AddUsers(World& world, int count) {
    world.database.Run(
        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO users (id, is_bot, nickname, ability, champions_titles, league_titles, "
        "cup_titles, matches, goals, points) SELECT -i, 0, 'Crowd ' || i, i * 7919 % 1201, "
        "i % 3, i % 5, i % 2, i * 31 % 401, i * 13 % 977, CASE WHEN i % 11 = 0 THEN NULL ELSE "
        "i * 17 % 613 END FROM n",
        count);
  }

  TempFolder folder;
  std::atomic<int64_t> now = 1'800'000'000;
  server::Limits limits;
  std::optional<server::Server> running;
};

TEST_F(Quotas, ReplacingOneReplayOverAndOverIsHeldToTheUsersDay) {
  limits.replay_megabytes_per_user = 1;
  limits.replay_megabytes_per_user_per_day = 2;
  Restart();
  const WebClient user(running->WebPort());
  const int match = StartMatch(user);
  // 600 KiB each time: three fit in two megabytes, the fourth does not, though only one is kept.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Upload(user, match, 600 << 10), 0) << i;
  EXPECT_EQ(Upload(user, match, 600 << 10), 10035);
  EXPECT_EQ(Upload(user, match, 2 << 20), 10035);  // more than is kept at once, as before
  EXPECT_EQ(user.Call(0, 13, {{"matchId", match}}).code, 0);
  now += 86400;
  EXPECT_EQ(Upload(user, match, 600 << 10), 0);
  // Another user's day is his own.
  const WebClient other(running->WebPort());
  EXPECT_EQ(Upload(other, StartMatch(other), 600 << 10), 0);
}

TEST_F(Quotas, GuestsOfOneAddressShareItsDayAndFeedbackCounts) {
  limits.stored_megabytes_per_address_per_day = 1;
  Restart();
  const std::string crowd = "127.0.0.20";
  std::vector<WebClient> guests;
  for (int i = 0; i < 4; ++i) guests.emplace_back(running->WebPort(), "", crowd);
  // Each alone is well within his own quotas; together they fill the address's megabyte.
  EXPECT_EQ(Upload(guests[0], StartMatch(guests[0]), 400 << 10), 0);
  EXPECT_EQ(Upload(guests[1], StartMatch(guests[1]), 400 << 10), 0);
  EXPECT_EQ(Upload(guests[2], StartMatch(guests[2]), 400 << 10), 10035);
  EXPECT_EQ(Upload(guests[2], StartMatch(guests[2]), (224 << 10) - 4), 0);
  const Json note = {{"title", "hi"}, {"content", "nice game"}};
  EXPECT_EQ(guests[3].Call(1, 5, note).code, 10035);
  EXPECT_EQ(guests[3].Call(1, 5, {{"title", "h"}, {"content", "ey"}}).code, 0);

  const WebClient elsewhere(running->WebPort(), "", "127.0.0.21");
  EXPECT_EQ(elsewhere.Call(1, 5, note).code, 0);
  EXPECT_EQ(Upload(elsewhere, StartMatch(elsewhere), 400 << 10), 0);
  now += 86400;
  EXPECT_EQ(Upload(guests[0], StartMatch(guests[0]), 400 << 10), 0);
  // Yesterday's counts are gone.
  EXPECT_EQ(Count("SELECT count(*) FROM uploads WHERE day < 1800000000 / 86400 + 1"), 0);
}

TEST_F(Quotas, OnlyTheNewestUnsettledMatchesAreKept) {
  limits.unsettled_matches_per_user = 4;
  Restart();
  const WebClient user(running->WebPort());
  const int with_replay = StartMatch(user);
  ASSERT_EQ(Upload(user, with_replay, 100), 0);
  const int settled = StartMatch(user);
  ASSERT_EQ(Settle(user, settled), 0);
  std::vector<int> started;
  for (int i = 0; i < 10; ++i) started.push_back(StartMatch(user));

  EXPECT_EQ(Count("SELECT count(*) FROM matches WHERE closed = 0"), 4 + 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Settle(user, started[i]), 10034) << i;
  for (int i = 6; i < 10; ++i) EXPECT_EQ(Settle(user, started[i]), 0) << i;
  // What was settled, or has a replay, is not a forgotten start.
  EXPECT_EQ(user.Call(0, 22, {{"matchId", settled}}).code, 0);
  EXPECT_EQ(Settle(user, with_replay), 0);
  EXPECT_EQ(user.Call(0, 13, {{"matchId", with_replay}}).code, 0);
  // Another user's starts are his own.
  const WebClient other(running->WebPort());
  EXPECT_EQ(Settle(other, StartMatch(other)), 0);
}

TEST_F(Quotas, AnOlderDatabaseKeepsItsMatchesAndReplays) {
  WebClient user(running->WebPort());
  const int match = StartMatch(user);
  ASSERT_EQ(Upload(user, match, 1000), 0);
  running->State().Transact([](World& world) {
    world.database.RunScript(
        "DROP TABLE uploads; DROP INDEX matches_by_user; DROP INDEX users_bots; "
        "PRAGMA user_version = 1;");
  });
  Restart();
  user.port = running->WebPort();
  EXPECT_EQ(user.Call(0, 13, {{"matchId", match}}).code, 0);
  EXPECT_EQ(Settle(user, match), 0);
  EXPECT_EQ(Upload(user, match, 1000), 0);
  EXPECT_EQ(Count("PRAGMA user_version"), 3);
}

TEST_F(Quotas, AFloodOfStartsAndUploadsFromOneAddressIsHeld) {
  running.reset();
  ServerProcess server(folder.Path(), {"--stored-megabytes-per-address-per-day", "8"});
  const WebClient user(server.port);
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();

  constexpr int kGuests = 6, kUploadsEach = 6, kStartsEach = 400;
  std::atomic<int> stored = 0, refused = 0;
  {
    TestThreads guests;
    for (int i = 0; i < kGuests; ++i) {
      guests.Start([&] {
        const WebClient guest(server.port, "", "127.0.0.30");
        const int match = StartMatch(guest);
        for (int upload = 0; upload < kUploadsEach; ++upload) {
          // Only so many uploads from one address are received at once: those wait their turn.
          int code = Upload(guest, match, 1 << 20);
          for (int turn = 0; turn < 100 && code != 0 && code != 10035; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            code = Upload(guest, match, 1 << 20);
          }
          stored += code == 0;
          refused += code == 10035;
        }
        for (int start = 0; start < kStartsEach; ++start) guest.Call(0, 5, {{"matchType", 1}});
      });
    }
    EXPECT_TRUE(AnsweredSoon(user));
  }
  EXPECT_TRUE(AnsweredSoon(user));
  EXPECT_EQ(Settle(user, StartMatch(user)), 0);
  EXPECT_EQ(stored, 8);
  EXPECT_EQ(refused, kGuests * kUploadsEach - 8);
  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);

  server::Database database(folder.Path() / server::kDatabaseFile);
  EXPECT_LE(database.One("SELECT count(*) FROM matches GROUP BY user ORDER BY 1 DESC")->Number(0),
            server::Limits().unsettled_matches_per_user + 1);
}

// What every ranking call answered when it sorted the whole table each time.
struct Standing {
  std::vector<std::pair<int, int>> leaders;  // id and value, best first
  int place, value;

  bool operator==(const Standing&) const = default;
};

Standing ByFullSort(World& world, int kind, int caller) {
  Standing standing{};
  for (const auto& row : world.database.All(
           "SELECT id, value, rank FROM (SELECT id, value, "
           "  ROW_NUMBER() OVER (ORDER BY value DESC, id) AS rank FROM (SELECT id, CASE ?1 "
           "    WHEN 0 THEN ability WHEN 1 THEN champions_titles WHEN 2 THEN league_titles "
           "    WHEN 3 THEN cup_titles WHEN 4 THEN matches WHEN 5 THEN goals ELSE points END "
           "    AS value FROM users)) "
           "WHERE rank <= 50 OR id = ?2 ORDER BY rank",
           kind, caller)) {
    if (row.Int(0) == caller) standing.place = row.Int(2), standing.value = row.Int(1);
    if (row.Int(2) <= 50) standing.leaders.emplace_back(row.Int(0), row.Int(1));
  }
  return standing;
}

Standing Asked(const WebClient& user, int kind) {
  const auto list = user.Call(4, 11, {{"rankType", kind}}).As<protobuf::MATCH_DATA_RANKList>();
  Standing standing{{}, list.myrank(), list.mydata()};
  for (const auto& entry : list.listdata())
    standing.leaders.emplace_back(entry.userid(), entry.data());
  return standing;
}

TEST_F(Quotas, RankingsAnswerAsAFullSortWouldAsTheyChange) {
  running->State().Transact([](World& world) {
    AddUsers(world, 300);
    for (const auto& row : world.database.All("SELECT id FROM users WHERE id < 0")) {
      server::User crowd;
      crowd.mutable_profile()->set_userid(row.Int(0));
      world.database.Run("UPDATE users SET record = ? WHERE id = ?",
                         server::Blob{crowd.SerializeAsString()}, row.Int(0));
    }
  });
  Restart();
  std::vector<WebClient> users;
  for (int i = 0; i < 3; ++i) users.emplace_back(running->WebPort());
  const auto expect_as_sorted = [&](const std::string& when) {
    SCOPED_TRACE(when);
    for (const WebClient& user : users) {
      for (int kind = 0; kind < kRankingKinds; ++kind) {
        const int id = user.Profile().userid();
        const Standing expected =
            running->State().Transact([&](World& world) { return ByFullSort(world, kind, id); });
        EXPECT_EQ(Asked(user, kind), expected) << "kind " << kind;
      }
    }
  };
  expect_as_sorted("new users");

  // Matches move a user through several rankings at once, past others with the same figures.
  for (int i = 0; i < 12; ++i) ASSERT_EQ(Settle(users[i % 2], StartMatch(users[i % 2])), 0);
  expect_as_sorted("after matches");

  // Another program on the same file.
  {
    server::Database other(folder.Path() / server::kDatabaseFile);
    other.Run("UPDATE users SET points = 10000, goals = NULL WHERE id = ?",
              users[2].Profile().userid());
  }
  expect_as_sorted("written by another connection");
  Restart();
  for (WebClient& user : users) user.port = running->WebPort();
  expect_as_sorted("after a restart");
}

TEST_F(Quotas, RankingsAmongHalfAMillionUsersHoldUpNoOne) {
  running->State().Transact([](World& world) { AddUsers(world, 540'000); });
  running.reset();
  ServerProcess server(folder.Path());
  const WebClient user(server.port, "", "127.0.0.50");
  ASSERT_TRUE(AnsweredSoon(user));
  const double before = server.ResidentMegabytes();

  using Clock = std::chrono::steady_clock;
  std::atomic<bool> done = false;
  std::atomic<int> rankings = 0;
  std::vector<double> seconds;
  {
    TestThreads callers;
    for (int i = 0; i < 8; ++i) {
      callers.Start([&, i] {
        const WebClient caller(server.port, "", "127.0.0.51");
        while (!done) rankings += caller.Call(4, 11, {{"rankType", i % kRankingKinds}}).code == 0;
      });
    }
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (rankings < 8 && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int call = 0; call < 40; ++call) {
      const Clock::time_point sent = Clock::now();
      EXPECT_EQ(call % 2 ? user.Call(4, 20).code : user.Post(2, 2, R"({"num":1})").code, 0);
      seconds.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
    }
    done = true;
  }
  std::ranges::sort(seconds);
  EXPECT_LT(seconds[seconds.size() / 2], 3);
  EXPECT_LT(seconds.back(), 3);
  EXPECT_GE(rankings, 8);
  EXPECT_TRUE(AnsweredSoon(user));
  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

}  // namespace
}  // namespace soccer::test
