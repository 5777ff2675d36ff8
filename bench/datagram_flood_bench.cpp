#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <thread>

#include <benchmark/benchmark.h>

#include "net/protobuf/realtime_line.h"
#include "net/protobuf/realtime_protocol.h"
#include "server/server.h"
#include "support/datagram_flood.h"
#include "support/realtime_user.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kFlood = 5s;
constexpr size_t kSize = 77;

// The processor time that this program's threads of that name have had, in seconds.
double ProcessorSeconds(const std::string& thread) {
  double ticks = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream name(task.path() / "comm");
    std::string named;
    if (!std::getline(name, named) || named != thread) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The user and system times are fields 14 and 15, after the name and the state.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
      if (number >= 14) ticks += std::stod(field);
    }
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A datagram of the attacker's size: a frame on `line` under a tag that nobody made, or junk when
// there is no line.
std::string Forged(std::optional<int64_t> line) {
  if (!line) return std::string(kSize, '\x5a');
  NetObject frame{{"op", realtime::kExtension}, {"udpKey", *line}, {"n", 7}};
  std::string bytes;
  for (std::string padding; (bytes = frame.ToBinary()).size() + realtime::kTagBytes < kSize;) {
    frame.Put("x", padding += 'x');
  }
  return bytes + std::string(realtime::kTagBytes, 't');
}

// The realtime server's UDP port flooded from two addresses, two threads each, as fast as they can
// send, with one kind of datagram: 0 a live line's id under a forged tag, 1 a line that does not
// exist, 2 junk. What it turns away a second for each second of processor time that its loop has.
void RefusedDatagrams(benchmark::State& state) {
  const TempFolder folder;
  const server::Server server({.data_folder = folder.Path()});
  engine::EventLoop loop;
  RealtimeUser user(loop, server.ListeningPorts().realtime_tcp,
                    WebClient(server.WebPort()).session);
  std::optional<int64_t> live;
  for (const Clock::time_point end = Clock::now() + 10s; !live && Clock::now() < end;) {
    loop.Wait(10ms);
    for (const NetObject& reply : user.Take(realtime::kLogin)) live = reply.Get<int64_t>("udpKey");
  }
  if (!live) return state.SkipWithError("no realtime login");
  const std::array<std::optional<int64_t>, 3> lines = {live, *live + 1, std::nullopt};
  const std::string datagram = Forged(lines.at(static_cast<size_t>(state.range(0))));

  const int port = server.ListeningPorts().realtime_udp;
  double sent = 0, refused = 0, processor = 0, seconds = 0;
  for (auto _ : state) {
    const int64_t refused_before = server.RefusedDatagrams();
    const double processor_before = ProcessorSeconds("switchboard");
    const Clock::time_point start = Clock::now();
    {
      std::list<DatagramFlood> floods;
      for (const char* from : {"127.0.0.40", "127.0.0.40", "127.0.0.43", "127.0.0.43"}) {
        floods.emplace_back(from, port, std::vector{datagram});
      }
      std::this_thread::sleep_for(kFlood);
      for (DatagramFlood& flood : floods) {
        flood.Stop();
        sent += static_cast<double>(flood.Sent());
      }
    }
    // What has come is read before it is counted.
    std::this_thread::sleep_for(200ms);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    refused += static_cast<double>(server.RefusedDatagrams() - refused_before);
    processor += ProcessorSeconds("switchboard") - processor_before;
  }
  state.counters["sent_per_s"] = sent / seconds;
  state.counters["refused_per_s"] = refused / seconds;
  state.counters["refused_per_core_s"] = refused / processor;
  state.counters["loop_busy"] = processor / seconds;
}
BENCHMARK(RefusedDatagrams)
    ->ArgName("kind")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soccer::test
