#include <sys/resource.h>

#include <deque>

#include <benchmark/benchmark.h>

#include "server/server.h"
#include "support/realtime_user.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kMatches = 500, kUsers = 2 * kMatches;
// A busy match: each side sends 20 commands a second, here for five seconds.
constexpr auto kCommandInterval = 50ms;
constexpr int kCommandsEach = 100;
constexpr size_t kCommandBytes = 80;

void AllowEnoughSockets() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

bool Await(engine::EventLoop& loop, const std::function<bool()>& done) {
  const Clock::time_point deadline = Clock::now() + 10s;
  while (!done() && Clock::now() < deadline) loop.Wait(10ms);
  return done();
}

// Users 0 and 1 share a room, then 2 and 3, and so on. Each comes from an address of his own.
bool SeatInPairs(const server::Server& server, engine::EventLoop& loop,
                 std::deque<RealtimeUser>& users) {
  for (int index = 0; index < kUsers; ++index) {
    RealtimeUser& user =
        users.emplace_back(loop, server.ListeningPorts().realtime_tcp,
                           WebClient(server.WebPort(), "", LoopbackAddress(index)).session);
    if (index % 2 == 1) {
      user.Join(users[index - 1].room);
    } else {
      user.Ask("room.createRoom", {{"roomName", std::to_string(index)},
                                   {"pwd", ""},
                                   {"pn", 2},
                                   {"maxUser", 2},
                                   {"hostId", int64_t{0}},
                                   {"isLottery", false}});
    }
    if (!Await(loop, [&] { return user.room != 0; })) return false;
  }
  return true;
}

// Their realtime connections all come from the one address of this machine.
server::Limits FromOneAddress() {
  server::Limits limits;
  limits.realtime_connections_per_address = kUsers;
  return limits;
}

// From the sender's socket to the opponent's, with all matches running at once.
void Relay(benchmark::State& state) {
  AllowEnoughSockets();
  const TempFolder folder;
  const server::Server server({.data_folder = folder.Path(), .limits = FromOneAddress()});
  engine::EventLoop loop;
  std::deque<RealtimeUser> users;
  if (!SeatInPairs(server, loop, users)) return state.SkipWithError("a user found no seat");

  const int total = kUsers * kCommandsEach;
  std::vector<Clock::time_point> sent(total);
  std::vector<double> milliseconds;
  bool in_order = true;
  for (int index = 0; index < kUsers; ++index) {
    users[index].on_frame = [&, expected = index ^ 1](const NetObject& frame) mutable {
      if (frame.GetOr<std::string>("c", "") != "gc") return;
      const int number = frame.Get<NetObject>("p").Get<int>("n");
      in_order &= number == std::exchange(expected, expected + kUsers);
      milliseconds.push_back((Clock::now() - sent.at(number)) / 1.0ms);
    };
  }

  const NetBytes command{std::string(kCommandBytes, 'x')};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int number = 0; number < total; ++number) {
      const auto due = start + std::chrono::nanoseconds(kCommandInterval) * number / kUsers;
      do loop.Poll();
      while (Clock::now() < due);
      sent[number] = Clock::now();
      users[number % kUsers].Ask("game.gc", {{"protobuf", command}, {"n", number}});
    }
    Await(loop, [&] { return std::ssize(milliseconds) == total; });
  }
  if (std::ssize(milliseconds) != total) return state.SkipWithError("commands were lost");
  if (!in_order) return state.SkipWithError("commands came out of order");
  std::ranges::sort(milliseconds);
  state.counters["commands"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
  state.counters["median_ms"] = milliseconds[total / 2];
  state.counters["p99_ms"] = milliseconds[total * 99 / 100];
}
BENCHMARK(Relay)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
