// The game pointed at a web server of an attacker's making, which passes every call on to the real
// server and answers the login its own way.

#include <gmock/gmock.h>

#include "foundation/windows/window_keys.h"
#include "game/player_process.h"
#include "support/certificates.h"
#include "support/game.h"
#include "support/hostile_server.h"
#include "support/server_process.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using Login = HostileServer::Login;
using testing::IsEmpty;

constexpr char kLoggingInPlayer[] = "HostileServerPlayer.DISABLED_LogsIn";
constexpr char kSlowServer[] = "taking too long";

// Logs in as a new guest from the login window, as a player does, and waits for what the login
// came to: a message, the tutorial match or the menu. False when it came to none of them.
bool LogInAtTheWindow(Game& game) {
  game.RunUntil([&] { return game.IsOpen(kLoginWindow); }, 60s).RunFrames(2).Press(Key::Space);
  for (int frame = 0; frame < 240; ++frame) {
    if (game.CanClick("button1") || game.IsOpen(kMatchWindow) || game.IsOpen(kMainMenuWindow)) {
      game.Settle();
      return true;
    }
    game.Run(0.25s);
  }
  return false;
}

// A player in a process of his own: he logs in at the server of his orders, reports what the
// screen then shows, and waits there until the test lets him go.
TEST(HostileServerPlayer, DISABLED_LogsIn) {
  const std::optional<Orders> orders = OrdersOfThisProcess();
  ASSERT_TRUE(orders) << "a player process is started by the tests below";
  Game game({.server_address = orders->address});
  ASSERT_TRUE(LogInAtTheWindow(game));
  for (const std::string& text : game.Texts()) Report(*orders, "shows " + text);
  ReportAtTheMenu(*orders);
  AwaitWallClock([&] { return MaySearch(*orders); }, 600s);
}

class HostileServers : public testing::Test {
 protected:
  std::string Real() const { return fmt::format("127.0.0.1:{}", real_.port); }

  TempFolder folder_;
  const ServerProcess real_{folder_.Path() / "server"};
};

// Each answer is refused with its cause, the login and its password's hash go nowhere else, and
// nothing of it is kept.
TEST_F(HostileServers, ALoginAnswerThatTheGameCannotUseIsRefusedWithItsCause) {
  const std::filesystem::path key = folder_.Path() / "key.pem",
                              certificate = folder_.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  struct Case {
    Login login;
    bool tls;
    const char* told;
    const char* picture;
  };
  const Case cases[] = {
      {Login::kThreeBytes, false, "lacks your user id or session", "hostile_login_incomplete"},
      {Login::kMissing, false, "refused this call (HTTP 404)", "hostile_login_missing"},
      {Login::kRedirectLoop, false, "from one address to another", "hostile_redirect_loop"},
      {Login::kRedirectAway, false, "on to another server", "hostile_redirect_away"},
      {Login::kRedirectAway, true, "off its secure connection", "hostile_redirect_off_https"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(test.login), test.tls ? "https" : "http"));
    const HostileServer hostile(Real(), test.login, test.tls ? certificate : "",
                                test.tls ? key : "");
    Game game(
        {.server_address = hostile.Address(), .server_certificate = test.tls ? certificate : ""});
    EXPECT_TRUE(LogInAtTheWindow(game));
    EXPECT_TRUE(game.Shows(test.told)) << testing::PrintToString(game.Texts());
    EXPECT_FALSE(game.Shows(kSlowServer));
    EXPECT_FALSE(game.IsOpen(kMatchWindow));
    EXPECT_FALSE(game.IsOpen(kMainMenuWindow));
    EXPECT_THAT(hostile.Stolen(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / "localUserInfo.bytes"));
    game.Picture(test.picture);
  }
}

// Measured in a process of its own: the game refuses the answer as soon as it is longer than a
// login can be, and holds no more memory than an honest login takes.
TEST_F(HostileServers, AHugeOrEndlessLoginAnswerIsRefusedWithinTheMemoryOfAnHonestOne) {
  struct Measure {
    int64_t peak_kb = 0;
    int64_t resident_kb = 0;
  };
  const auto measure = [&](Login login, const char* told) {
    const HostileServer hostile(Real(), login);
    Player player(Orders{.mode = "login", .address = hostile.Address()}, "", kLoggingInPlayer);
    bool well = false;
    EXPECT_TRUE(AwaitWallClock([&] { return player.AtTheMenu() || player.Ended(well); }, 600s));
    const Measure held{player.MemoryKb("VmHWM"), player.MemoryKb("VmRSS")};
    EXPECT_TRUE(player.AtTheMenu()) << "it ended before the login came to anything";
    if (told) {
      EXPECT_TRUE(player.LineStarting(fmt::format("shows {}", told)));
      EXPECT_FALSE(player.LineStarting(fmt::format("shows The server is {}", kSlowServer)));
    }
    player.LetSearch();
    EXPECT_TRUE(AwaitWallClock([&] { return player.Ended(well); }, 60s));
    EXPECT_TRUE(well);
    fmt::print("login {}: the game held at most {} MB, and {} MB once it was handled\n",
               static_cast<int>(login), held.peak_kb >> 10, held.resident_kb >> 10);
    return held;
  };
  const Measure honest = measure(Login::kHonest, nullptr);
  for (const Login login : {Login::kHuge, Login::kEndless}) {
    SCOPED_TRACE(static_cast<int>(login));
    const Measure held = measure(login, "The server's answer was far longer");
    // The honest login goes on into a match, which takes far more than the refused answer.
    if (kIsMemoryTelling) {
      EXPECT_LT(held.peak_kb, honest.peak_kb + (32 << 10));
      EXPECT_LT(held.resident_kb, honest.resident_kb + (32 << 10));
    }
  }
}

}  // namespace
}  // namespace soccer::test
