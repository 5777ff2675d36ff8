#include <benchmark/benchmark.h>

#include "proto/clubs.pb.h"
#include "proto/service.pb.h"
#include "server/server.h"
#include "server/store/store.h"
#include "server/store/world.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

constexpr int kUsers = 540'000, kKinds = 7;

// One ranking call, over the web as the game makes it, among 540,000 users whose figures are spread
// so that every ranking has ties. Each call asks for the next kind of ranking.
void Rankings(benchmark::State& state) {
  const TempFolder folder;
  std::optional<server::Server> server(server::Server::Options{.data_folder = folder.Path()});
  WebClient user(server->WebPort());
  server->State().Transact([id = user.Profile().userid()](server::World& world) {
    world.database.Run(
        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO users (id, is_bot, nickname, ability, champions_titles, league_titles, "
        "cup_titles, matches, goals, points) SELECT -i, 0, 'Crowd ' || i, i * 7919 % 1201, "
        "i % 3, i % 5, i % 2, i * 31 % 401, i * 13 % 977, i * 17 % 613 FROM n",
        kUsers);
    // The leaders have a record to read, as a real user has: a new user's.
    const server::User* founder = world.FindUser(id);
    for (int kind = 0; kind < kKinds; ++kind) {
      for (const auto& row : world.database.All(
               "SELECT id FROM users ORDER BY CASE ?1 WHEN 0 THEN ability "
               "WHEN 1 THEN champions_titles WHEN 2 THEN league_titles WHEN 3 THEN cup_titles "
               "WHEN 4 THEN matches WHEN 5 THEN goals ELSE points END DESC, id LIMIT 50",
               kind)) {
        server::User leader = *founder;
        leader.mutable_profile()->set_userid(row.Int(0));
        world.database.Run("UPDATE users SET record = ? WHERE id = ?",
                           server::Blob{leader.SerializeAsString()}, row.Int(0));
      }
    }
  });
  // The rankings are read from the file as the server starts.
  server.reset();
  server.emplace(server::Server::Options{.data_folder = folder.Path()});
  user.port = server->WebPort();

  int kind = 0, failures = 0;
  for (auto _ : state) {
    const auto answer = user.Call(4, 11, {{"rankType", kind++ % kKinds}});
    failures +=
        answer.code != 0 || answer.As<protobuf::MATCH_DATA_RANKList>().listdata_size() != 50;
  }
  if (failures > 0) state.SkipWithError("calls failed");
}
BENCHMARK(Rankings)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
