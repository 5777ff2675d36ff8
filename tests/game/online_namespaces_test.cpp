// Players behind routers of their own, each in a network namespace that the test makes and removes:
//
//   player A 192.168.1.2 -- router A 10.77.0.2 --+
//                                               bridge, servers at 10.77.0.1
//   player B 192.168.2.2 -- router B 10.77.0.3 --+
//
// The routers masquerade, as home routers do, and each player loses 2% of the packets it sends.
// A second bridge holds two players of one local network and nothing else. It needs root, and
// the "ip" and "nft" programs; without them the tests are skipped.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include <fmt/ranges.h>

#include "game/player_process.h"
#include "server/server.h"
#include "support/test_runtime.h"

extern char** environ;

namespace soccer::test {
namespace {

namespace fs = std::filesystem;

constexpr char kServers[] = "10.77.0.1";
constexpr int kLocalPort = 14242;

// Whether `program` can be found on the path.
bool Has(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/sbin:/usr/bin:/sbin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const fs::path folder(rest.substr(0, colon));
    if (access((folder / program).c_str(), X_OK) == 0) return true;
    rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
  }
  return false;
}

// Namespaces that live as long as this object, under names that no other run uses.
class Network {
 public:
  Network() : prefix_(fmt::format("soccer-{}-{}", getpid(), ++made_)) {}
  Network(const Network&) = delete;
  ~Network() {
    for (auto name = names_.rbegin(); name != names_.rend(); ++name) {
      Run({"ip", "netns", "delete", *name}, false);
    }
  }

  // Why these tests cannot run here, or empty.
  static std::string Missing() {
    if (geteuid() != 0) return "network namespaces need root";
    for (const char* program : {"ip", "nft"}) {
      if (!Has(program)) return fmt::format("\"{}\" is not installed", program);
    }
    return "";
  }

  // Those that an earlier run left behind when it was killed.
  void RemoveAbandoned() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/run/netns", error)) {
      const std::string name = entry.path().filename().string();
      int pid = 0;
      if (std::sscanf(name.c_str(), "soccer-%d-", &pid) == 1 && pid > 0 &&
          !fs::exists(fmt::format("/proc/{}", pid))) {
        Run({"ip", "netns", "delete", name}, false);
      }
    }
  }

  // Empty when the system refuses namespaces.
  std::string Add(const std::string& role) {
    const std::string name = prefix_ + "-" + role;
    if (!Run({"ip", "netns", "add", name}, false)) return "";
    names_.push_back(name);
    In(name, {"ip", "link", "set", "lo", "up"});
    return name;
  }

  // A command inside the namespace `name`.
  void In(const std::string& name, std::vector<std::string> command) {
    command.insert(command.begin(), {"ip", "netns", "exec", name});
    Run(command);
  }

  // Links `a` and `b` by a pair of interfaces, `a_end` in `a` and `b_end` in `b`, with addresses
  // (CIDR) unless they are empty.
  void Link(const std::string& a, const std::string& a_end, const std::string& a_address,
            const std::string& b, const std::string& b_end, const std::string& b_address) {
    Run({"ip", "-n", a, "link", "add", a_end, "type", "veth", "peer", "name", b_end, "netns", b});
    for (const auto& [space, end, address] :
         {std::tuple(a, a_end, a_address), std::tuple(b, b_end, b_address)}) {
      if (!address.empty()) Run({"ip", "-n", space, "addr", "add", address, "dev", end});
      Run({"ip", "-n", space, "link", "set", end, "up"});
    }
  }

  // A bridge in `name` that holds the interfaces `ends`.
  void Bridge(const std::string& name, const std::string& address,
              const std::vector<std::string>& ends) {
    Run({"ip", "-n", name, "link", "add", "br0", "type", "bridge"});
    if (!address.empty()) Run({"ip", "-n", name, "addr", "add", address, "dev", "br0"});
    Run({"ip", "-n", name, "link", "set", "br0", "up"});
    for (const std::string& end : ends)
      Run({"ip", "-n", name, "link", "set", end, "master", "br0"});
  }

  void Rules(const std::string& name, const std::string& rules) {
    const fs::path file = folder_.Path() / fmt::format("rules{}", ++rule_files_);
    std::ofstream(file) << rules;
    In(name, {"nft", "-f", file.string()});
  }

  // The number that an nft counter in `name` shows.
  int64_t Counted(const std::string& name, const std::string& table, const std::string& counter) {
    const fs::path file = folder_.Path() / "counter";
    const std::string command = fmt::format("ip netns exec {} nft list counter inet {} {} > {}",
                                            name, table, counter, file.string());
    Run({"sh", "-c", command});
    std::ifstream in(file);
    for (std::string word; in >> word;) {
      if (word == "packets") {
        int64_t packets = 0;
        in >> packets;
        return packets;
      }
    }
    return -1;
  }

  // Runs `words`, and throws if it fails and `must` says so. Its output goes to the log file.
  bool Run(const std::vector<std::string>& words, bool must = true) {
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder_.Path() / "commands.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int status = -1;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) waitpid(pid, &status, 0);
    const bool well = started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!well && must) {
      std::ifstream in(log);
      const std::string output((std::istreambuf_iterator<char>(in)), {});
      throw std::runtime_error(fmt::format("\"{}\" failed:\n{}", fmt::join(words, " "), output));
    }
    return well;
  }

 private:
  static inline int made_ = 0;
  const std::string prefix_;
  TempFolder folder_;
  std::vector<std::string> names_;
  int rule_files_ = 0;
};

// Starts the servers inside a namespace: a thread that has entered it opens their sockets, and
// the threads that they start are in it too.
std::unique_ptr<server::Server> ServersIn(const std::string& name,
                                          server::Server::Options options) {
  std::unique_ptr<server::Server> servers;
  std::exception_ptr failure;
  std::thread([&] {
    try {
      const int space = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
      if (space < 0 || setns(space, CLONE_NEWNET) != 0) throw std::runtime_error("cannot enter");
      close(space);
      servers = std::make_unique<server::Server>(std::move(options));
    } catch (...) {
      failure = std::current_exception();
    }
  }).join();
  if (failure) std::rethrow_exception(failure);
  return servers;
}

// Drops one packet in fifty of those that leave by `device`, and counts them.
std::string Loss(const std::string& device) {
  return fmt::format(R"(table inet loss {{
  counter dropped {{ }}
  chain out {{
    type filter hook output priority filter; policy accept;
    oifname "{}" numgen random mod 50 0 counter name "dropped" drop
  }}
}}
)",
                     device);
}

// As a home router does, it hides its player behind its own address and takes in nothing that
// nobody inside asked for. (Were such a datagram let in to the router itself, its record would make
// the router change the port of its own player's answer, and no hole would ever open.)
std::string Masquerade(bool forbid_peers, const std::string& other_router) {
  std::string rules = R"(table inet router {
  chain post {
    type nat hook postrouting priority srcnat; policy accept;
    oifname "wan" masquerade
  }
  chain input {
    type filter hook input priority filter; policy accept;
    iifname "wan" ct state new drop
  }
)";
  // The router lets its player reach the servers, but no datagram passes to or from the other
  // router.
  if (forbid_peers) {
    rules += fmt::format(R"(  chain forward {{
    type filter hook forward priority filter; policy accept;
    meta l4proto udp ip daddr {0} drop
    meta l4proto udp ip saddr {0} drop
  }}
)",
                         other_router);
  }
  return rules + "}\n";
}

class Namespaces : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = Network::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    network_.RemoveAbandoned();
    public_ = network_.Add("public");
    if (public_.empty()) GTEST_SKIP() << "the system refuses network namespaces";
  }

  // Player `index` (1 or 2) behind a router of his own.
  std::string BehindARouter(int index, bool forbid_peers) {
    const std::string router = network_.Add(fmt::format("router{}", index));
    const std::string player = network_.Add(fmt::format("player{}", index));
    const std::string wan = fmt::format("10.77.0.{}", index + 1);
    network_.Link(router, "wan", wan + "/24", public_, fmt::format("router{}", index), "");
    network_.Link(router, "lan", fmt::format("192.168.{}.1/24", index), player, "eth0",
                  fmt::format("192.168.{}.2/24", index));
    network_.Run(
        {"ip", "-n", player, "route", "add", "default", "via", fmt::format("192.168.{}.1", index)});
    network_.In(router, {"sh", "-c", "echo 1 > /proc/sys/net/ipv4/ip_forward"});
    network_.Rules(router, Masquerade(forbid_peers, fmt::format("10.77.0.{}", 4 - index)));
    network_.Rules(player, Loss("eth0"));
    return player;
  }

  // Two players behind their routers play a quick match through servers on the public bridge.
  void PlayBehindRouters(bool forbid_peers) {
    const std::string one = BehindARouter(1, forbid_peers);
    const std::string two = BehindARouter(2, forbid_peers);
    network_.Bridge(public_, std::string(kServers) + "/24", {"router1", "router2"});
    const auto servers = ServersIn(public_, {.data_folder = folder_.Path(), .address = kServers});
    const auto orders = [&](int seed) {
      return Orders{.address = fmt::format("{}:{}", kServers, servers->WebPort()),
                    .realtime = servers->ListeningPorts().realtime_tcp,
                    .realtime_udp = servers->ListeningPorts().realtime_udp,
                    .master = servers->ListeningPorts().master,
                    .seed = seed,
                    .local_address = "0.0.0.0",
                    .discovery = "0.0.0.0"};
    };
    {
      Player a(orders(1), one), b(orders(2), two);
      ExpectOneMatch(a, b);
      const std::string link = forbid_peers ? "peer link none" : "peer link stood";
      EXPECT_EQ(a.LineStarting("peer link"), link);
      EXPECT_EQ(b.LineStarting("peer link"), link);
    }
    if (forbid_peers) {
      EXPECT_GT(servers->RelayedCommands(), 0);
    } else {
      EXPECT_EQ(servers->RelayedCommands(), 0);
    }
    // The loss was real.
    EXPECT_GT(network_.Counted(one, "loss", "dropped"), 0);
    EXPECT_GT(network_.Counted(two, "loss", "dropped"), 0);
  }

  Network network_;
  std::string public_;
  TempFolder folder_;
};

TEST_F(Namespaces, PlayersBehindTwoRoutersGetAPeerLinkThroughTheMasterServer) {
  PlayBehindRouters(false);
}

TEST_F(Namespaces, WhereTheRoutersForbidAPeerLinkTheServerRelays) { PlayBehindRouters(true); }

TEST_F(Namespaces, TwoPlayersOnOneBridgeFindEachOtherWithoutServers) {
  std::vector<std::string> players, ends;
  for (int index = 1; index <= 2; ++index) {
    players.push_back(network_.Add(fmt::format("neighbour{}", index)));
    ends.push_back(fmt::format("neighbour{}", index));
    network_.Link(players.back(), "eth0", fmt::format("10.78.0.{}/24", index + 1), public_,
                  ends.back(), "");
  }
  network_.Bridge(public_, "", ends);
  const auto orders = [](const char* mode, int seed) {
    return Orders{.mode = mode,
                  .seed = seed,
                  .local_address = "0.0.0.0",
                  .discovery = "10.78.0.255",
                  .local_port = kLocalPort};
  };
  Player host(orders("host", 1), players[0]), guest(orders("join", 2), players[1]);
  ExpectOneMatch(host, guest);
}

}  // namespace
}  // namespace soccer::test
