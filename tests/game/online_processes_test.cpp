// Players in processes of their own, by the wall clock, through a server that this process runs.
// Each player is this same program, started on the disabled test below.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <thread>

#include "engine/transport/sockets.h"
#include "foundation/windows/window_keys.h"
#include "gamedata/const_value.h"
#include "match/match_manager.h"
#include "net/servercalls/game_url.h"
#include "server/server.h"
#include "support/account.h"
#include "support/match.h"
#include "support/menu.h"
#include "support/test_runtime.h"

extern char** environ;

namespace soccer::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kPlayerTest[] = "OnlineProcessPlayer.DISABLED_Plays";

// What a player process is told, one value a line: the web address, the realtime ports, the
// master server's port, the seed, and the file in which it reports.
struct Orders {
  std::string address;
  int realtime = 0;
  int realtime_udp = 0;
  int master = 0;
  int seed = 1;
  fs::path report;
};

std::optional<Orders> OrdersOfThisProcess() {
  const char* file = std::getenv("SOCCER_PLAYER_ORDERS");
  if (!file) return std::nullopt;
  Orders orders;
  std::ifstream in(file);
  std::string report;
  in >> orders.address >> orders.realtime >> orders.realtime_udp >> orders.master >> orders.seed >>
      report;
  orders.report = report;
  return orders;
}

// Each line that a player writes is one step of its match.
void Report(const Orders& orders, const std::string& line) {
  std::ofstream(orders.report, std::ios::app) << line << "\n";
}

// Lets no more game time pass than wall-clock time, so that the server's time limits and the
// other process see a game that runs as a player's does.
void KeepToTheWallClock() {
  const Clock::time_point start = Clock::now();
  const float first = Time().UnscaledNow();
  engine::Runtime::Current().AddStep(engine::Phase::kInput, [start, first] {
    const auto played = std::chrono::duration<double>(Time().UnscaledNow() - first);
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(played));
  });
}

// One player: he searches, accepts, gets ready and lets the AI play his side to the end.
TEST(OnlineProcessPlayer, DISABLED_Plays) {
  const std::optional<Orders> orders = OrdersOfThisProcess();
  ASSERT_TRUE(orders) << "a player process is started by the tests below";
  const auto prepare = [&] {
    const_cast<ConstValue&>(ConstValue::Instance()).f_matchTotalTime = 8;
    GameURL& table = GameURL::Instance();
    table.RealtimeTcpPort = orders->realtime;
    table.RealtimeUdpPort = orders->realtime_udp;
    table.p2pMasterServerPort = orders->master;
  };
  Game game({.start = Start::kEmpty,
             .server_address = orders->address,
             .seed = static_cast<uint64_t>(orders->seed),
             .prepare = prepare});
  LogInAsGuest(game);
  OpenMenu(game);
  KeepToTheWallClock();
  game.Click("Online").WaitFor("QuickGame").Settle();
  game.Click("QuickGame").Click("btnMatching");
  game.WaitFor("Opponent found", 60s).Click("Accept");
  game.Click("buttonReady").RunUntil(sim::HasKickedOff, 90s);
  MatchManager& match = MatchManager::Instance();
  match.SetIsOurTeamControlByAI(true);
  Report(*orders, fmt::format("kicked off {}", match.IsMeRedTeam ? "red" : "blue"));
  game.RunUntil([&] { return game.IsOpen(kMatchEndWindow); }, 240s);
  Report(*orders, fmt::format("ended {} {}", match.redTeamScore, match.blueTeamScore));
}

// A player process that the test started, and ends if it is still running.
class Player {
 public:
  Player(const server::Server& server, int master, int seed) {
    orders_.address = fmt::format("127.0.0.1:{}", server.WebPort());
    orders_.realtime = server.ListeningPorts().realtime_tcp;
    orders_.realtime_udp = server.ListeningPorts().realtime_udp;
    orders_.master = master;
    orders_.seed = seed;
    orders_.report = folder_.Path() / "report";
    const fs::path file = folder_.Path() / "orders";
    std::ofstream(file) << orders_.address << "\n"
                        << orders_.realtime << "\n"
                        << orders_.realtime_udp << "\n"
                        << orders_.master << "\n"
                        << orders_.seed << "\n"
                        << orders_.report.string() << "\n";

    std::vector<std::string> environment{"SOCCER_PLAYER_ORDERS=" + file.string()};
    for (char** line = environ; *line; ++line) {
      if (!std::string_view(*line).starts_with("SOCCER_PLAYER_ORDERS="))
        environment.emplace_back(*line);
    }
    std::vector<char*> env;
    for (std::string& line : environment) env.push_back(line.data());
    env.push_back(nullptr);
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + kPlayerTest;
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::array<char*, 4> argv{program.data(), filter.data(), disabled.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) {
      throw std::runtime_error("cannot start a player");
    }
  }
  ~Player() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(orders_.report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::optional<std::string> LineStarting(std::string_view start) const {
    for (const std::string& line : Lines()) {
      if (line.starts_with(start)) return line;
    }
    return std::nullopt;
  }
  // True when it ended of itself, and well.
  bool Ended(bool& well) {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = 0;
    well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
  }
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  TempFolder folder_;
  Orders orders_;
  pid_t pid_ = 0;
};

class OnlineProcesses : public testing::Test {
 protected:
  // Waits by the wall clock.
  static bool Await(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (condition()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return condition();
  }

  // Both play to the end, and agree on the score from opposite sides.
  void PlayAMatch(int master) {
    Player a(server_, master, 1), b(server_, master, 2);
    bool a_well = false, b_well = false;
    ASSERT_TRUE(Await([&] { return a.Ended(a_well) && b.Ended(b_well); }, 420s));
    EXPECT_TRUE(a_well);
    EXPECT_TRUE(b_well);
    const auto a_side = a.LineStarting("kicked off"), b_side = b.LineStarting("kicked off");
    ASSERT_TRUE(a_side && b_side);
    EXPECT_NE(*a_side, *b_side);
    const auto a_end = a.LineStarting("ended"), b_end = b.LineStarting("ended");
    ASSERT_TRUE(a_end && b_end);
    EXPECT_EQ(*a_end, *b_end);
  }

  TempFolder folder_;
  server::Server server_{{.data_folder = folder_.Path()}};
};

TEST_F(OnlineProcesses, TwoPlayersMeetThroughTheMasterServerAndAgreeOnTheScore) {
  PlayAMatch(server_.ListeningPorts().master);
  EXPECT_EQ(server_.RelayedCommands(), 0);
}

TEST_F(OnlineProcesses, WithoutTheMasterServerTheMatchGoesThroughTheRelay) {
  engine::EventLoop idle;
  const engine::DatagramSocket silent(idle, engine::EndPoint{engine::EndPoint::kLoopback}, {});
  PlayAMatch(silent.Port());
  EXPECT_GT(server_.RelayedCommands(), 0);
}

TEST_F(OnlineProcesses, WhenOnePlayerIsKilledTheOtherFinishesAgainstTheAI) {
  Player a(server_, server_.ListeningPorts().master, 1);
  Player b(server_, server_.ListeningPorts().master, 2);
  ASSERT_TRUE(
      Await([&] { return a.LineStarting("kicked off") && b.LineStarting("kicked off"); }, 240s));
  std::this_thread::sleep_for(3s);
  b.Kill();
  bool well = false;
  ASSERT_TRUE(Await([&] { return a.Ended(well); }, 300s));
  EXPECT_TRUE(well);
  EXPECT_TRUE(a.LineStarting("ended"));
}

}  // namespace
}  // namespace soccer::test
