/*
 * Starts player processes and follows them through files, so that a test can steer a match between
 * them. The `Player` constructor writes the orders to a file and names it in the child's
 * environment; in the child, `OrdersOfThisProcess` reads them back. The child appends lines to its
 * report, which the parent reads afresh whenever it polls. The one signal the other way is a file
 * beside the report: `LetSearch` creates it and `MaySearch` looks for it. `ExpectOneMatch` first
 * brings both players to the menu, then waits for both exits before it compares their reports.
 */
#include "game/player_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

extern char** environ;

namespace soccer::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr char kPlayerTest[] = "OnlineProcessPlayer.DISABLED_Plays";
constexpr char kOrdersVariable[] = "SOCCER_PLAYER_ORDERS";
constexpr char kAtTheMenu[] = "at the menu";

// Beside the report, once the player may search.
fs::path LeaveFile(const fs::path& report) { return report.parent_path() / "search"; }

// Milliseconds of the clock that all processes share.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Fields are parted by whitespace alone and read in the order in which the `Player` constructor
// writes them, so both lists must change together. An empty field would shift all that follow,
// which is why "-" stands for none.
std::optional<Orders> OrdersOfThisProcess() {
  const char* file = std::getenv(kOrdersVariable);
  if (!file) return std::nullopt;
  Orders orders;
  std::ifstream in(file);
  std::string report;
  in >> orders.mode >> orders.address >> orders.certificate >> orders.realtime >>
      orders.realtime_udp >> orders.master >> orders.seed >> orders.local_address >>
      orders.discovery >> orders.local_port >> report;
  if (!in) throw std::runtime_error("the orders are incomplete");
  orders.report = report;
  return orders;
}

// The file is opened and closed for each line, so the line is flushed before the player goes on
// and the polling parent can see it.
void Report(const Orders& orders, const std::string& line) {
  std::ofstream(orders.report, std::ios::app) << line << "\n";
}

void ReportAtTheMenu(const Orders& orders) {
  Report(orders, fmt::format("{} {}", kAtTheMenu, Now()));
}

bool MaySearch(const Orders& orders) { return fs::exists(LeaveFile(orders.report)); }

Player::Player(Orders orders, const std::string& name_space, std::string test)
    : orders_(std::move(orders)) {
  // Replaces any report path the caller gave: each player writes into its own folder.
  orders_.report = folder_.Path() / "report";
  const fs::path file = folder_.Path() / "orders";
  std::ofstream(file) << orders_.mode << "\n"
                      << orders_.address << "\n"
                      << orders_.certificate << "\n"
                      << orders_.realtime << "\n"
                      << orders_.realtime_udp << "\n"
                      << orders_.master << "\n"
                      << orders_.seed << "\n"
                      << orders_.local_address << "\n"
                      << orders_.discovery << "\n"
                      << orders_.local_port << "\n"
                      << orders_.report.string() << "\n";

  // An inherited value of the variable is left out, so the child finds just the one set here.
  const std::string prefix = std::string(kOrdersVariable) + "=";
  std::vector<std::string> environment{prefix + file.string()};
  for (char** line = environ; *line; ++line) {
    if (!std::string_view(*line).starts_with(prefix)) environment.emplace_back(*line);
  }
  std::vector<char*> env;
  // Pointers are taken once the vector is complete, since its growth could move the strings.
  for (std::string& line : environment) env.push_back(line.data());
  env.push_back(nullptr);

  // "ip netns exec" enters the namespace and then becomes the program, keeping its process id.
  std::vector<std::string> words;
  if (!name_space.empty()) words = {"ip", "netns", "exec", name_space};
  // Resolved here because in the child "/proc/self/exe" would name the child's own program, such
  // as `ip`.
  words.push_back(fs::read_symlink("/proc/self/exe").string());
  words.push_back("--gtest_filter=" + (test.empty() ? std::string(kPlayerTest) : test));
  words.emplace_back("--gtest_also_run_disabled_tests");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, argv.front(), nullptr, nullptr, argv.data(), env.data()) != 0) {
    pid_ = 0;
    throw std::runtime_error("cannot start a player");
  }
}

Player::~Player() {
  // The check matters: `kill` with process id 0 would signal the test's own process group.
  if (pid_ > 0) Kill();
}

std::vector<std::string> Player::Lines() const {
  std::vector<std::string> lines;
  std::ifstream in(orders_.report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::optional<std::string> Player::LineStarting(std::string_view start) const {
  for (const std::string& line : Lines()) {
    if (line.starts_with(start)) return line;
  }
  return std::nullopt;
}

bool Player::AtTheMenu() const { return LineStarting(kAtTheMenu).has_value(); }

void Player::LetSearch() { std::ofstream(LeaveFile(orders_.report)) << "\n"; }

// Doesn't block. `well` is set just once, by the call that reaps the process; later calls return
// true and leave it alone, so a polling caller must keep one variable throughout.
bool Player::Ended(bool& well) {
  if (pid_ <= 0) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  pid_ = 0;
  well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

int64_t Player::MemoryKb(std::string_view line) const {
  if (pid_ <= 0) return 0;
  std::ifstream status(fmt::format("/proc/{}/status", pid_));
  for (std::string text; std::getline(status, text);) {
    // The colon demands the whole name: "VmHWM" matches "VmHWM:  2048 kB", from which `stoll`
    // skips the blanks and yields 2048.
    if (text.starts_with(line) && text.size() > line.size() && text[line.size()] == ':') {
      return std::stoll(text.substr(line.size() + 1));
    }
  }
  return 0;
}

void Player::Kill() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

bool AwaitWallClock(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  // A last look, for a condition that came true during the final sleep.
  return condition();
}

void LetBothSearch(Player& a, Player& b) {
  bool a_well = false, b_well = false;
  const auto ended = [&] { return a.Ended(a_well) || b.Ended(b_well); };
  // Starting up takes a few seconds alone, and minutes when the machine is very busy.
  ASSERT_TRUE(AwaitWallClock([&] { return (a.AtTheMenu() && b.AtTheMenu()) || ended(); }, 600s));
  ASSERT_TRUE(a.AtTheMenu() && b.AtTheMenu()) << "a player ended before he reached the menu";
  const auto arrival = [](const Player& player) {
    // `sizeof` counts the closing null, 12 in all, which makes up for the space: "at the menu
    // 5321" leaves "5321".
    return std::stoll(player.LineStarting(kAtTheMenu)->substr(sizeof kAtTheMenu));
  };
  fmt::print("the players reached the online menu {} ms apart\n",
             std::abs(arrival(a) - arrival(b)));
  a.LetSearch();
  b.LetSearch();
}

void ExpectOneMatch(Player& a, Player& b) {
  LetBothSearch(a, b);
  // A failed ASSERT leaves only the function it stands in, so the caller has to check.
  if (testing::Test::HasFatalFailure()) return;
  bool a_well = false, b_well = false;
  // Longer than a player waits for his end screen, which includes a long extra time.
  ASSERT_TRUE(AwaitWallClock([&] { return a.Ended(a_well) && b.Ended(b_well); }, 780s));
  EXPECT_TRUE(a_well);
  EXPECT_TRUE(b_well);
  const auto a_side = a.LineStarting("kicked off"), b_side = b.LineStarting("kicked off");
  ASSERT_TRUE(a_side && b_side);
  // The lines end in "red" or "blue", so equal ones would mean both took the same side.
  EXPECT_NE(*a_side, *b_side);
  const auto a_end = a.LineStarting("ended"), b_end = b.LineStarting("ended");
  ASSERT_TRUE(a_end && b_end);
  // Both write the red score first, so the lines must match exactly, as "ended 2 1" on each side.
  EXPECT_EQ(*a_end, *b_end);
}

}  // namespace soccer::test
