#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "net/backends/virtual_net_work.h"
#include "net/global_game_manager.h"
#include "support/game.h"

namespace soccer::test {
namespace {

using testing::ElementsAre;

class FakeServer : public VirtualNetWork {
 public:
  // The type is what makes the game count as online once this back end is current.
  FakeServer() { NetWorkType = Enum_NetWorkType::Realtime; }
  void SendLeaveRoomRequest(Text) override { ++rooms_left; }

  int rooms_left = 0;
};

// Notes which back end is current whenever it is told to stop matchmaking.
class MatchmakingMenu : public WndBase {
 public:
  WindowArg OnWindowMessage(WndMessaeID id, const WindowArgs&) override {
    if (id == WndMessaeID::WndMessage_主页匹配停止) {
      stopped_on.push_back(GlobalGameManager::Instance().NetForGame->NetWorkType);
    }
    return {};
  }

  std::vector<Enum_NetWorkType> stopped_on;
};
ENGINE_COMPONENT(MatchmakingMenu);

class BackEnds : public testing::Test {
 protected:
  // Declared before the server, so the game exists when the server's object is created and is
  // still there when the reference goes.
  Game game{{.start = Start::kEmpty}};
  Ref<FakeServer> server = Object::Create("Server")->AddComponent<FakeServer>();
};

TEST_F(BackEnds, SettingAHandlerReplacesAllAndAddingKeepsThem) {
  std::string heard;
  // Makes a handler that writes its own name and the command, so the string shows both who was
  // called and in which order.
  const auto note = [&](std::string who) {
    return [&heard, who](const NetMessage& message) { heard += who + message.command; };
  };
  server->SetOnEventReceiveDada(server, note("first"));
  server->SetOnEventReceiveDada(server, note("second"));
  server->AddOnEventReceiveDada(server, note("added"));
  server->OnCallBackReceiveData({"!", {}, NetSender::Server()});
  EXPECT_EQ(heard, "second!added!");
  // The plain back end has no search by win rate and says so by throwing.
  EXPECT_THROW(VirtualNetWork::Instance().SendMessageFindPlayerWithWinRate(2, 2), NotSupported);
}

TEST(NetSender, SpeaksOnlyForItsOwnUser) {
  constexpr int kMe = 1;
  EXPECT_TRUE(NetSender::User(2).Is(2, kMe));
  EXPECT_FALSE(NetSender::User(2).Is(3, kMe));
  // A peer on a link is not taken for this device's user, even when the id asked about is that
  // user's.
  EXPECT_FALSE(NetSender::LinkPeer().Is(kMe, kMe));
  EXPECT_FALSE(NetSender::ThisDevice().Is(2, kMe));
  // The server has no user id, so an id left at 0 does not match it.
  EXPECT_FALSE(NetSender::Server().Is(0, kMe));
}

TEST_F(BackEnds, GoingOfflineStopsMatchmakingBeforeTheSwitch) {
  engine::Resources::Instance().AddFile(kMainMenuWindow + std::string(".xml"),
                                        R"(<Window component="MatchmakingMenu"/>)");
  const auto menu = game.Open<MatchmakingMenu>(kMainMenuWindow);
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  GlobalGameManager::SetCurrentGameNetWork(server);
  EXPECT_TRUE(MatchManager::IsOnlineGame());
  GlobalGameManager::SetCurrentGameNetWork(VirtualNetWork::Instance());
  EXPECT_FALSE(MatchManager::IsOnlineGame());
  // One entry: going online sent no stop message. Had the switch come before the message, the
  // entry would name the offline back end's type.
  EXPECT_THAT(menu->stopped_on, ElementsAre(Enum_NetWorkType::Realtime));
}

TEST_F(BackEnds, LeavingARoomEndsThePeerLinkAndKeepsTheServer) {
  const Ref<Object> link = Object::Create("Link");
  link->SetTag(kPeerLinkTag);
  GlobalGameManager::SetCurrentGameNetWork(server);
  // Any id but 0 would do, so that the reset on leaving can be seen.
  MatchManager::SetMasterClientUserID(5);
  GlobalGameManager::LeaveRoom();
  EXPECT_FALSE(link);
  EXPECT_EQ(server->rooms_left, 1);
  EXPECT_EQ(MatchManager::MasterClientUserID(), 0);
  EXPECT_EQ(GlobalGameManager::Instance().NetForGame, server);
}

TEST_F(BackEnds, MatchmakingNeedsAFullSquadAndInTheCupARoundLeft) {
  int searches = 0;
  // Takes the place of the real search, so the count shows which logins got past the checks.
  GlobalGameManager::Instance().startMatchmaking = [&](auto...) { ++searches; };
  // The last argument is the squad size required: this user has fewer than 7 players, but enough
  // for 6.
  GlobalGameManager::LoginGameNetWork(2, 2, server, 7);
  game.WaitFor("at least 7 players");
  GlobalGameManager::LoginGameNetWork(2, 2, server, 6);
  EXPECT_EQ(searches, 1);

  MatchDatas::SetMatchType(protobuf::OnlineCUP);
  UserGlobalInfo::Instance().cupMatchRound = 0;
  // The same call that searched before is now refused, for want of a cup round alone.
  GlobalGameManager::LoginGameNetWork(2, 2, server, 6);
  game.WaitFor("no rounds left");
  EXPECT_EQ(searches, 1);
}

}  // namespace
}  // namespace soccer::test
