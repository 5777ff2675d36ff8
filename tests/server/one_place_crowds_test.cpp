// Crowds from thousands of addresses, each holding a single place on the real program's web or
// realtime server and taking it again as soon as it is closed. No address holds more than any
// other, so only what each place is doing tells the server which to give up for a newcomer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <list>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/platform/codecs.h"
#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"
#include "support/raw_connection.h"
#include "support/realtime_user.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kBudget = 256;  // megabytes, the server's own
// How long the crowd holds on while the honest side is watched: long enough for the server to
// close every place of the crowd's that is past its deadline, and for the crowd to take it again.
constexpr auto kSiege = 12s;
// And at least as many rounds of the honest side's, however busy the machine.
constexpr int kRounds = 20;

// The `n`th address of a crowd, none of them those of the honest players, 127.0.0.1 and 127.0.0.2.
std::string CrowdAddress(int n) { return fmt::format("127.2.{}.{}", n / 250, n % 250 + 1); }

// One connection from each of `addresses` addresses to `port`, which sends nothing and is opened
// again as soon as the server closes it, on a thread of its own.
class Squatters {
 public:
  Squatters(int port, int addresses)
      : port_(port), addresses_(addresses), thread_([this](std::stop_token stop) { Hold(stop); }) {}

  // Those opened at first, and those opened in place of one that the server closed.
  int Opened() const { return opened_; }
  int Closed() const { return closed_; }

 private:
  int Open(int n) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(connection, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, CrowdAddress(n).c_str(), &local.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port_))};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (bind(connection, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        (connect(connection, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 &&
         errno != EINPROGRESS)) {
      close(connection);
      return -1;
    }
    ++opened_;
    return connection;
  }

  void Hold(const std::stop_token& stop) {
    std::vector<pollfd> held(static_cast<size_t>(addresses_));
    for (int n = 0; n < addresses_; ++n) held[n] = {Open(n), POLLIN | POLLRDHUP, 0};
    char sink[4096];
    while (!stop.stop_requested()) {
      poll(held.data(), held.size(), 50);
      for (int n = 0; n < addresses_; ++n) {
        pollfd& one = held[n];
        if (one.fd < 0) {
          one.fd = Open(n);
          continue;
        }
        if (one.revents == 0) continue;
        ssize_t read = 0;
        while ((read = recv(one.fd, sink, sizeof sink, MSG_DONTWAIT)) > 0) {
        }
        if (read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
          close(one.fd);
          ++closed_;
          one.fd = Open(n);
        }
      }
    }
    for (const pollfd& one : held) {
      if (one.fd >= 0) close(one.fd);
    }
  }

  const int port_;
  const int addresses_;
  std::atomic<int> opened_ = 0, closed_ = 0;
  std::jthread thread_;
};

// Runs the loop until `done`, for at most `patience`; returns whether it is done.
bool PollUntil(engine::EventLoop& loop, const std::function<bool()>& done,
               std::chrono::milliseconds patience) {
  for (const auto start = Clock::now(); Clock::now() - start < patience;) {
    if (done()) return true;
    loop.Wait(10ms);
  }
  return done();
}

// The honest side: a player on 127.0.0.1 and a friend on 127.0.0.2, neither of whom the crowd
// uses, each with a guest's session, and a named account whose password is hashed at each login.
class Honest {
  static constexpr char kPassword[] = "open sesame";

 public:
  explicit Honest(const ServerProcess& server)
      : server_(server),
        player(server.port, "", "127.0.0.1"),
        friend_(server.port, "", "127.0.0.2") {
    if (WebClient(server.port).Call(4, 1, {{"account", "ada"}, {"password", kPassword}}).code) {
      throw std::runtime_error("no named account");
    }
  }

  // One round of what the two do: each makes a normal call, and one of them logs in; `is_first`
  // tells which. Counts what failed or was slower than 3 s.
  void WebRound(bool is_first) {
    ++calls;
    failed_calls += !AnsweredSoon(player);
    ++calls;
    failed_calls += !AnsweredSoon(friend_);
    const WebClient& who = is_first ? player : friend_;
    WebClient asker = who;
    asker.patience_seconds = static_cast<int>(kPromptly.count());
    const auto sent = Clock::now();
    const bool answered =
        asker.Call(4, 13, {{"account", "ada"}, {"pwd", engine::Md5Hex(kPassword)}}).code == 0;
    ++logins;
    failed_logins += !(answered && Clock::now() - sent < kPromptly);
  }

  // A realtime login from one of their addresses, as the game makes it.
  void RealtimeRound(engine::EventLoop& loop, bool is_first) {
    const WebClient& who = is_first ? player : friend_;
    RealtimeUser user(loop, server_.realtime_port, who.session, who.from);
    ++realtime_logins;
    failed_realtime_logins +=
        !PollUntil(loop, [&] { return !user.Take(realtime::kLogin).empty(); }, kPromptly);
  }

  void Report(const char* when) const {
    std::printf("%s: %d of %d calls, %d of %d logins and %d of %d realtime logins failed\n", when,
                failed_calls, calls, failed_logins, logins, failed_realtime_logins,
                realtime_logins);
  }
  bool AllWent() const {
    return failed_calls == 0 && failed_logins == 0 && failed_realtime_logins == 0;
  }
  // For counting afresh.
  void Forget() {
    calls = failed_calls = logins = failed_logins = realtime_logins = failed_realtime_logins = 0;
  }

  const ServerProcess& server_;
  const WebClient player, friend_;
  int calls = 0, failed_calls = 0, logins = 0, failed_logins = 0;
  int realtime_logins = 0, failed_realtime_logins = 0;
};

struct Siege {
  const char* name;
  int addresses;
  std::vector<std::string> settings;
};
void PrintTo(const Siege& siege, std::ostream* out) { *out << siege.name; }

class OnePlaceCrowds : public testing::TestWithParam<Siege> {
 protected:
  OnePlaceCrowds() {
    std::signal(SIGPIPE, SIG_IGN);
    // Thousands of connections, each an open file at both ends.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
  }

  TempFolder folder;
};

// Every web place is held by a connection that says nothing until the server closes it at its
// deadline, and is then opened again at once. Each call of the honest side's takes the place of
// one of those, and is answered as if the crowd were not there.
TEST_P(OnePlaceCrowds, IdleWebConnectionsGiveWayToCalls) {
  const Siege& siege = GetParam();
  ServerProcess server(folder.Path(), siege.settings);
  Honest honest(server);
  const double before = server.ResidentMegabytes();
  double most = before;
  {
    Squatters crowd(server.port, siege.addresses);
    std::this_thread::sleep_for(2s);
    bool is_first = true;
    for (const auto until = Clock::now() + kSiege; Clock::now() < until || honest.logins < kRounds;
         is_first = !is_first) {
      honest.WebRound(is_first);
      most = std::max(most, server.ResidentMegabytes());
      std::this_thread::sleep_for(200ms);
    }
    std::printf("the crowd opened %d connections, of which the server closed %d\n", crowd.Opened(),
                crowd.Closed());
    EXPECT_GT(crowd.Closed(), siege.addresses / 2) << "the server closed the crowd's places";
  }
  honest.Report("during");
  EXPECT_TRUE(honest.AllWent());

  honest.Forget();
  for (const bool is_first : {true, false}) honest.WebRound(is_first);
  honest.Report("after");
  EXPECT_TRUE(honest.AllWent());
  std::printf("the server grew from %.0f MB by %.0f MB at most\n", before, most - before);
  if (kIsMemoryTelling) EXPECT_LT(most - before, kBudget) << before << " MB before";
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Every realtime place is held by a connection that never logs in, opened again at once when the
// server closes it. The honest side's realtime logins each take the place of one of those, and two
// players who share a room are never given up, however long they are silent.
TEST_P(OnePlaceCrowds, RealtimeConnectionsThatNeverLogInGiveWayToLogins) {
  const Siege& siege = GetParam();
  ServerProcess server(folder.Path(), siege.settings);
  Honest honest(server);
  engine::EventLoop loop;
  const WebClient anns(server.port, "", "127.0.0.1"), bobs(server.port, "", "127.0.0.2");
  RealtimeUser ann(loop, server.realtime_port, anns.session, "127.0.0.1");
  RealtimeUser bob(loop, server.realtime_port, bobs.session, "127.0.0.2");
  for (RealtimeUser* user : {&ann, &bob}) {
    ASSERT_TRUE(PollUntil(loop, [&] { return !user->Take(realtime::kLogin).empty(); }, kPromptly));
  }
  ann.Ask("room.createRoom", {{"roomName", "Ann's"},
                              {"pwd", ""},
                              {"pn", 2},
                              {"maxUser", 2},
                              {"hostId", int64_t{0}},
                              {"isLottery", false}});
  ASSERT_TRUE(PollUntil(loop, [&] { return ann.room != 0; }, kPromptly));
  bob.Join(ann.room);
  ASSERT_TRUE(PollUntil(loop, [&] { return bob.room == ann.room; }, kPromptly));
  const double before = server.ResidentMegabytes();
  double most = before;
  {
    Squatters crowd(server.realtime_port, siege.addresses);
    std::this_thread::sleep_for(2s);
    bool is_first = true;
    for (const auto until = Clock::now() + kSiege;
         Clock::now() < until || honest.realtime_logins < kRounds; is_first = !is_first) {
      honest.RealtimeRound(loop, is_first);
      honest.WebRound(is_first);
      most = std::max(most, server.ResidentMegabytes());
      PollUntil(loop, [] { return false; }, 200ms);
    }
    std::printf("the crowd opened %d connections, of which the server closed %d\n", crowd.Opened(),
                crowd.Closed());
    EXPECT_GT(crowd.Closed(), siege.addresses / 2) << "the server closed the crowd's places";
  }
  honest.Report("during");
  EXPECT_TRUE(honest.AllWent());

  // The two in their room were silent all along, and are still there together.
  EXPECT_FALSE(ann.was_dropped || bob.was_dropped);
  ann.frames.clear();
  bob.frames.clear();
  ann.Ask("game.gc", {{"protobuf", NetBytes{"kick-off"}}});
  EXPECT_TRUE(PollUntil(loop, [&] { return !bob.Take("gc").empty(); }, kPromptly));

  honest.Forget();
  for (const bool is_first : {true, false}) {
    honest.RealtimeRound(loop, is_first);
    honest.WebRound(is_first);
  }
  honest.Report("after");
  EXPECT_TRUE(honest.AllWent());
  std::printf("the server grew from %.0f MB by %.0f MB at most\n", before, most - before);
  if (kIsMemoryTelling) EXPECT_LT(most - before, kBudget) << before << " MB before";
  EXPECT_EQ(server.End(SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnePlaceCrowds,
                         testing::Values(Siege{"FullTables", 4200, {}},
                                         Siege{"TablesOf512",
                                               600,
                                               {"--web-connections", "512",
                                                "--realtime-connections", "512"}}),
                         [](const testing::TestParamInfo<Siege>& info) { return info.param.name; });

}  // namespace
}  // namespace soccer::test
