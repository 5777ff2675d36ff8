// Players in processes of their own, each this same test program started on a disabled test that
// reads its orders from the file named by SOCCER_PLAYER_ORDERS.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/test_runtime.h"

namespace soccer::test {

// What a player process is told.
struct Orders {
  // "online" searches a quick match; "host" and "join" play on the local network.
  std::string mode = "online";
  // The web address, "ip:port" or "https://ip:port"; "-" for none.
  std::string address = "-";
  // A certificate to trust for it, as `--server-certificate` gives; "-" for none.
  std::string certificate = "-";
  int realtime = 0;
  int realtime_udp = 0;
  int master = 0;
  int seed = 1;
  // Where the player's own sockets are bound, and where it looks for local hosts.
  std::string local_address = "127.0.0.1";
  std::string discovery = "127.0.0.1";
  int local_port = 0;
  std::filesystem::path report;
};

// Those of this process, if it is a player.
std::optional<Orders> OrdersOfThisProcess();
// Each line that a player writes is one step of its match.
void Report(const Orders& orders, const std::string& line);
// A player at the online menu says so, and waits there until the test lets him search.
void ReportAtTheMenu(const Orders& orders);
bool MaySearch(const Orders& orders);

// A player process that the test started, and ends if it is still running.
class Player {
 public:
  // In the network namespace of that name, if there is one. It runs that disabled test of this
  // program, or else the one that plays a match.
  explicit Player(Orders orders, const std::string& name_space = "", std::string test = "");
  ~Player();
  Player(const Player&) = delete;

  std::vector<std::string> Lines() const;
  std::optional<std::string> LineStarting(std::string_view start) const;
  // Whether it waits at the online menu.
  bool AtTheMenu() const;
  // Lets it leave the menu and search.
  void LetSearch();
  // True when it ended of itself, and well.
  bool Ended(bool& well);
  // Kilobytes of its memory, by a line of its status such as "VmHWM" (the most it has held) or
  // "VmRSS" (what it holds now); 0 once it has ended.
  int64_t MemoryKb(std::string_view line) const;
  void Kill();

 private:
  TempFolder folder_;
  Orders orders_;
  pid_t pid_ = 0;
};

// Waits by the wall clock.
bool AwaitWallClock(const std::function<bool()>& condition, std::chrono::seconds limit);

// Lets both search at once, when both are at the online menu. The server gives a robot to one who
// waits alone for long, and the two processes may start up far apart on a busy machine.
void LetBothSearch(Player& a, Player& b);

// Both play to the end, and agree on the score from opposite sides.
void ExpectOneMatch(Player& a, Player& b);

}  // namespace soccer::test
