/*
 * Drives whole games from the first scene to the login window, the menu or a match, and checks who
 * is logged in and what the next start remembers. The steps are chained calls on a Game: clicks
 * and keys act on the open windows, while Run, RunUntil and WaitFor let it go on to the next
 * check. SlowServer takes the server's place where the moment of the reply matters. PhoneLogin
 * begins at an open login window, and its helpers follow the order of a session: log in, get past
 * the tutorial, reach the menu, log out.
 */
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/application.h"
#include "engine/platform/codecs.h"
#include "engine/platform/services.h"
#include "foundation/game_preferences.h"
#include "foundation/localization.h"
#include "gamedata/match_datas.h"
#include "gamedata/shop_datas.h"
#include "match/match_manager.h"
#include "net/backends/net_work_realtime.h"
#include "net/servercalls/account_calls.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/http_request_base.h"
#include "support/account.h"
#include "support/menu.h"
#include "ui/shell/page_keys.h"
#include "ui/shell/services/base_sdk_platform.h"
#include "ui/shell/start/loading_game_start.h"

namespace soccer::test {
namespace {

// Runs the game until the window with this key is open, for 20 s at most, and hands the game back
// so that further steps can be chained.
Game& AwaitWindow(Game& game, const char* key) {
  return game.RunUntil([&] { return game.IsOpen(key); }, 20s);
}

// A game server that takes every call and answers it only when told to, with one body for all.
class SlowServer {
 public:
  SlowServer() {
    // The pattern matches any path, so a POST of whatever kind ends up here and holds its handler
    // thread until reply_ is set. The wait gives up the mutex meanwhile, which lets Answer in.
    server_.Post(".*", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      answered_.wait(lock, [this] { return reply_.has_value(); });
      response.set_content(*reply_, "text/plain");
    });
    // The port is bound before the listener thread starts, so Url already knows it when the
    // constructor is done. The loop after the start makes sure that a stop finds a running server.
    port_ = server_.bind_to_any_port("127.0.0.1");
    listener_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~SlowServer() {
    // Handlers may still be waiting for an answer. They must be let go before the server stops, or
    // the listener could not finish and its join would hang.
    Answer("");
    server_.stop();
  }

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/api?", port_); }
  void Answer(std::string body) {
    const std::lock_guard lock(mutex_);
    // The first answer stays for good. A later call, the destructor's among them, changes nothing
    // and merely wakes the handlers again.
    if (!reply_) reply_ = std::move(body);
    answered_.notify_all();
  }
  // As the version call is answered: the record's bytes, in Base64, between brackets.
  void AnswerVersion(const std::string& version, bool forced = false) {
    protobuf::VexaVersionInfo reply;
    reply.set_versionno(version);
    reply.set_isforceneed(forced);
    Answer("[" + engine::Base64Encode(reply.SerializeAsString()) + "]");
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::optional<std::string> reply_;
  // Declared last and so destroyed first: the thread is joined while the server, the mutex and the
  // condition it uses are still alive.
  std::jthread listener_;
};

// The player has been offered offline play when the server's answer comes in at last; it still
// decides what follows, until he takes the offer.
TEST(Start, AVersionReplyAfterTheFallbackIsStillHandled) {
  // The same version, or the same text in capitals, which is another version.
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same);
    SlowServer server;
    Game game({.start = Start::kFirstScene,
               .server_address = server.Url(),
               .edition = "phone",
               .prepare = [] { GamePreferences::Instance().ClientVersion = "1.2rc"; }});
    // The server is silent at this point, so waiting for replies is switched off here and on again
    // below, once the answer has been given.
    game.StopWaitingForReplies().WaitFor(Localization::GetText("无网络有缓存"), 20s);
    game.Run(5s);
    EXPECT_FALSE(game.IsOpen(kLoginWindow));

    std::string version = GamePreferences::Instance().ClientVersion;
    if (!same) {
      // The parameter is an unsigned char because toupper is undefined for negative values, which
      // a plain char can hold.
      std::ranges::transform(version, version.begin(),
                             [](unsigned char c) { return std::toupper(c); });
      // Holds because the version has letters in it: 1.2rc becomes 1.2RC, while a bare 1.2 would
      // come out unchanged and both passes would test the same thing.
      ASSERT_NE(version, GamePreferences::Instance().ClientVersion);
    }
    server.AnswerVersion(version);
    game.App().waits_for_replies = true;
    // The two runs bracket the moment of decision: after 1.4 s the login window is not there yet,
    // after 1.6 s either it or the notice of an update is.
    game.Run(1.4s);
    EXPECT_FALSE(game.IsOpen(kLoginWindow));
    EXPECT_GT(*RequestCommonLogin::NET_TIME, 15'000);
    game.Run(0.2s);
    EXPECT_EQ(game.IsOpen(kLoginWindow), same);
    EXPECT_EQ(game.Shows(Localization::GetText("非强制更新")), !same);
    // The offer of offline play goes with the login window's coming.
    EXPECT_EQ(game.Run(1s).Shows(Localization::GetText("无网络有缓存")), !same);
  }
}

TEST(Start, AForcedUpdateStillLetsThePlayerPlayOffline) {
  SlowServer server;
  // Given before the game starts, so the version call does not have to wait.
  server.AnswerVersion("0.1", true);
  Game game({.server_address = server.Url(), .edition = "phone"});
  // Even 20 s bring no offer of offline play by themselves; it takes the skip button.
  game.WaitFor(Localization::GetText("强制更新")).Picture("forced-update").Run(20s);
  EXPECT_FALSE(game.Shows(Localization::GetText("无网络有缓存")));
  EXPECT_FALSE(game.IsOpen(kLoginWindow));
  game.Click("btnSkip").WaitFor(Localization::GetText("无网络有缓存"));
}

TEST(Start, WithoutAServerTheDesktopGoesStraightHome) {
  Game game;
  game.WaitFor("buttonQuickMatch").Settle();
  EXPECT_FALSE(game.IsOpen(kLoadingWindow));
  EXPECT_FALSE(UserGlobalInfo::Instance().IsOnlineMode());
  EXPECT_TRUE(game.Focused().starts_with("Quick match")) << game.Focused();
}

TEST(Start, TheBroadcastersEditionNeverLogsIn) {
  // There is a server, and still the menu is reached offline, under the name "My team".
  Game game({.server = true, .edition = "broadcaster"});
  game.WaitFor("Kick off").Picture("broadcaster-start").Click("Kick off");
  AwaitWindow(game, kMainMenuWindow);
  EXPECT_FALSE(UserGlobalInfo::Instance().IsOnlineMode());
  EXPECT_EQ(UserGlobalInfo::Instance().str_myNick, "My team");
}

TEST(Start, SkippingAfterTheVersionReplyOpensNoLoginOverTheMenu) {
  Game game({.server = true, .edition = "phone"});
  game.Click("btnSkip").Run(3s).Click("button1");
  // The 20 s give a login that is still under way the time to show up over the menu before the
  // checks.
  AwaitWindow(game, kMainMenuWindow).Run(20s);
  EXPECT_FALSE(game.IsOpen(kLoginWindow));
  EXPECT_TRUE(ZOR_UIManager::Instance().CheckDepthMessageEmpty());
}

TEST(Start, HammeringKeysMakesOneGuestAndOneTutorialMatch) {
  Game game({.server = true, .edition = "developer"});
  game.Run(1.4s);
  EXPECT_FALSE(game.IsOpen(kLoginWindow));
  // X is pressed for as long as the window is up, so more than one press can fall on the same
  // login.
  AwaitWindow(game, kLoginWindow).RunFrames(2);
  while (game.IsOpen(kLoginWindow)) game.Press(Key::X);
  AwaitWindow(game, kMatchWindow);

  // A second match begun by the extra presses would show the controller again and add a line to
  // the log.
  EXPECT_EQ(game.CountInLog("ShowWindow:   NotToBundle/UI/Common/UIVirtualController"), 1);
  const MatchDatas& match = MatchDatas::Instance();
  // The line-up is the one of bot team 41, lent for the tutorial, and not the guest's own.
  EXPECT_EQ(match.listMyLineUpPlayer, ShopDatas::AllBotPlayerByIdDict().at(41)->players);
  ASSERT_EQ(match.listUserPlayerInfo.size(), 2u);
  EXPECT_FALSE(match.listUserPlayerInfo[0]->isRedTeam);
  EXPECT_TRUE(match.isLotteryMode);
  EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / "localUserInfo.bytes"));
  game.RunUntil(
      [] { return MatchManager::Instance().matchState != ENUM_MATCH_STATE::match_not_start; });
}

TEST(Start, TheSameGuestComesBackAndItsTeamThenPlaysOffline) {
  Game game({.start = Start::kEmpty, .server = true});
  // LogInAsGuest returns the account. Storing it is what lets the restarted game come back as the
  // same guest.
  GlobalGameSettings::SetGuestAccount(LogInAsGuest(game));
  SkipTutorials();
  const int guest = UserGlobalInfo::Instance().myUserId;
  const std::string striker = UserGlobalInfo::Instance().userTeamInfo.players.back()->nickname();

  game.Restart({.server = true});
  AwaitWindow(game, kLoginWindow).RunFrames(2).Press(Key::Space).WaitFor("buttonQuickMatch");
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  EXPECT_TRUE(UserGlobalInfo::Instance().IsOnlineMode());

  // Without a server, the id and the last player's name can only come from what the earlier run
  // left behind.
  game.Restart({}).WaitFor("buttonQuickMatch");
  EXPECT_FALSE(UserGlobalInfo::Instance().IsOnlineMode());
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  EXPECT_EQ(UserGlobalInfo::Instance().userTeamInfo.players.back()->nickname(), striker);
}

class PhoneLogin : public testing::Test {
 protected:
  // The member game has its own initializer, so it exists before this body waits for its login
  // window.
  PhoneLogin() { AwaitWindow(game, kLoginWindow); }

  void Enter(const char* button, const char* password = "secret-1") {
    game.Type("inputfield_account", "harbour").Type("inputfield_password", password).Click(button);
  }
  // A new user is sent into the tutorial match; past it, the next start lets him in by himself.
  void GetPastTutorial() {
    // Call this right after the first login of a new user. One who is past the tutorial goes to
    // the menu, and the wait for the match would be in vain.
    AwaitWindow(game, kMatchWindow);
    SkipTutorials();
    game.Restart();
  }
  // The login window of a start, which stays.
  void ExpectAskedAtTheNextStart() {
    // A remembered user would be let in during these 5 s, so the windows are looked at after them.
    AwaitWindow(game.Restart(), kLoginWindow).Run(5s);
    EXPECT_TRUE(game.IsOpen(kLoginWindow));
    EXPECT_FALSE(game.IsOpen(kMainMenuWindow));
  }
  void ReachMenu() {
    AwaitWindow(game, kMainMenuWindow);
    // Cleared once the menu is open, so that what follows runs as on a later login of the same
    // day.
    UserGlobalInfo::Instance().isDailyFirstLogin = false;
  }
  void LogOut() {
    // The message is addressed to the main menu window, so ReachMenu has to come before.
    ZOR_UIManager::SendMessageToWindow(kMainMenuWindow, WndMessaeID::WndMessage_主页退出登陆);
    AwaitWindow(game, kLoginWindow).Settle();
  }

  Game game{{.server = true, .edition = "phone"}};
};

TEST_F(PhoneLogin, TheFormSaysWhatIsMissing) {
  // With both fields empty the account is asked for first. That notice must be gone before the
  // second half, where only the password is missing.
  game.Click("button_login")
      .WaitFor("Enter an account name")
      .WaitUntilGone("Enter an account name");
  game.Type("inputfield_account", "harbour").Click("button_regist").WaitFor("Enter a password");
}

TEST_F(PhoneLogin, RemembersAnAccountOnlyWhileAskedTo) {
  game.Click("button_playOffline").Click("Cancel");
  Enter("button_regist");
  GetPastTutorial();
  ReachMenu();
  EXPECT_EQ(*HttpRequestBase::ACCOUNT, "harbour");
  EXPECT_EQ(GlobalGameSettings::AccountSaved(), "harbour");
  EXPECT_EQ(GlobalGameSettings::PassWordSaved(), "secret-1");

  LogOut();
  EXPECT_TRUE(HttpRequestBase::CURR_SESSION_ID->empty());
  // The form is still filled in after the logout, so nothing is typed here. Logging in with the
  // box unticked also empties what was saved before.
  game.Click("toggleSavePassWord").Click("button_login");
  ReachMenu();
  EXPECT_EQ(GlobalGameSettings::AccountSaved(), "");
  EXPECT_EQ(GlobalGameSettings::PassWordSaved(), "");
  ExpectAskedAtTheNextStart();
}

TEST_F(PhoneLogin, ARememberedGuestIsLetInAtEachStartUntilHeLogsOut) {
  game.Click("button_guestLogin");
  AwaitWindow(game, kMatchWindow);
  const int guest = UserGlobalInfo::Instance().myUserId;
  GetPastTutorial();
  ReachMenu();
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  // Logging out is enough to be asked again, although the box has not been unticked so far.
  LogOut();
  ExpectAskedAtTheNextStart();

  // Unticked, the guest comes in this once and is asked again at the next start.
  game.Click("button_guestLogin");
  ReachMenu();
  game.Restart();
  ReachMenu();
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  LogOut();
  game.Click("toggleSavePassWord").Click("button_guestLogin");
  ReachMenu();
  ExpectAskedAtTheNextStart();
}

TEST_F(PhoneLogin, AGuestBecomesAnAccountAndChangesItsPassword) {
  game.Click("button_guestLogin");
  GetPastTutorial();
  ReachMenu();
  const int guest = UserGlobalInfo::Instance().myUserId;
  game.Click("Tab3")
      .Click("buttonMakeAccount")
      .Click("btnConfirm")
      .WaitFor("Enter a new password")
      .Click("button1");
  game.Type("inputAccount", "harbour").Type("inputNewPassword", "secret-1").Click("btnConfirm");
  AwaitWindow(game, kLoginWindow).Click("button_login");
  ReachMenu();
  // Making an account keeps the user's id, and with it his team, but gives up the stored guest
  // account.
  EXPECT_EQ(UserGlobalInfo::Instance().myUserId, guest);
  EXPECT_EQ(GlobalGameSettings::GuestAccount(), "");

  game.Click("Tab3").Click("buttonChangePassword");
  // The return type is spelled out because a lambda would otherwise deduce a plain Game and drop
  // the reference that the chained calls need.
  const auto attempt = [&](const char* old, const char* fresh, const char* again) -> Game& {
    return game.Type("inputOldPassword", old)
        .Type("inputNewPassword", fresh)
        .Type("inputConfirmPassword", again)
        .Click("btnConfirm");
  };
  // The three refusals come before the change that succeeds, since after it secret-1 is no longer
  // the current password.
  attempt("secret-1", "secret-2", "secret-3").WaitFor("do not match").Click("button1");
  attempt("secret-1", "secret-1", "secret-1").WaitFor("same as the old").Click("button1");
  attempt("a guess", "secret-2", "secret-2").WaitFor("not your current").Click("button1");
  attempt("secret-1", "secret-2", "secret-2").WaitUntilGone("inputOldPassword");
  LogOut();
  EXPECT_EQ(GlobalGameSettings::PassWordSaved(), "secret-2");
  game.Click("button_login");
  ReachMenu();
}

TEST_F(PhoneLogin, ARegionMovesTheRealtimeServerWithTheCalls) {
  GameURL& table = GameURL::Instance();
  table.IP = {"10.1.0.1", "10.2.0.1"};
  table.Url1 = table.Url2 = table.Url3 = table.Url4 = {"http://{0}:8080/game?"};
  NetWorkRealtime::Instance();
  for (const auto& [region, address] : {std::pair{1, "10.2.0.1"}, {0, "10.1.0.1"}}) {
    ChangeServer(region);
    EXPECT_EQ(*NetWorkRealtime::serverIp, address);
    EXPECT_NE(HttpRequestBase::URL_PREFIX().find(address), std::string::npos);
  }
}

TEST_F(PhoneLogin, ADayAwayAsksForANewLogin) {
  game.Click("button_guestLogin");
  GetPastTutorial();
  ReachMenu();
  // Losing the focus alone does no harm. Only when the calendar moves by more than a day in
  // between does the return lead to the login window.
  game.Run(3s).SetWindowFocus(false).SetWindowFocus(true).Run(3s);
  EXPECT_TRUE(game.IsOpen(kMainMenuWindow));
  game.SetWindowFocus(false).SkipCalendar(25h).SetWindowFocus(true);
  AwaitWindow(game, kLoginWindow);
  EXPECT_FALSE(game.IsOpen(kMainMenuWindow));
}

}  // namespace
}  // namespace soccer::test
