#include <benchmark/benchmark.h>

#include "engine/platform/codecs.h"
#include "proto/service.pb.h"
#include "server/server.h"
#include "support/raw_connection.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

// Each of 200 users alternates reading his whole profile with a call that writes. Each comes from
// an address of his own, as he would over the network, and the server has its usual limits. Every
// call is a connection of its own, as the server closes each after its answer: over HTTPS each
// call costs a handshake.
void WebCalls(benchmark::State& state, bool over_tls) {
  using Clock = std::chrono::steady_clock;
  constexpr int kUsers = 200, kCallsEach = 50;
  const TempFolder folder;
  server::Server::Options options{.data_folder = folder.Path()};
  if (over_tls) {
    options.tls_key = folder.Path() / "key.pem";
    options.tls_certificate = folder.Path() / "certificate.pem";
    WriteSelfSigned(options.tls_key, options.tls_certificate);
  }
  const server::Server server(options);
  std::vector<WebClient> users;
  for (int i = 0; i < kUsers; ++i) {
    users.emplace_back(server.WebPort(), "", LoopbackAddress(i), over_tls);
  }

  std::vector<double> milliseconds(kUsers * kCallsEach);
  std::atomic<int> failures = 0;
  for (auto _ : state) {
    std::vector<std::jthread> threads;
    for (int user = 0; user < kUsers; ++user) {
      threads.emplace_back([&, user] {
        for (int call = 0; call < kCallsEach; ++call) {
          const Clock::time_point sent = Clock::now();
          const auto answer =
              call % 2 ? users[user].Post(2, 2, R"({"num":1})") : users[user].Call(4, 20);
          failures += answer.code != 0;
          milliseconds[user * kCallsEach + call] =
              std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        }
      });
    }
  }
  if (failures > 0) return state.SkipWithError("calls failed");
  std::ranges::sort(milliseconds);
  state.counters["calls"] = benchmark::Counter(kUsers * kCallsEach, benchmark::Counter::kIsRate);
  state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}
BENCHMARK_CAPTURE(WebCalls, http, false)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WebCalls, https, true)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Each of 16 players, from an address of his own, uploads the replays of ten matches of 1 MB each,
// one after another, as the game sends them: about 1.4 MB of Base64 each.
void ReplayUploads(benchmark::State& state) {
  constexpr int kPlayers = 16, kReplaysEach = 10;
  const TempFolder folder;
  const server::Server server({.data_folder = folder.Path()});
  std::vector<WebClient> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.emplace_back(server.WebPort(), "", LoopbackAddress(i));
    players.back().patience_seconds = 60;
  }
  const std::string replay = engine::Base64Encode(std::string(1'000'000, 'r'));
  std::atomic<int> failures = 0;
  for (auto _ : state) {
    std::vector<std::jthread> threads;
    for (const WebClient& player : players) {
      threads.emplace_back([&] {
        for (int i = 0; i < kReplaysEach; ++i) {
          const int match =
              player.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
          failures +=
              player.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", replay}})
                  .code != 0;
        }
      });
    }
  }
  if (failures > 0) return state.SkipWithError("uploads failed");
  state.counters["replays"] =
      benchmark::Counter(kPlayers * kReplaysEach, benchmark::Counter::kIsRate);
  state.counters["MB_sent"] =
      benchmark::Counter(static_cast<double>(kPlayers * kReplaysEach * replay.size()) / (1 << 20),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayUploads)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
