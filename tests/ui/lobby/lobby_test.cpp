// Users find each other through the real screens, and play.

#include <gmock/gmock.h>
#include <fstream>
#include <functional>
#include <thread>

#include "app/application.h"
#include "engine/canvas/focus.h"
#include "engine/canvas/inspection.h"
#include "engine/canvas/text_input.h"
#include "gamedata/const_value.h"
#include "gamedata/match_datas.h"
#include "match/main_view_choice_player_datas.h"
#include "match/match_manager.h"
#include "match/replay/replay_files.h"
#include "net/backends/net_work_realtime.h"
#include "net/global_game_manager.h"
#include "net/servercalls/game_url.h"
#include "support/account.h"
#include "support/hands.h"
#include "support/match.h"
#include "support/menu.h"
#include "support/refusing_realtime.h"
#include "ui/lobby/online/line_dialogs.h"
#include "ui/lobby/online/main_view_online_play_datas.h"
#include "ui/lobby/online/matching_dialogs.h"
#include "ui/lobby/online/online_pages.h"
#include "ui/lobby/rooms/room_dialogs.h"
#include "ui/shell/main_menu/main_view_ui.h"
#include "ui/shell/page_keys.h"
#include "ui/toolkit/controls/key_icons.h"
#include "ui/toolkit/ui.h"

namespace soccer::test {
namespace {

std::string Said(const char* key) { return Localization::GetText(key); }

void ShortenTheHalves() { const_cast<ConstValue&>(ConstValue::Instance()).f_matchTotalTime = 8; }

bool IsMatching() { return GlobalGameManager::Instance().isMatching; }

// A logged-in user on the online tab.
class User : public Game {
 public:
  explicit User(Game* server_of = nullptr, const std::string& edition = "desktop")
      : Game({.start = Start::kEmpty,
              .server = !server_of,
              .server_of = server_of,
              .edition = edition,
              .seed = server_of ? 2u : 1u,
              .prepare = ShortenTheHalves}) {
    account = LogInAsGuest(*this);
    OpenMenu(*this);
    GoOnline();
  }

  void GoOnline() { Click("Online").WaitFor("QuickGame").Settle(); }
  UserGlobalInfo& Profile() { return MakeCurrent(), UserGlobalInfo::Instance(); }
  MatchDatas& Setup() { return MakeCurrent(), MatchDatas::Instance(); }
  MatchManager& Director() { return MakeCurrent(), MatchManager::Instance(); }
  bool IsMaster() { return MakeCurrent(), MatchManager::IsMasterClientMe(); }
  int Master() { return MakeCurrent(), MatchManager::MasterClientUserID(); }
  uint64_t SilverOnServer() { return LogIn(*this, account), Profile().SilverCoins; }

  void Search() { Click("QuickGame").Click("btnMatching"); }
  void Accept() { WaitFor("Opponent found", 30s).Click("Accept"); }
  void OpenRooms() { Click("Rooms").WaitFor("createRoom").Run(0.5s); }

  std::string account;
};

void PlayToTheEndScreen(std::initializer_list<User*> users) {
  for (User* user : users) {
    user->RunUntil(sim::HasKickedOff, 90s);
    user->Director().SetIsOurTeamControlByAI(true);
  }
  for (User* user : users) user->RunUntil([&] { return user->IsOpen(kMatchEndWindow); }, 240s);
}

void LeaveTheEndScreen(User& user) {
  user.Run(8s);
  if (user.CanClick("buttonShowMatchInfo")) user.Click("buttonShowMatchInfo");
  user.Click("buttonQuit").RunUntil([&] { return user.IsOpen(kMainMenuWindow); }, 20s);
}

void ExpectOneMatch(User& a, User& b) {
  EXPECT_NE(a.IsMaster(), b.IsMaster());
  EXPECT_NE(a.Director().IsMeRedTeam, b.Director().IsMeRedTeam);
  EXPECT_EQ(a.Director().redTeamScore, b.Director().redTeamScore);
  EXPECT_EQ(a.Director().blueTeamScore, b.Director().blueTeamScore);
}

void ReadyAndPlay(User& a, User& b) {
  a.Click("buttonReady");
  b.Click("buttonReady");
  PlayToTheEndScreen({&a, &b});
  ExpectOneMatch(a, b);
}

TEST(QuickMatch, TwoUsersMeetPlayAndReturnToTheMenu) {
  User a, b(&a);
  a.Search();
  a.Run(1s).Picture("online-searching");
  a.Click("QuickGame").WaitFor(Said("正在匹配中")).Click("button1");
  b.Search();
  a.WaitFor("Opponent found").Picture("online-found");
  a.Accept();
  b.Accept();
  b.WaitFor("buttonReady").Run(1s).Picture("online-lineup");
  ReadyAndPlay(a, b);
  EXPECT_TRUE(GlobalGameManager::Instance().P2PNetForGame->isNatPounchSuccess);
  a.Run(8s).Picture("online-end");
  LeaveTheEndScreen(a);
  LeaveTheEndScreen(b);
}

// The warning of an unplugged pad stops the clock of one user's line-up, and with it the fixed
// steps, while the direct link to the other device has to stand. That link counts its patience on
// the wall clock, so the wall clock passes too: for longer than the other side waits for a silent
// peer.
TEST(QuickMatch, AMatchAfterAPadUnpluggedOnTheLineupEnds) {
  User a, b(&a);
  a.Search();
  b.Search();
  a.Accept();
  b.Accept();
  b.WaitFor("buttonReady");
  a.PlugPad().UnplugPad().WaitFor(Said("未检测到手柄连接"));
  for (const auto until = std::chrono::steady_clock::now() + 17s;
       std::chrono::steady_clock::now() < until;) {
    a.Run(1s);
    std::this_thread::sleep_for(400ms);
  }
  EXPECT_EQ(Time().Scale(), 0);
  a.Click("Confirm").Run(1s);
  for (User* user : {&a, &b}) {
    user->MakeCurrent();
    EXPECT_TRUE(GlobalGameManager::Instance().P2PNetForGame->isNatPounchSuccess);
  }
  ReadyAndPlay(a, b);
}

// The points that the server gives for a match show on the online tab at once, not only after the
// next login.
TEST(QuickMatch, TheOnlineTabShowsThePointsThatTheMatchEarned) {
  User a, b(&a);
  a.Search();
  b.Search();
  a.Accept();
  b.Accept();
  b.WaitFor("buttonReady");
  ReadyAndPlay(a, b);
  int earned = 0;
  for (User* user : {&a, &b}) {
    LeaveTheEndScreen(*user);
    user->GoOnline();
    const std::string shown = user->TextOf("textVtq");
    LogIn(*user, user->account);
    earned += user->Profile().vtq;
    EXPECT_EQ(shown, std::to_string(user->Profile().vtq));
  }
  EXPECT_GT(earned, 0);
}

TEST(QuickMatch, ALoneUserPlaysTheRobotAndIsPaidOnce) {
  User a;
  const uint64_t before = a.Profile().SilverCoins;
  a.Search();
  a.Accept();
  a.Click("buttonReady");
  EXPECT_EQ(a.Setup().matchType, protobuf::ONLINEVsRobot);
  a.RunUntil(sim::HasKickedOff, 90s).Click("buttonChat").WaitFor("Good luck");
  a.Picture("online-quick-chat").Click("Good luck!").WaitUntilGone("chatList");
  PlayToTheEndScreen({&a});
  LeaveTheEndScreen(a);
  const uint64_t shown = a.Profile().SilverCoins;
  EXPECT_GT(shown, before);
  EXPECT_EQ(a.SilverOnServer(), shown);
}

// The notice that a search is under way, given to a second search, belongs to the search: it goes
// as soon as an opponent is found, and nothing of it is left over the line-up.
TEST(QuickMatch, TheNoticeOfASearchUnderWayGoesWhenTheOpponentIsFound) {
  User a, b(&a);
  a.Search();
  a.Run(1s).Click("QuickGame").WaitFor(Said("正在匹配中"));
  b.Search();
  a.WaitFor("Opponent found").Settle();
  EXPECT_FALSE(a.Shows(Said("正在匹配中")));
  a.Click("Accept");
  b.Accept();
  a.WaitFor("buttonReady").Settle();
  EXPECT_FALSE(a.Shows(Said("正在匹配中")));
  EXPECT_EQ(a.ActiveWindow(), kLineupWindow);
}

TEST(QuickMatch, DecliningStartsThePenaltyAndTheOtherSearchesAgain) {
  User a, b(&a);
  a.Search();
  b.Search();
  a.WaitFor("Opponent found").Click("Decline");
  a.Search();
  const std::string first = a.WaitFor("You left a match").TextOf("label_Content");
  EXPECT_NE(a.Run(1.1s).TextOf("label_Content"), first);
  EXPECT_FALSE(GlobalGameManager::Instance().isMatching);

  b.WaitFor(Said("对手已退出重新匹配"));
  EXPECT_FALSE(b.Shows("Opponent found"));
  b.Click("button1").RunUntil([] { return GlobalGameManager::Instance().isMatching; }, 2s);
  EXPECT_EQ(b.Setup().matchType, protobuf::ONLINEQuickMatching2User);
  EXPECT_EQ(b.Profile().getEscapeTimeLeft(), 0);
}

// Both decline at once, so that each one's leaving crosses the other's on its way. Neither is
// offered another search by the news of the other's leaving: each has left, and his penalty stands.
TEST(QuickMatch, TwoWhoDeclineAtOnceBothKeepThePenalty) {
  User a, b(&a);
  a.Search();
  b.Search();
  a.WaitFor("Opponent found");
  b.WaitFor("Opponent found");
  for (User* user : {&a, &b}) {
    user->MakeCurrent();
    MainViewOnlinePlayDatas::Instance().mb_indicate->button2->on_click();
  }
  for (int step = 0; step < 10; ++step) {
    a.Run(0.3s);
    b.Run(0.3s);
  }
  for (User* user : {&a, &b}) {
    EXPECT_FALSE(user->Shows(Said("对手已退出重新匹配")));
    EXPECT_GT(user->Profile().getEscapeTimeLeft(), 0);
    EXPECT_FALSE(IsMatching());
    EXPECT_FALSE(MainViewOnlinePlayDatas::Instance().IsSearching());
  }
}

// The server refuses the search, at once or once it has queued the user. The refusal shows, the
// search ends with it, and the next one starts.
TEST(QuickMatch, ASearchThatTheServerRefusesEnds) {
  for (const char* refused : {"room.match1v1", "room.umhi"}) {
    SCOPED_TRACE(refused);
    User a;
    const RefusingRealtime server(a, refused, realtime::kBadRequest);
    a.MakeCurrent();
    NetWorkRealtime::Instance().Disconnect();
    *NetWorkRealtime::tcpPort = server.Port();
    a.Search();
    a.WaitFor(Said("20004")).Run(1s);
    EXPECT_EQ(server.Refused(), 1);
    EXPECT_FALSE(IsMatching());
    EXPECT_FALSE(MainViewOnlinePlayDatas::Instance().IsSearching());
    EXPECT_FALSE(a.Shows("buttonCancelMatching"));
    a.Click("button1").Click("QuickGame").Run(1s);
    EXPECT_FALSE(a.Shows(Said("正在匹配中")));
  }
}

// The room list takes over the server's news, so it ends the search first: nobody is paired with a
// user who is looking at the rooms, and no match of his is left to be found.
TEST(QuickMatch, OpeningTheRoomListEndsTheSearch) {
  User a, b(&a);
  a.Search();
  a.RunUntil(IsMatching, 5s);
  a.OpenRooms();
  b.Search();
  for (int step = 0; step < 20; ++step) {
    a.Run(0.3s);
    b.Run(0.3s);
  }
  EXPECT_FALSE(a.Shows("Opponent found"));
  EXPECT_FALSE(IsMatching());
  EXPECT_FALSE(MainViewOnlinePlayDatas::Instance().IsSearching());
  EXPECT_TRUE(a.Shows("createRoom"));
  if (b.Shows("Opponent found")) EXPECT_EQ(b.Setup().matchType, protobuf::ONLINEVsRobot);
}

// A search that the user has ended leaves none behind: after a computer opponent was declined and
// the next search cancelled, the online tab starts another.
TEST(QuickMatch, ACancelledSearchAfterADeclinedRobotLeavesTheWayOpen) {
  User a;
  a.Search();
  a.WaitFor("Opponent found", 30s).Click("Decline");
  a.Run(31s);
  a.Search();
  a.RunUntil([] { return GlobalGameManager::Instance().isMatching; }, 5s);
  a.Click("buttonCancelMatching").Run(20s);
  EXPECT_FALSE(GlobalGameManager::Instance().isMatching);
  EXPECT_FALSE(a.Shows("buttonCancelMatching"));
  a.Click("QuickGame").Run(1s);
  EXPECT_FALSE(a.Shows(Said("正在匹配中")));
  a.Click("btnMatching").RunUntil([] { return GlobalGameManager::Instance().isMatching; }, 5s);
}

// The user cancels just as the server seats him in a room, so that his cancel and the news of the
// room cross on their way.
void CancelOnTheNewsOfARoom(User& user) {
  user.MakeCurrent();
  const Ref<MainViewUI> menu = user.Find<MainViewUI>();
  NetWorkRealtime::Instance().OnEventAddPlayer.Add(
      menu, [menu, done = false](const NetObject&, int, int64_t, int) mutable {
        if (!std::exchange(done, true)) menu->buttonCancelMatching->on_click();
      });
}

void ExpectNoSearchAndNoOffer(User& user) {
  EXPECT_FALSE(user.Shows("Opponent found"));
  EXPECT_FALSE(user.Shows("buttonCancelMatching"));
  EXPECT_FALSE(IsMatching());
  EXPECT_EQ(user.Profile().getEscapeTimeLeft(), 0);
}

TEST(QuickMatch, AComputerOpponentFoundAsTheUserCancelsIsNotOffered) {
  User a;
  a.Search();
  a.RunUntil(IsMatching, 5s);
  CancelOnTheNewsOfARoom(a);
  a.Run(20s);
  ExpectNoSearchAndNoOffer(a);
  a.Search();
  a.WaitFor("Opponent found", 30s);
}

TEST(QuickMatch, AnOpponentFoundAsTheUserCancelsIsToldThatHeLeft) {
  User a, b(&a);
  b.Search();
  b.RunUntil(IsMatching, 5s);
  CancelOnTheNewsOfARoom(b);
  a.Search();
  a.WaitFor(Said("对手已退出重新匹配"));
  b.Run(2s);
  ExpectNoSearchAndNoOffer(b);
}

// The pages that stop a search, as the offline quick match does when it opens, stop one that the
// server has not answered yet too.
TEST(QuickMatch, ASearchStoppedBeforeItsFirstAnswerEnds) {
  User a;
  a.Search();
  a.RunUntil([] { return MainViewOnlinePlayDatas::Instance().IsSearching(); }, 5s);
  ASSERT_FALSE(IsMatching());
  SendToMainMenu(WndMessaeID::WndMessage_主页匹配停止);
  a.Run(20s);
  ExpectNoSearchAndNoOffer(a);
}

// Logging out ends the connection, and with it the search on the server.
TEST(QuickMatch, ASearchEndsWithTheLogOut) {
  User a(nullptr, "phone");
  a.Search();
  a.RunUntil(IsMatching, 5s);
  SendToMainMenu(WndMessaeID::WndMessage_主页退出登陆);
  a.WaitFor("Play as guest").Run(2s);
  // Back in, as the login page does it.
  LogIn(a, a.account);
  UserGlobalInfo::Instance().isDailyFirstLogin = false;
  ZOR_UIManager::SendMessageToWindow(kLoginWindow, WndMessaeID::登录界面_删除登录界面);
  ZOR_UIManager::ShowWindow(kMainMenuWindow);
  a.GoOnline();
  EXPECT_FALSE(IsMatching());
  a.Click("QuickGame").Run(1s);
  EXPECT_FALSE(a.Shows(Said("正在匹配中")));
  a.Click("btnMatching").RunUntil(IsMatching, 5s);
  EXPECT_TRUE(a.Shows("buttonCancelMatching"));
}

// The cancel button goes away with the focus that it took; the page takes the focus back, and the
// footer offers to choose again, however the button was pressed.
class CancelledSearch : public testing::TestWithParam<Device> {};

TEST_P(CancelledSearch, GivesTheFocusBackToThePage) {
  User a;
  Hands hands(a, GetParam());
  hands.Choose("QuickGame").Choose("btnMatching");
  a.RunUntil([] { return GlobalGameManager::Instance().isMatching; }, 2s);
  hands.Choose("buttonCancelMatching");
  a.RunUntil([] { return !GlobalGameManager::Instance().isMatching; }, 2s).Run(0.5s);
  const Ref<engine::Selectable> focus = engine::Focus::Instance().Selected();
  ASSERT_TRUE(focus);
  EXPECT_TRUE(focus->GetObject().IsUnder(a.Find<MainViewOnlinePlay>()->GetObject())) << a.Focused();
  EXPECT_TRUE(a.Find<MainViewUI>()->joystickButtons.at(0)->GetObject().Active());
}

INSTANTIATE_TEST_SUITE_P(By, CancelledSearch, EachDevice(), DeviceName);

TEST(QuickMatch, AFreeKickDuelTakesBothStakesAndPaysTheWinner) {
  User a, b(&a);
  const uint64_t stake = ConstValue::Instance().freekickMatchNeedSilver;
  const uint64_t before = a.Profile().SilverCoins;
  a.Click("Duel");
  b.Click("Duel");
  a.Accept();
  b.Accept();
  a.Run(1s).Picture("online-duel");
  for (User* user : {&a, &b}) user->Click("buttonStartMatch");
  for (User* user : {&a, &b}) user->Click("buttonReady");
  constexpr char kEnd[] = "NotToBundle/UI/Common/UIMatchEndFreeKick";
  for (int kick = 0; kick < 400 && !(a.IsOpen(kEnd) && b.IsOpen(kEnd)); ++kick) {
    for (User* user : {&a, &b}) {
      if (!user->IsOpen(kEnd)) user->Hold(Key::K, Game::Duration(0.2 + 0.1 * (kick % 7))).Run(0.3s);
    }
  }
  ASSERT_TRUE(a.Run(3s).IsOpen(kEnd));
  ExpectOneMatch(a, b);
  const bool red = a.Director().IsMeRedTeam;
  const int lead = a.Director().ScoreOf(red) - a.Director().ScoreOf(!red);
  ASSERT_NE(lead, 0);
  EXPECT_EQ((lead > 0 ? a : b).SilverOnServer(), before + stake);
  EXPECT_EQ((lead > 0 ? b : a).SilverOnServer(), before - stake);
}

void CreateRoom(User& user, const char* password) {
  user.OpenRooms();
  user.Click("createRoom").Type("roomName", "<b>Derby</b>").Click("tgUserPassword");
  user.Type("password", password).Picture("rooms-create").Click("create").WaitFor("buttonReady");
}

TEST(Rooms, APasswordRoomChatsPlaysAndPlaysAgain) {
  User a, b(&a);
  CreateRoom(a, "sesame");
  b.OpenRooms();
  b.WaitFor("<b>Derby</b>").WaitFor(Said("房间有密码"));
  b.Type("if_message", "<color=red>Anyone?</color> I have been waiting for a match all day long.");
  b.Click("buttonSendMessage").Run(0.3s).WaitFor(": <color=red>Anyone?</color>");
  EXPECT_FALSE(b.CanClick("buttonSendMessage"));
  b.Picture("rooms-list").Click("enter").Click("confirm").WaitFor(Said("输入密码"));
  b.Picture("rooms-password").Type("password", "wrong").Click("confirm");
  b.WaitFor(Said("房间密码错误")).Click("button1");
  b.Type("password", "sesame").Click("confirm").WaitFor("buttonReady");

  // What was said before the chat opened is there, not only what comes after.
  a.Click("btnChat").WaitFor(": <color=red>Anyone?</color>").Picture("rooms-chat-world");
  a.Click("toggleRoom").Type("textInput", "<size=99>Hello").Click("btnSend");
  a.WaitFor(": <size=99>Hello");
  b.Click("btnChat").WaitFor("objRoomTip").Click("toggleRoom").WaitFor(": <size=99>Hello");
  b.Type("textInput", "Good luck").Click("btnSend").Run(0.5s).Picture("rooms-chat");
  b.Click("Close");
  a.WaitFor(": Good luck").Click("Close");
  ReadyAndPlay(a, b);
  EXPECT_TRUE(a.IsMaster());
  EXPECT_FALSE(a.Director().IsMeRedTeam);

  // The line-ups are those of the match that has just been played.
  const auto formation_of_a = [&] { return b.Setup().listUserPlayerInfo.at(0)->teamFormation; };
  const int first = formation_of_a();
  LeaveTheEndScreen(a);
  LeaveTheEndScreen(b);
  a.Click("1-3-1").Run(1s);
  ReadyAndPlay(a, b);
  EXPECT_NE(formation_of_a(), first);
}

// Whoever makes a room may wait for his friend as long as he likes: the time to get ready runs only
// while both are seated, and from the full minute whenever the other takes his seat. When it runs
// out, the question whether to leave goes with the room, and leaving it so costs no penalty.
TEST(Rooms, TheTimeToGetReadyRunsOnlyWhileBothAreSeated) {
  User a, b(&a);
  CreateRoom(a, "sesame");
  const auto seconds_left = [&] {
    return a.Shows("text_countTime") ? std::stoi(a.TextOf("text_countTime")) : -1;
  };
  const auto take_the_seat = [&] {
    b.WaitFor("<b>Derby</b>").Click("enter").Type("password", "sesame").Click("confirm");
    b.WaitFor("buttonReady").Settle();
    a.Run(2s);
  };
  a.Run(75s);
  EXPECT_TRUE(a.IsOpen(kLineupWindow));
  EXPECT_EQ(seconds_left(), -1);

  b.OpenRooms();
  take_the_seat();
  EXPECT_THAT(seconds_left(), testing::AllOf(testing::Ge(52), testing::Le(59)));
  a.Run(30s);
  b.Press(Key::Escape).WaitFor("createRoom");
  a.Run(1s);
  EXPECT_EQ(seconds_left(), -1);
  a.Run(45s);
  EXPECT_TRUE(a.IsOpen(kLineupWindow));

  take_the_seat();
  EXPECT_THAT(seconds_left(), testing::AllOf(testing::Ge(52), testing::Le(59)));
  b.Click("buttonReady");
  a.Run(50s).Click("Leave").WaitFor("If you leave now");
  a.WaitFor(Said("准备超时"), 15s).Settle().Click("button1").Run(1s);
  EXPECT_FALSE(a.IsOpen(kLineupWindow));
  EXPECT_FALSE(a.Shows("If you leave now"));
  EXPECT_EQ(a.Profile().getEscapeTimeLeft(), 0);
}

TEST(Rooms, AnInvitationOrTheNumberLeadsToTheSameLineup) {
  User a, b(&a);
  b.OpenRooms();
  b.Picture("rooms-empty");
  CreateRoom(a, "sesame");
  const auto expect_together = [&] {
    for (User* user : {&b, &a}) {
      user->WaitFor("buttonReady").Run(1s);
      EXPECT_EQ(MainViewChoicePlayerDatas::Instance().nameList.size(), 2u);
    }
    EXPECT_EQ(b.Setup().roomId, a.Setup().roomId);
  };
  a.Click("buttonInvite").WaitFor("btnInvite").Picture("rooms-invite").Click("btnInvite");
  b.WaitFor("invites you").Picture("rooms-invited").Click("Accept");
  expect_together();

  b.Press(Key::Escape).Click("searchRoom").Click("search").WaitFor(Said("输入房号"));
  const std::string number = std::to_string(a.Setup().roomId);
  b.Type("roomNumber", number).Type("roomPassword", "sesame").Picture("rooms-search");
  b.Click("search");
  expect_together();
}

// The room list's world chat shows what was said before it opened, and what was said while the
// user was in a room, each line once.
TEST(Rooms, TheWorldChatShowsWhatWasSaidWhileThePageWasAway) {
  User a, b(&a);
  const auto lines = [](User& user, const std::string& line) {
    return std::ranges::count_if(user.Texts(), [&](const std::string& text) {
      return text.find(line) != std::string::npos;
    });
  };
  a.OpenRooms();
  a.Type("if_message", "First line").Click("buttonSendMessage").WaitFor("First line");
  a.Click("button_subPageReturn").Run(1s).Settle();
  a.OpenRooms();
  a.WaitFor("First line");
  a.Click("createRoom").Click("create").WaitFor("buttonReady");
  b.OpenRooms();
  b.WaitFor("First line");
  b.Type("if_message", "Said meanwhile").Click("buttonSendMessage").WaitFor("Said meanwhile");
  a.Press(Key::Escape).WaitFor("searchRoom").WaitFor("Said meanwhile").Settle();
  EXPECT_EQ(lines(a, "First line"), 1);
  EXPECT_EQ(lines(a, "Said meanwhile"), 1);
  EXPECT_FALSE(a.Shows(Said("LOBBY_NO_CHAT")));
}

// Each page and dialog opens with its main control in hand, opened by the mouse as by the keys, so
// that the keys can go on from there; the quick match's strip leads down to its start.
TEST(Focus, EachWindowOpensWithItsMainControlInHand) {
  User u;
  const auto back = [&] { u.Click("button_subPageReturn").Run(1s).Settle(); };
  const auto cancel = [&] { u.Click("Cancel").Run(1s).Settle(); };
  const auto keepReplay = [] {
    std::ofstream(GameCommonTool::GetMatchRecordPath() / "kept") << "a replay";
  };
  struct Case {
    const char* window;
    std::function<void()> open, close;
    const char* control;
  };
  const Case cases[] = {
      {"rooms", [&] { u.Click("Rooms"); }, {}, "createRoom"},
      {"create room", [&] { u.Click("createRoom"); }, cancel, "create"},
      {"find room", [&] { u.Click("searchRoom"); }, cancel, "roomNumber"},
      {"password", [&] { DialogPopPasswordItem::ShowPopPassword(Vec3(0)); }, cancel, "password"},
      {"clubs", [&] { back(), u.Click("Clubs"); }, back, "btnCreate"},
      {"replays, none kept", [&] { OpenPage(u, PageKeys::kReplays); }, back, "inputMatchId"},
      {"replays, one kept", [&] { keepReplay(), OpenPage(u, PageKeys::kReplays); }, back,
       "button_replay"},
      // The keys last, as from then on the focus would come by itself.
      {"quick match, down from the strip",
       [&] { OpenPage(u, PageKeys::kQuickMatch), u.Settle().Press(Key::DownArrow); }, back,
       "buttonStartMatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    c.open();
    u.Run(1s).Settle();
    const auto control = engine::Focus::Instance().Selected();
    EXPECT_EQ(control ? control->GetObject().Name() : "nothing", c.control);
    if (c.close) c.close();
  }
}

// What a text field holds.
std::string Typed(User& user, const char* field) {
  user.MakeCurrent();
  return engine::FindVisible(field)->GetComponent<TextInput>()->GetText();
}

// Enter passes the send button that the world chat's countdown hides: the line then waits in its
// field, and the user is told why. Room chat has no countdown, and a field of its own.
TEST(Rooms, EnterDuringTheWorldChatCountdownKeepsTheLineAndSaysWhy) {
  User a;
  const struct {
    std::function<void()> open;
    const char* input;
    bool has_room_tab;
  } places[] = {
      {[&] { a.OpenRooms(); }, "if_message", false},
      {[&] {
         a.Click("createRoom").Type("roomName", "Derby").Click("create").WaitFor("buttonReady");
         a.Click("btnChat").Settle();
       },
       "textInput", true},
  };
  for (const auto& [open, input, has_room_tab] : places) {
    open();
    const std::string first = std::string(input) + " first", next = std::string(input) + " next";
    a.Type(input, first).Press(Key::Return).WaitFor(": " + first);
    a.Type(input, next).Press(Key::Return).Run(0.2s);
    EXPECT_TRUE(a.Shows(Said("LOBBY_CHAT_WAIT"))) << input;
    EXPECT_EQ(Typed(a, input), next);
    if (has_room_tab) {
      // The held line waits on the world tab: the room tab has a field of its own.
      a.Click("toggleRoom").Settle();
      EXPECT_EQ(Typed(a, input), "");
      EXPECT_TRUE(a.CanClick("btnSend"));
      a.Type(input, "room one").Click("btnSend").WaitFor(": room one");
      EXPECT_FALSE(a.Shows(": " + next + "room one"));
      a.Click("toggleWorld").Settle();
      EXPECT_EQ(Typed(a, input), next);
    }
    // Enter leaves the field, after any line; the same words typed in it again give it the keys.
    a.Run(3s).Type(input, next).Press(Key::Return).WaitFor(": " + next);
    EXPECT_EQ(Typed(a, input), "");
  }
}

// The warning of an unplugged pad stops the clock of the room list, but not the line to the server,
// which gives up on a user who has said nothing for a minute.
TEST(Rooms, TheListOutlastsAPadUnpluggedForMoreThanAMinute) {
  User a, b(&a);
  a.OpenRooms();
  b.OpenRooms();
  a.PlugPad().UnplugPad().WaitFor(Said("未检测到手柄连接")).Run(75s);
  EXPECT_EQ(Time().Scale(), 0);
  a.Click("Confirm").Run(1s);
  EXPECT_TRUE(NetWorkRealtime::Instance().isInitFinished);
  a.Type("if_message", "Still here").Click("buttonSendMessage");
  b.WaitFor(": Still here");
}

// Puts both on one local network and within one radio's reach.
void BringTogether(User& a, User& b) {
  a.MakeCurrent();
  const int port = GameURL::Instance().localWirelessPort;
  b.MakeCurrent();
  GameURL::Instance().localWirelessPort = GameURL::Instance().radioPort = port;
}

class DeviceLinks : public testing::TestWithParam<const char*> {};

TEST_P(DeviceLinks, TwoPhonesPlayAfterACancelledAttempt) {
  User a(nullptr, "phone"), b(&a, "phone");
  BringTogether(a, b);
  a.Click(GetParam()).Picture(fmt::format("online-{}", GetParam()));
  a.Click("btnCreate").WaitFor(Said("等待对手加入")).Click("button1").Run(1s);
  // As an offline match would have left it.
  MatchManager::SetMasterClientUserID(a.Profile().myUserId);
  a.Click(GetParam()).Click("togLottery").Click("btnCreate").WaitFor(Said("等待对手加入"));
  // The joiner has the higher id, so it is his mode that counts.
  b.Click(GetParam()).Click("togNormal").Click("btnJoin");

  // Ready before the master has even accepted. Only the room's host has named the master yet.
  a.Accept();
  EXPECT_EQ(a.Master(), 0);
  EXPECT_EQ(b.Master(), b.Profile().myUserId);
  a.Click("buttonReady").Run(1s);
  b.Accept();
  b.Click("buttonReady");
  EXPECT_TRUE(b.IsMaster());
  EXPECT_EQ(a.Setup().isLotteryMode, b.Setup().isLotteryMode);
  PlayToTheEndScreen({&a, &b});
  ExpectOneMatch(a, b);
}

// A host who leaves the waiting box by the pad's back or Escape has cancelled: a phone that joins
// later must not find him.
TEST_P(DeviceLinks, ClosingTheWaitingBoxInAnyWayEndsTheSearch) {
  User a(nullptr, "phone"), b(&a, "phone");
  BringTogether(a, b);
  for (const auto& leave : {std::function([&] { a.Press(PadButton::kEast); }),
                            std::function([&] { a.Press(Key::Escape); })}) {
    a.Click(GetParam()).Click("btnCreate").WaitFor(Said("等待对手加入"));
    leave();
    a.Run(1s);
    if (a.CanClick("Cancel")) a.Click("Cancel");
    b.Click(GetParam()).Click("btnJoin").WaitFor(Said("正在寻找主机")).Run(30s);
    for (User* user : {&a, &b}) EXPECT_FALSE(user->Shows("Opponent found"));
    if (b.CanClick("button1")) b.Click("button1");
    b.Run(1s);
  }
}

INSTANTIATE_TEST_SUITE_P(Over, DeviceLinks, testing::Values("LocalWireless", "Bluetooth"),
                         [](const auto& test) { return test.param; });

// Either would mix up the two sides: the rows go by name and the commands by user id.
TEST(DeviceLink, IsRefusedBetweenTwoOfOneNameOrOneUserId) {
  const std::function<void(User&, User&)> sameness[] = {
      [](User& b, User& a) { b.Profile().str_myNick = a.Profile().str_myNick; },
      [](User& b, User& a) { b.Profile().myUserId = a.Profile().myUserId; }};
  for (const auto& makeAlike : sameness) {
    User a, b(&a);
    BringTogether(a, b);
    makeAlike(b, a);
    ASSERT_NE(a.Profile().str_myNick == b.Profile().str_myNick,
              a.Profile().myUserId == b.Profile().myUserId);
    a.Click("LocalWireless").Click("btnCreate");
    b.Click("LocalWireless").Click("btnJoin");
    for (User* user : {&a, &b}) {
      user->WaitFor("same account").Click("button1").Run(1s);
      EXPECT_FALSE(GlobalGameManager::Instance().NetForGame);
    }
  }
}

TEST(DeviceLink, ASearchOnANetworkThatRefusesItSaysSoAndEnds) {
  User a;
  // The system refuses a datagram to port 0 as it refuses a broadcast where none is allowed.
  GameURL::Instance().localWirelessPort = 0;
  a.Click("LocalWireless").Click("btnJoin").WaitFor("look for other devices");
  a.Picture("local-cannot-search");
  EXPECT_FALSE(a.Shows(Said("正在寻找主机")) || a.Shows(Said("连接失败")));
  a.Click("button1").Run(1s);
  EXPECT_FALSE(a.Shows("Confirm"));
  EXPECT_FALSE(GlobalGameManager::Instance().NetForGame);
}

TEST(DeviceLink, WhenTheOtherDeviceLeavesMidMatchTheComputerTakesOverAndSaysSo) {
  User a, b(&a);
  BringTogether(a, b);
  a.Click("LocalWireless").Click("btnCreate").WaitFor(Said("等待对手加入"));
  b.Click("LocalWireless").Click("btnJoin");
  a.Accept();
  b.Accept();
  a.Click("buttonReady");
  b.Click("buttonReady");
  for (User* user : {&a, &b}) {
    user->RunUntil(sim::HasKickedOff, 90s);
    user->Director().SetIsOurTeamControlByAI(true);
  }
  b.RunUntil([&] { return b.Director().matchState == ENUM_MATCH_STATE::matching; }, 30s);
  b.Press(Key::Escape).Click("Quit match");
  if (b.CanClick("button1")) b.Click("button1");
  b.RunUntil([&] { return !MatchManager::Existing(); }, 5s);
  a.WaitFor(Said("MATCH_OPPONENT_LEFT")).Picture("local-opponent-left");
  EXPECT_FALSE(MatchManager::IsOnlineGame());
  a.RunUntil([&] { return a.IsOpen(kMatchEndWindow); }, 240s);
}

class OnlineTab : public testing::TestWithParam<Device> {};

TEST_P(OnlineTab, SavesTheModeAndSearches) {
  User a;
  Hands hands(a, GetParam());
  hands.Choose("QuickGame").Choose("togNormal");
  EXPECT_EQ(GlobalGameSettings::QuickGameChoiceMode(), 0);
  hands.Choose("btnMatching");
  a.RunUntil([] { return GlobalGameManager::Instance().isMatching; }, 2s);
  hands.Choose("Rooms").Choose("createRoom").Choose("create");
  a.WaitFor("buttonReady");
  EXPECT_FALSE(GlobalGameManager::Instance().isMatching);
}

INSTANTIATE_TEST_SUITE_P(By, OnlineTab, EachDevice(), DeviceName);

TEST(NetworkLine, AnotherServerOrOperatorEndsTheConnection) {
  User a;
  a.Picture("online-tab");
  EXPECT_FALSE(a.Shows("Bluetooth"));
  const auto connect = [&] {
    GlobalGameManager::SetCurrentGameNetWork(NetWorkRealtime::Instance())->Init();
    a.RunUntil([] { return NetWorkRealtime::Instance().isInitFinished; }, 5s);
  };
  connect();
  DialogPopChoiceNetworkOperatorItem::Show(kZero);
  a.Click("togLTE").Picture("online-operator").Press(Key::Escape).WaitFor("Line: Mobile data");
  EXPECT_FALSE(NetWorkRealtime::Instance().isInitFinished);

  connect();
  GameURL::Instance().IP.push_back("127.0.0.2");
  a.Click("Server").Click("127.0.0.2").Run(3.5s).Picture("online-servers");
  EXPECT_EQ(*NetWorkRealtime::serverIp, "127.0.0.2");
  EXPECT_FALSE(NetWorkRealtime::Instance().isInitFinished);
}

TEST(OnlinePage, OffersTheSameModesAndAsksForALogin) {
  Game game({.start = Start::kEmpty, .edition = "phone"});
  OpenPage(game, PageKeys::kOnlineModes);
  game.MakeCurrent();
  engine::Runtime::Current().Diagnosis().log_enabled = true;  // as in a developer's build
  game.Picture("online-page").Click("Rooms").WaitFor(Said("请登录游戏"));
  EXPECT_THAT(game.Log(), testing::Contains(testing::HasSubstr("请登录游戏")));
  game.Click("button1").Run(1s);
  for (const auto& show : std::initializer_list<std::function<Ref<PopPanelBase>()>>{
           DialogPopOnlineMatchingItem::Show, DialogPopGameCenterBattleItem::Show,
           DialogPopOnlineCreateBattleItem::Show}) {
    const std::string name = show()->GetObject().Name();
    // On a phone the back key would also ask whether to leave the game.
    game.WaitFor("togNormal").Settle().Picture("online-" + name);
    game.Click("Close").WaitUntilGone("togNormal");
  }
}

}  // namespace
}  // namespace soccer::test
