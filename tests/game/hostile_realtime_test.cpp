// The game pointed at a realtime server of an attacker's making, which passes every frame on to
// the real server and twists one thing its own way.

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "app/application.h"
#include "app/server_link.h"
#include "net/backends/net_work_realtime.h"
#include "server/server.h"
#include "support/account.h"
#include "support/game.h"
#include "support/hostile_realtime.h"
#include "support/menu.h"
#include "support/server_process.h"
#include "ui/lobby/online/main_view_online_play_datas.h"
#include "ui/lobby/rooms/room_list.h"

namespace soccer::test {
namespace {

using Twist = HostileRealtime::Twist;

// A logged-in player at the online menu, whose realtime server is the hostile one.
class Victim : public Game {
 public:
  explicit Victim(Twist twist) : Game({.start = Start::kEmpty, .server = true}) {
    LogInAsGuest(*this);
    OpenMenu(*this);
    hostile_.emplace(App().Server().Embedded()->ListeningPorts().realtime_tcp, twist);
    MakeCurrent();
    NetWorkRealtime::Instance().Disconnect();
    *NetWorkRealtime::tcpPort = hostile_->Port();
    Click("Online").WaitFor("QuickGame").Settle();
  }

  void Search() { Click("QuickGame").Click("btnMatching"); }

  std::optional<HostileRealtime> hostile_;
};

bool IsSearching() { return MainViewOnlinePlayDatas::Instance().IsSearching(); }

// Each login that the game cannot use ends the search with its cause, within the time that the
// game gives a connection, and the player is back at the online menu.
TEST(HostileRealtime, ALoginThatTheGameCannotUseEndsTheSearchWithItsCause) {
  struct Case {
    Twist twist;
    const char* told;
    const char* picture;
  };
  const Case cases[] = {
      {Twist::kLoginWithoutAddress, "lacks what the game needs", "hostile_realtime_login"},
      {Twist::kLoginUnanswered, "The connection timed out.", nullptr},
      {Twist::kEndlessLogin, "The server's answer was far longer", "hostile_realtime_endless"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.twist));
    Victim game(test.twist);
    game.Search();
    game.RunUntil([&] { return game.Shows(test.told); }, 40s);
    EXPECT_FALSE(IsSearching());
    EXPECT_FALSE(NetWorkRealtime::Instance().isInitFinished);
    if (test.picture) game.Picture(test.picture);
    game.Click("Confirm").Run(1s);
    EXPECT_TRUE(game.Shows("Find an opponent"));
    EXPECT_FALSE(game.Shows("Finding an opponent"));
  }
}

// Without the key of the UDP line the game has no line, and plays over the connection.
TEST(HostileRealtime, ALoginWithoutTheLineKeyLeavesTheConnection) {
  Victim game(Twist::kLoginWithoutKey);
  game.Search();
  game.WaitFor("Finding an opponent").Run(3s);
  EXPECT_TRUE(IsSearching());
  EXPECT_TRUE(NetWorkRealtime::Instance().isInitFinished);
}

// A server that falls silent after the login is told of once the heartbeat has waited its minute.
TEST(HostileRealtime, AServerThatFallsSilentIsToldOf) {
  Victim game(Twist::kSilentAfterLogin);
  game.Search();
  game.RunUntil([&] { return game.Shows("The server stopped answering."); }, 75s);
  EXPECT_FALSE(IsSearching());
  game.Click("Confirm").Run(1s);
  EXPECT_TRUE(game.Shows("Find an opponent"));
}

// The game's clock runs far ahead of the wall's: lets the wall's catch up until the hostile server
// has sent what it makes itself.
void AwaitTheTwist(Victim& game) {
  for (int step = 0; step < 600 && game.hostile_->SentOfItsOwn() == 0; ++step) {
    game.Run(0.1s);
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_GT(game.hostile_->SentOfItsOwn(), 0);
}

// A list of all the rooms that a frame can carry shows as many as a server lists and no more, each
// name plain and no longer than a room's name can be.
TEST(HostileRealtime, ARoomListOfThousandsShowsNoMoreThanAServerLists) {
  Victim game(Twist::kThousandsOfRooms);
  game.Click("Rooms");
  AwaitTheTwist(game);
  const auto start = std::chrono::steady_clock::now();
  game.Run(1s);
  const Ref<MainViewRoomList> page = game.Find<MainViewRoomList>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->roomsDict.size(), realtime::kMostRoomsListed);
  EXPECT_TRUE(game.Shows("Name:A room of the longest name ever"));
  EXPECT_FALSE(game.Shows("name ever A"));
  EXPECT_TRUE(game.Shows(" [2J    <color=red>{0}</color>"));
  fmt::print("{} bytes of rooms took the game {} ms\n", game.hostile_->SentOfItsOwn(),
             std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - start)
                 .count());
  game.Picture("hostile_rooms");
}

// Kilobytes that this process holds.
int64_t Resident() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
  }
  return 0;
}

// Frames of every kind at line speed, with the game's clock running and with it stopped by the
// warning of an unplugged pad, when the game hands nothing on: the game takes in one frame only as
// much as a server can sensibly send, the rest waits in the connection, and what it holds stays
// small.
TEST(HostileRealtime, AFloodOfFramesIsHeldBackByTheConnection) {
  constexpr int kFrames = 300;
  constexpr int64_t kMostTakenAFrame = 128 << 10, kKernelBuffers = 16 << 20;
  constexpr int64_t kMostGrowthKb = 32 << 10;
  for (const bool unplugged : {false, true}) {
    SCOPED_TRACE(unplugged ? "unplugged" : "playing");
    Victim game(Twist::kFloodAfterLogin);
    if (unplugged) game.PlugPad().Run(1s);
    game.Search();
    if (unplugged) game.UnplugPad();
    AwaitTheTwist(game);
    const int64_t resident = Resident(), sent = game.hostile_->SentOfItsOwn();
    int frame = 0;
    // Stops early rather than take the machine's memory; the address sanitizer's allocator keeps
    // what is freed, a few hundred megabytes of it, so there only a runaway stops it.
    constexpr int64_t kRunaway = kIsMemoryTelling ? 2 * kMostGrowthKb : int64_t{1} << 20;
    int64_t growth = 0, taken = 0;
    for (; frame < kFrames && growth < kRunaway; ++frame) {
      game.RunFrames(1);
      growth = Resident() - resident;
      taken = game.hostile_->SentOfItsOwn() - sent;
    }
    fmt::print("{}: {} frames took {} MB of the flood, and the game grew by {} MB\n",
               unplugged ? "unplugged" : "playing", frame, taken >> 20, growth >> 10);
    EXPECT_EQ(frame, kFrames);
    EXPECT_LT(taken, frame * kMostTakenAFrame + kKernelBuffers);
    if (kIsMemoryTelling) EXPECT_LT(growth, kMostGrowthKb);
    if (!unplugged) EXPECT_TRUE(game.Shows("Finding an opponent"));
  }
}

// A match whose room seats the player twice, not at all, or nobody, is refused with its cause
// rather than offered, and he is back at the online menu.
TEST(HostileRealtime, AMatchRoomThatCannotSeatThePlayerIsRefusedWithItsCause) {
  for (const Twist twist :
       {Twist::kTwinsInTheRoom, Twist::kStrangersInTheRoom, Twist::kEmptyRoom}) {
    SCOPED_TRACE(static_cast<int>(twist));
    Victim game(twist);
    game.Search();
    AwaitTheTwist(game);
    game.WaitFor("names players that the game cannot seat");
    EXPECT_FALSE(game.Shows("Opponent found!"));
    EXPECT_FALSE(IsSearching());
    if (twist == Twist::kTwinsInTheRoom) game.Picture("hostile_realtime_room");
    game.Click("Confirm").Run(1s);
    EXPECT_TRUE(game.Shows("Find an opponent"));
    EXPECT_FALSE(game.Shows("Finding an opponent"));
  }
}

// A server that closes each connection as soon as the player searches: each search ends with its
// cause, and the next one connects again.
TEST(HostileRealtime, ASearchThatTheServerCutsOffIsToldOf) {
  Victim game(Twist::kCutAfterSearch);
  for (int search = 1; search <= 3; ++search) {
    SCOPED_TRACE(search);
    game.Search();
    game.RunUntil([&] { return game.hostile_->SentOfItsOwn() == search; }, 30s);
    game.WaitFor("the search for an opponent ended");
    EXPECT_FALSE(IsSearching());
    if (search == 1) game.Picture("hostile_realtime_cut");
    game.Click("Confirm").Run(1s);
    EXPECT_TRUE(game.Shows("Find an opponent"));
  }
}

}  // namespace
}  // namespace soccer::test
