/*
 * Drives the client's request classes against a server embedded in the game, and checks both the
 * replies and the user data that the client holds afterwards. The fixture starts an empty game and
 * logs a guest in, so every ServerCalls test begins with a new user. Within a test the calls build
 * on each other: purse, items, matches and club carry over, so a call added in the middle shifts
 * the numbers expected after it. Send() waits for a reply and suits calls that succeed; tests of
 * refusals, renewals and timeouts call doRequest() themselves and watch the messages on screen.
 * Some of these redirect the shared URL_PREFIX(), which must point back at the real server before
 * a call can reach it again.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/server_link.h"
#include "engine/platform/codecs.h"
#include "engine/platform/http.h"
#include "foundation/localization.h"
#include "gamedata/match_datas.h"
#include "gamedata/user_global_info.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/career_calls.h"
#include "net/servercalls/club_calls.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/match_calls.h"
#include "net/servercalls/player_calls.h"
#include "net/servercalls/shop_calls.h"
#include "net/servercalls/team_calls.h"
#include "server/rules/squad.h"
#include "server/server.h"
#include "server/store/store.h"
#include "support/account.h"
#include "support/hostile_server.h"

namespace soccer::test {
namespace {

using namespace protobuf;
using Json = nlohmann::ordered_json;

class ServerCalls : public testing::Test {
 protected:
  // Logging in needs a running game. Members are initialized in the order they are declared, so
  // `game` must stay declared above `account`.
  ServerCalls() : account(LogInAsGuest(game)) {}

  // Reply comes first so that a caller names only it and Request is deduced. Without a name the
  // reply is a plain string, which suits calls whose content is not looked at.
  template <class Reply = std::string, class Request>
  Reply Send(Request request) {
    return Ask<Reply>(game, std::move(request));
  }
  static UserGlobalInfo& Me() { return UserGlobalInfo::Instance(); }
  // Place 0 is the goalkeeper of a new user. The id comes from the client's copy of the team, and
  // at() throws when there is no such place.
  static uint64_t PlayerId(int place) { return Me().userTeamInfo.players.at(place)->playerid(); }
  // Turns an item's number, such as 10001, into the id of this user's own record of it. Buying
  // takes the item's number, while using, training with or renewing an item takes the record's id.
  static uint64_t RecordOf(int item) {
    return Me().userAttackPropManager.GetPrimaryIdFromPropId(item);
  }
  server::Server& TheServer() { return *game.App().Server().Embedded(); }

  // Lifts the purse and the abilities in the stored user, so that prices and ability requirements
  // do not stand in the way. Tests that call it count from 100,000 coins, not from the starting
  // 200 gold and 2,000 silver.
  void MakeRichAndStrong() {
    EditUser(game, [](StoredUser& user) {
      user.mutable_profile()->set_goldcoins(100'000);
      user.mutable_profile()->set_silvercoins(100'000);
      for (auto& player : *user.mutable_profile()->mutable_userteaminfo()->mutable_players()) {
        // `ability.set` is a pointer to a setter. The parentheses around `player.*ability.set` are
        // needed, since a call binds tighter than `.*`.
        for (const auto& ability : server::kAbilities) (player.*ability.set)(85);
        player.set_talent(100);
      }
    });
  }

  // Starts a match and settles it at once with the given score, reporting one player. The match's
  // id arrives as the status code of the start and must go back in the settlement; it stays in
  // last_match for later calls about the same match. A score of 3 to 1 reports 4 under "8" for
  // both teams and 3 for one's own. A checkpoint other than 0 names the career stage played.
  MATCH_END_DATA Play(ENUM_MATCH_TYPE type, int mine, int theirs, int checkpoint = 0) {
    last_match = Send<VexaStatusCode>(RequestMatchStart(type)).statuscode();
    const Json data = {{"allData", {{"8", mine + theirs}}},
                       {"myTeamData", {{"8", mine}}},
                       {"mScore", mine},
                       {"oScore", theirs},
                       {"matchId", last_match},
                       {"careerId", checkpoint}};
    return Send<MATCH_END_DATA>(RequestGameBalance({PlayerId(1)}, data));
  }

  Game game{{.start = Start::kEmpty, .server = true, .edition = "developer"}};
  std::string account;
  int last_match = 0;
};

TEST(ServerCallBodies, OnlyTheAbilityCallDropsEmptyKitIdsAtTheEnd) {
  SOCCER_PLAERR_INFO player;
  // Five ids joined by commas give "7,,9,,". Cutting the empty ones at the end leaves "7,,9": the
  // empty id between 7 and 9 stays, so 9 keeps its place in the list.
  for (const char* id : {"7", "", "9", "", ""}) player.add_list_defaultequipment(id);
  EXPECT_EQ(RequestCreatePlayer(player).GetRequestData()["playerData"]["equip"], "7,,9,,");
  EXPECT_EQ(RequestChangePlayerAbility(player).GetRequestData()["playerData"]["equip"], "7,,9");
}

TEST_F(ServerCalls, ANewUserHasHisStartingKit) {
  EXPECT_EQ(Me().GoldCoins, 200u);
  EXPECT_EQ(Me().SilverCoins, 2000u);
  EXPECT_EQ(Me().GetAttackPropNumFromPropId(10001), 10);
  EXPECT_EQ(Me().GetAttackPropNumFromPropId(10014), 5);
  EXPECT_EQ(Me().myAchievementDict.size(), 12u);
  EXPECT_EQ(Me().userTeamInfo.players.at(0)->position(), GK);
  EXPECT_NEAR(Me().teamAbility, 65, 1);
  EXPECT_NE(Me().str_myNick, account);
}

TEST_F(ServerCalls, AccountCalls) {
  EXPECT_FALSE(Send<VexaVersionInfo>(RequestGameVersion()).versionno().empty());
  const int id = Me().myUserId;
  Send(RequestUploadDeviceToken("token"));
  Send(RequestNetOperator("127.0.0.1"));
  Send(RequestGuestToAccount("ada", "first secret"));
  Send(RequestChangePassword("first secret", "second secret"));
  // The same id after the conversion and the password change shows that the guest became the named
  // account, and that no second user was made.
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestReLogin()).userid(), id);
  Send(RequestCommonRegist("bob", "third secret"));
  LogIn(game, "bob", "third secret");
  // Ids are handed out in sequence, so the next user registered on this fresh server gets the
  // following one.
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestRefreshUserInfo()).userid(), id + 1);

  // Shows that calls do reach the log. Without it the checks for absent secrets would also pass on
  // an empty log.
  ASSERT_GT(game.CountInLog("GetDownloadUrl():"), 0);
  // The leading space lets one search find all three passwords. The digest is searched for too,
  // and the session is that of the user logged in last.
  for (const std::string& secret : {std::string(" secret"), engine::Md5Hex("third secret"), account,
                                    *HttpRequestBase::CURR_SESSION_ID}) {
    EXPECT_EQ(game.CountInLog(secret), 0) << secret;
  }
}

TEST_F(ServerCalls, TeamCalls) {
  MakeRichAndStrong();
  const uint64_t id = PlayerId(1);
  // The name is the very key that opens a refused reply, so a client that merely searched the text
  // for it would take this success for an error. The first change of name is free and the second
  // costs 50: 100,000 - 50 = 99,950.
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestChangeName("vexaErrMsg")).goldcoins(), 100'000);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestChangeName("Harbour")).goldcoins(), 99'950);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestChangeTeamIcon(7, 3)).teamiconframe(), "3");
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestChangeClothId(true, "1101")).homegameclothid(), 1101);
  EXPECT_EQ(
      Send<protobuf::UserTeamInfo>(RequestChangeClothNumber({{id, 77}})).players(1).playernumber(),
      77);
  Send(RequestChangePlayerName(id, "Moreno"));
  EXPECT_EQ(Send<SOCCER_PLAERR_INFO>(RequestGetPlayerInfo(std::to_string(id))).nickname(),
            "Moreno");
  EXPECT_EQ(Send<AddSoccerPlayerResult>(RequestUnlockSkill(id, 2)).player().skill(), 2u);
  EXPECT_EQ(Send<AddSoccerPlayerResult>(RequestLockSkill(id, 2)).player().skill(), 0u);
  EXPECT_EQ(
      Send<AddSoccerPlayerResult>(RequestUnlockCelebrateSkill(id, 32)).player().celebrateskill(),
      32);
  EXPECT_EQ(
      Send<AddSoccerPlayerResult>(RequestLockCelebrateSkill(id, 32)).player().celebrateskill(), 0);
  EXPECT_EQ(Send<SOCCER_PLAERR_INFO>(RequestPlayerTraining(id, RecordOf(10001))).price(), 5);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestUpgradeMainCourt()).courtlevel(), 2);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestUpdateUserAttackPropLv(THUNDER, false))
                .userattackproplevel()
                .thunderlv(),
            2);
  EXPECT_EQ(
      Send<SOCCER_PLAERR_INFO>(RequestChangePlayerAbility(*Me().myPlayerDict.at(id))).basegk(), 85);
  Send(RequestUnlockScene(2));
  Send(RequestUnlockMaxPlayerNum());

  const uint64_t recruit =
      Send<AddSoccerPlayerResult>(RequestCreatePlayer(*DrawFounders()[3])).player().playerid();
  EXPECT_TRUE(Send<AddSoccerPlayerResult>(RequestAddPlayerToTransferMarket(recruit, 80))
                  .player()
                  .istransfer());
  // His own listing is on his team page, not offered to him.
  const auto page = Send<TransferMarketPlayers>(RequestTransferMarket(0, 12, -1));
  EXPECT_EQ(page.amount(), 60);
  EXPECT_TRUE(std::ranges::none_of(
      page.players(), [&](const auto& player) { return player.playerid() == recruit; }));
  EXPECT_EQ(Send<SOCCER_PLAERR_INFO>(RequestCancelTransfer(recruit)).price(), 0);
  Send(RequestFireBasketBallPlayer(recruit));
  Send(RequestSignMarketPlayer(page.players(0).playerid()));
  // The recruit was added and fired again, then one market player was signed: 6 + 1 - 1 + 1 = 7.
  EXPECT_EQ(Send<protobuf::UserTeamInfo>(RequestGetPlayersInfo()).players_size(), 7);
  // A login's reply carries the session in uuid. The view meant for other users leaves it out,
  // even when a user asks for himself.
  EXPECT_FALSE(Send<PlayerInfoProtoc>(RequestOtherUserPlayerInfo(Me().myUserId)).has_uuid());
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestGetPlayerInfoByBotId(3)).userteaminfo().players_size(),
            6);
}

TEST_F(ServerCalls, ShopMailAndRewardCalls) {
  const auto pack = Send<MyItemList>(RequestBuyItem(10007, 2));
  // The silver is followed from call to call: 2,000 - 160 = 1,840 here, then 1,840 - 180 = 1,660,
  // and 20 gold exchanged at 10 silver each bring it to 1,860. The bought 10007 is a pack: what
  // arrives is item 10006.
  EXPECT_EQ(pack.silvercoins(), 2000 - 2 * 80);
  EXPECT_EQ(pack.goldcoins(), 200);
  EXPECT_EQ(pack.items(0).itemid(), 10006);
  EXPECT_EQ(pack.items(0).quantity(), 15);
  EXPECT_EQ(Send<MyItemList>(RequestBuyItem(10001, 10)).silvercoins(), 1840 - 10 * 18);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestCoinsExchange(20)).silvercoins(), 1860);
  EXPECT_EQ(Send<MyItem>(RequestUseProp(RecordOf(10006), 1)).quantity(), 14);
  EXPECT_EQ(Send<MyItem>(RequestQuickAddPhysical(PlayerId(2))).quantity(), 19);

  const uint64_t gloves = Send<MyItemList>(RequestBuyItem(30002, 1)).items(0).id();
  Send(RequestUpdatePlayerEquip({{PlayerId(0), {gloves}}}));
  // Logging in again loads the user anew, so the next check sees what the server stored. The
  // gloves were equipped by their record's id, but the player lists them by item number.
  LogIn(game, account);
  EXPECT_THAT(Me().userTeamInfo.players[0]->list_boostequipment(), testing::ElementsAre("30002"));
  Send(RequestDeleteItem(gloves));
  EXPECT_EQ(Send<MyItemList>(RequestGetMyItems()).items_size(), 7);

  EXPECT_EQ(
      Send<MailInfo>(RequestGetAttachment(Me().myMailDict.Keys().at(0))).attachment(0).amount(),
      500);
  Send(RequestSendMailToOtherUser(Me().myUserId, "<a href=urlfile:x>Hello</a>"));
  // Must be a copy: the reply that holds the list is gone at the end of this statement, and a
  // reference into it would dangle. The markup around "Hello" is stripped from the content.
  const MailInfo mail = Send<MailList>(RequestGetMailList()).maillist(0);
  EXPECT_EQ(mail.content(), "Hello");
  EXPECT_EQ(Send<MailInfo>(RequestDeleteMail(mail.id())).id(), mail.id());
  Send(RequestDeleteAllMail());
  Send(RequestSendEmail("Praise", "Good game"));

  EXPECT_EQ(Send<MailInfo>(RequestGetDailyReward(1)).attachment(0).amount(), 300);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestGetAdCoins()).diamonds(), 7200);
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestGetShareCoins()).diamonds(), 86400);
  Send(RequestUploadVideoCoins());
  // The calendar has to move before the login, since it is the login that finds a new day has
  // begun.
  game.SkipCalendar(24h).RunFrames(1);
  LogIn(game, account);
  EXPECT_TRUE(Me().isDailyFirstLogin);
  EXPECT_EQ(Me().loginDays, 1);
}

TEST_F(ServerCalls, MatchCareerAndReplayCalls) {
  const MATCH_END_DATA first = Play(CareerMatch, 1, 0, 1);
  EXPECT_GT(first.silvercoins(), 0);
  EXPECT_EQ(first.mydata().playerinfo(0).playerid(), PlayerId(1));
  EXPECT_EQ(Send<AchievementRewardResult>(RequestGetAchievementReward(1003)).attachment(0).amount(),
            300);
  Send(RequestGetMatchDoubleReward(last_match));
  Play(CareerMatch, 3, 1, 2);
  Play(CareerMatch, 9, 0, 20);  // Out of order, so it earns no stars.
  // The stars follow from the scores: 1 to 0 earned one, 3 to 1 two, and 2 to 0 earns three on
  // each of these nine checkpoints. That makes the eleven entries 1, 2 and nine times 3.
  for (int checkpoint = 3; checkpoint <= 11; ++checkpoint) Play(CareerMatch, 2, 0, checkpoint);
  EXPECT_THAT(
      Send<CAREER_MODE_PROGRESS>(RequestGetCareerProgress()).mcheckpointlist(0).scheckpointlist(),
      testing::ElementsAre(1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3));
  // Read afresh, because the matches and rewards before this may have changed the gold.
  const int gold = Send<PlayerInfoProtoc>(RequestRefreshUserInfo()).goldcoins();
  EXPECT_EQ(Send<PlayerInfoProtoc>(RequestGetStarReward(1, 8)).goldcoins(), gold + 5);
  // Checkpoint 20 is played again, this time in its turn. With all twenty won, the finish reward
  // can be claimed and the progress moves on to 2.
  for (int checkpoint = 12; checkpoint <= 20; ++checkpoint) Play(CareerMatch, 1, 0, checkpoint);
  Send(RequestGetFinishReward(1));
  EXPECT_EQ(Send<CAREER_MODE_PROGRESS>(RequestGetCareerProgressInBack()).checkpointid(), 2);

  EXPECT_EQ(Send<VexaStatusCode>(RequestFreeKickIsSystemLost()).statuscode(), 0);
  EXPECT_EQ(Play(FREE_KICK, 3, 2).silvercoins(), 400);
  EXPECT_EQ(Play(ONLINEVsRobot, 3, 2).vtq(), 10);
  // Started without Play(), so last_match still names the settled match before it, whose replay is
  // uploaded below.
  const int abandoned = Send<VexaStatusCode>(RequestMatchStart(ONLINEVsRobot)).statuscode();
  EXPECT_EQ(Send<protobuf::UserTeamInfo>(RequestQuitMatch(abandoned, 5, 0, {})).deskid(), 6);
  // Every match played through was won, so the one loss is the match that was quit.
  EXPECT_EQ(Send<MatchStatistics>(RequestMatchStatistics()).losecount(), 1);
  // Counts every match started: 21 in the career (1 + 1 + 1 out of order + 9 + 9), the free kick,
  // the online match and the abandoned one make 24.
  EXPECT_EQ(Send<MATCH_DATA_RANKList>(RequestRankData(MATCH_DATA_RANK::TOTAL_COUNT)).mydata(), 24);
  EXPECT_EQ(Send<BotPlayers>(RequestGetOnlineBots(65, 15)).bots_size(), 15);

  // The length must be given: the bytes begin with a zero, at which a plain C string would end.
  // They show that replay data survives as binary.
  const std::string id = std::to_string(last_match), bytes("\0\xff replay", 9);
  // The second upload for the same match replaces this one. Its name comes back with the slash
  // turned into an underscore.
  Send(RequestUploadMatchReplayBack(last_match, "old", "old"));
  Send(RequestUploadMatchReplay(last_match, "a/b+c=", bytes));
  EXPECT_EQ(Send<MatchReplay>(RequestMatchReplayExist(id)).matchid(), "a_b+c=");
  EXPECT_EQ(Send<MatchReplay>(RequestMatchReplay(id)).replaydata(), bytes);
  const auto download = engine::HttpCall::Start(
      {.url = HttpRequestBase::EscapeDownloadUrl(RequestMatchReplayNew(id).GetDownloadUrl())});
  game.RunUntil([&] { return download->IsDone(); });
  EXPECT_EQ(CommonTool::GetLocalObjFromBytes<MatchReplay>(download->Response().body).replaydata(),
            bytes);
}

TEST_F(ServerCalls, ClubCalls) {
  MakeRichAndStrong();
  EXPECT_EQ(Send<CorpsList>(RequestCorpsList()).corpslist_size(), 5);
  const Corps club = Send<Corps>(RequestCreateCorps("Terraces", 4));
  EXPECT_EQ(club.vtqoc(), 99'900);
  // The status code carries the gold that is left here: 99,900 - 200 = 99,700.
  EXPECT_EQ(Send<VexaStatusCode>(RequestModifyCorps(200)).statuscode(), 99'700);
  Send(RequestSetCorpsNotice("Train on Sunday"));
  Play(ONLINEVsRobot, 1, 0);

  std::vector<int> applicants;
  for (int i = 0; i < 2; ++i) {
    // Each login replaces the user that Me() describes, so the id is noted before the next one.
    // The founder must log in again before he can answer the applications.
    LogInAsGuest(game, false);
    applicants.push_back(Me().myUserId);
    Send(RequestJoinCorps(club.corpsid()));
  }
  LogIn(game, account);
  Send(RequestAgreeJoinCorps(applicants[0]));
  Send(RequestRefuseJoinCorps(applicants[1]));
  // The founder and the accepted applicant; the refused one does not count.
  EXPECT_EQ(Send<Corps>(RequestSearchCorps(std::to_string(club.corpsid()))).membernum(), 2);
  EXPECT_EQ(Send<Corps>(RequestSendCorpsGoldCoin(applicants[0], 1)).corpsgoldcoin(), 0);
  Send(RequestSendCorpsMail("Well played"));
  Send(RequestKickFromCorps(applicants[0]));
  EXPECT_EQ(Send<CorpsMyInfo>(RequestCorpsMemberList()).memberlist_size(), 1);
  Send(RequestDissolveCorps());

  Send(RequestJoinCorps(101));
  EXPECT_EQ(Send<CorpsMyInfo>(RequestMyCorpsInfo()).memberlist_size(), 7);
  Send(RequestQuitCorps());
}

// Calls that no screen sends, and a provider's log-in that the server cannot verify, are refused.
TEST_F(ServerCalls, WhatTheServerDoesNotOfferIsRefusedAndChangesNothing) {
  // Asks the server, not the client's copy. Items, team and achievements are compared as text,
  // which covers their fields without naming them.
  const auto state = [this] {
    const auto me = Send<PlayerInfoProtoc>(RequestRefreshUserInfo());
    return std::tuple(me.goldcoins(), me.silvercoins(), me.itemlist().DebugString(),
                      me.userteaminfo().DebugString(), me.achievelist().DebugString());
  };
  const auto before = state();
  const auto refused = [this](auto request, const char* code) {
    // Shared with the callback, which the request may keep after this lambda has returned; a
    // reference to a local would then dangle.
    const auto answered = std::make_shared<bool>(false);
    request.doRequest([answered] { *answered = true; });
    game.WaitFor(Localization::GetText(code));
    // Several cases in a row show the same message. Were it still on screen, the next case would
    // take it for its own.
    game.WaitUntilGone(Localization::GetText(code));
    EXPECT_FALSE(*answered) << code;
  };
  refused(RequestRenewItem(RecordOf(10006)), "10005");  // a drink has no time limit
  refused(RequestFacebookLogin("1234", "Ada", "facebook"), "10005");
  refused(RequestBuySilverPack("1"), "10001");
  refused(RequestFinishAchievement(1003), "10001");
  refused(RequestEnhancePlayerAbility(PlayerId(1), 1), "10001");
  refused(ReqeustLastThreeMatchList(), "10001");
  EXPECT_EQ(state(), before);

  // This one only checks the purse, and sends nothing.
  bool verified = false;
  RequestVerifyCoins check;
  // Exactly the 200 gold a new user has, so the limit itself is enough. The callback runs inside
  // doRequest(), which is why the result can be checked without running the game.
  check.SetCoinsNeed(GOLDCOIN, 200);
  check.doRequest([&verified] { verified = true; });
  EXPECT_TRUE(verified);
}

TEST_F(ServerCalls, AnExpiredSessionIsRenewedAndTheCallRepeatedOnce) {
  TheServer().State().Transact(
      [id = Me().myUserId](server::World& world) { world.ExpireSessions(id); });
  // Keeps every answer, so a call repeated twice would show as a second entry. One purchase at 20
  // leaves 2,000 - 20 = 1,980, and the two seconds run afterwards leave time for a repeat to
  // appear.
  std::vector<int> totals;
  RequestBuyItem(10006, 1).doRequest(
      [&](const MyItemList& reply) { totals.push_back(reply.silvercoins()); });
  game.WaitFor(Localization::GetText("10011")).Click("button1").Run(2s);
  EXPECT_THAT(totals, testing::ElementsAre(1980));
}

// A renewal that the game cannot use, or that the server refuses as expired in its turn, ends with
// its message: the call goes nowhere without a session, and the re-login is not offered again. A
// renewal as another user is not taken either, since the game holds this user's data: his session
// is never sent.
TEST_F(ServerCalls, ARenewalThatFailsEndsWithItsMessageAndIsNotOfferedAgain) {
  using Login = HostileServer::Login;
  // A null picture means none is taken: that case ends with the same message as the one before it.
  const struct {
    Login login;
    const char* told;
    const char* picture;
  } cases[] = {
      {Login::kReLoginWithoutSession, "login_profile_incomplete", "relogin-incomplete"},
      {Login::kReLoginExpired, "session_not_renewed", "session-not-renewed"},
      {Login::kEverExpired, "session_not_renewed", nullptr},
      {Login::kReLoginAsAnother, "relogin_other_user", "relogin-other-user"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.login));
    const HostileServer hostile(fmt::format("127.0.0.1:{}", TheServer().WebPort()), test.login);
    HttpRequestBase::URL_PREFIX() = fmt::format("http://{}/api?", hostile.Address());
    TheServer().State().Transact(
        [id = Me().myUserId](server::World& world) { world.ExpireSessions(id); });
    bool answered = false;
    RequestBuyItem(10006, 1).doRequest([&] { answered = true; });
    game.WaitFor(Localization::GetText("10011")).Click("button1");
    game.WaitFor(Localization::GetText(test.told)).Run(2s);
    if (test.picture) game.Picture(test.picture);
    EXPECT_FALSE(game.Shows(Localization::GetText("10011")));
    EXPECT_FALSE(answered);
    // The logins go without a session; no other call does.
    const std::vector<std::string> received = hostile.Received();
    // c=4&f=13 is the login call. Finding it shows that the renewal was really tried, so the
    // checks below do not pass on an empty list.
    EXPECT_THAT(received, testing::Contains(testing::HasSubstr("c=4&f=13&s=")));
    for (const std::string& target : received) {
      if (target.find("c=4&f=13&s=") == std::string::npos)
        EXPECT_FALSE(target.ends_with("&s=")) << target;
      EXPECT_THAT(target, testing::Not(testing::HasSubstr("someone-elses-session")));
    }
    game.Click("button1");
    // Restored before the login, which renews the session on the real server for the next case.
    // The hostile server ends with this round of the loop.
    HttpRequestBase::URL_PREFIX() = TheServer().WebPrefix();
    LogIn(game, account);
  }
}

TEST_F(ServerCalls, ANeedThatIsNotMetSendsNothing) {
  RequestCoinsExchange exchange(1);
  exchange.SetCoinsNeed(GOLDCOIN, 201);
  exchange.doRequest([] { ADD_FAILURE(); });
  game.WaitFor(Localization::GetText("10017"));
  exchange.SetCoinsNeed(GOLDCOIN, 200);
  // The same request goes through once its need equals the purse. 200 - 1 = 199 shows that the
  // attempt before it spent nothing.
  EXPECT_EQ(Send<PlayerInfoProtoc>(exchange).goldcoins(), 199);
}

TEST_F(ServerCalls, AStalledServerTimesOutAndRetryWorks) {
  // It takes connections and never answers.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so the system picks a free one, and getsockname() reads back which.
  // Once listen() is called the kernel completes connections by itself, so the client connects
  // although nothing here calls accept().
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
  listen(silent, 1);
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);

  HttpRequestBase::URL_PREFIX() = fmt::format("http://127.0.0.1:{}/api?", ntohs(address.sin_port));
  bool answered = false;
  RequestMatchStatistics().doRequest([&] { answered = true; });
  // Together with the wait below, this places the timeout between 29 and 31 seconds: no message
  // after 29, and one within 2 more.
  game.StopWaitingForReplies().Run(29s);
  EXPECT_FALSE(game.Shows(Localization::GetText("请求超时")));
  game.WaitFor(Localization::GetText("请求超时"), 2s);

  // Must come before the click, so that the retry reaches the real server and not the silent
  // socket.
  HttpRequestBase::URL_PREFIX() = TheServer().WebPrefix();
  game.App().waits_for_replies = true;
  game.Click(Localization::GetText("重试")).RunUntil([&] { return answered; }, 1s);
  close(silent);
}

TEST_F(ServerCalls, AnErrorPageIsNotASuccess) {
  HttpRequestBase::URL_PREFIX() =
      fmt::format("http://127.0.0.1:{}/nothing?", TheServer().WebPort());
  RequestQuitCorps().doRequest([] { ADD_FAILURE(); });
  // Told as the refusal it is, which may pass: not as a server too slow to answer.
  game.WaitFor("The server refused this call (HTTP 404)", 1s);
  EXPECT_FALSE(game.Shows(Localization::GetText("请求超时")));
}

TEST_F(ServerCalls, OfflineASettlementIsAnsweredAtOnce) {
  Me().SetOnlineMode(0);
  std::optional<MATCH_END_DATA> end;
  RequestGameBalance({PlayerId(0)}, Json{{"allData", {{"3", 2}}}})
      .doRequest([&](const MATCH_END_DATA& reply) { end = reply; });
  // Checked straight after doRequest(), with no frame run in between: the answer must have come
  // within the call. It repeats the reported numbers, with the key "3" as type 3, and earns no
  // silver.
  ASSERT_TRUE(end);
  EXPECT_EQ(end->alldatas(0).type(), 3);
  EXPECT_EQ(end->alldatas(0).num(), 2u);
  EXPECT_EQ(end->silvercoins(), 0);
}

}  // namespace
}  // namespace soccer::test
