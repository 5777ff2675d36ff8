// The game pointed at a realtime server of an attacker's making, which passes every frame on to
// the real server and twists one thing its own way.

#include <gmock/gmock.h>

#include "app/application.h"
#include "app/server_link.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "server/server.h"
#include "support/account.h"
#include "support/game.h"
#include "support/hostile_realtime.h"
#include "support/menu.h"
#include "ui/lobby/online/main_view_online_play_datas.h"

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

}  // namespace
}  // namespace soccer::test
