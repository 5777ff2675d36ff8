// Players in processes of their own, by the wall clock, through a server that this process runs.
// Each player is this same program, started on the disabled test below.

#include <thread>

#include "actors/player_behaviour_manager.h"
#include "app/application.h"
#include "engine/transport/sockets.h"
#include "foundation/windows/window_keys.h"
#include "game/player_process.h"
#include "gamedata/const_value.h"
#include "gamedata/user_global_info.h"
#include "match/match_manager.h"
#include "net/global_game_manager.h"
#include "net/servercalls/game_url.h"
#include "server/server.h"
#include "sim/stall_watch.h"
#include "support/account.h"
#include "support/certificates.h"
#include "support/match.h"
#include "support/menu.h"
#include "support/server_process.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

using Clock = std::chrono::steady_clock;

// Lets no more game time pass than wall-clock time, so that the server's time limits and the
// other process see a game that runs as a player's does.
void KeepToTheWallClock() {
  const Clock::time_point start = Clock::now();
  const float first = Time().UnscaledNow();
  engine::Runtime::Current().AddStep(engine::Phase::kInput, [start, first] {
    const auto played = std::chrono::duration<double>(Time().UnscaledNow() - first);
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(played));
  });
}

// Plays as a device does, until `done` or for `limit`: a frame lasts as long as it took, so that
// under load the frames grow longer while the uptime, on which an online match's clock rests,
// keeps to the wall clock on both devices alike.
bool PlayOnTheWallClock(Game& game, const std::function<bool()>& done, Clock::duration limit) {
  constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(Game::Duration(1.0 / 60));
  const Clock::time_point end = Clock::now() + limit;
  for (Clock::time_point last = Clock::now(); !done();) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_until(last + kFrame);
    const Clock::time_point now = Clock::now();
    game.App().RunFrame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return true;
}

// One player: he finds his opponent, accepts, gets ready and lets the AI play his side to the end.
TEST(OnlineProcessPlayer, DISABLED_Plays) {
  const std::optional<Orders> orders = OrdersOfThisProcess();
  ASSERT_TRUE(orders) << "a player process is started by the tests below";
  const bool online = orders->mode == "online";
  const auto prepare = [&] {
    const_cast<ConstValue&>(ConstValue::Instance()).f_matchTotalTime = 8;
    GameURL& table = GameURL::Instance();
    table.localAddress = orders->local_address;
    table.discoveryAddress = orders->discovery;
    if (orders->local_port != 0) table.localWirelessPort = orders->local_port;
    if (!online) return;
    table.RealtimeTcpPort = orders->realtime;
    table.RealtimeUdpPort = orders->realtime_udp;
    table.p2pMasterServerPort = orders->master;
  };
  Game game({.start = Start::kEmpty,
             .server_address = online ? orders->address : "",
             .server_certificate = orders->certificate == "-" ? "" : orders->certificate,
             .seed = static_cast<uint64_t>(orders->seed),
             .prepare = prepare});
  if (online) {
    LogInAsGuest(game);
  } else {
    // Two devices of one name would refuse each other.
    UserGlobalInfo& user = UserGlobalInfo::Instance();
    user.str_myNick = fmt::format("Player {}", orders->seed);
    user.myUserId = 1000 + orders->seed;
  }
  OpenMenu(game);
  KeepToTheWallClock();
  game.Click("Online").WaitFor("QuickGame").Settle();
  ReportAtTheMenu(*orders);
  game.RunUntil([&] { return MaySearch(*orders); }, 600s);
  if (online) {
    game.Click("QuickGame").Click("btnMatching");
  } else {
    game.Click("LocalWireless").Click(orders->mode == "host" ? "btnCreate" : "btnJoin");
  }
  game.WaitFor("Opponent found", 60s).Click("Accept");
  game.Click("buttonReady").RunUntil(sim::HasKickedOff, 90s);
  MatchManager& match = MatchManager::Instance();
  match.SetIsOurTeamControlByAI(true);
  Report(*orders, fmt::format("kicked off {}", match.IsMeRedTeam ? "red" : "blue"));
  // At the end the other may already have left.
  const Ref<NetWorkBase> peer = GlobalGameManager::Instance().P2PNetForGame;
  Report(*orders, fmt::format("peer link {}", peer && peer->isNatPounchSuccess ? "stood" : "none"));
  const auto isOver = [&] { return game.IsOpen(kMatchEndWindow); };
  // A draw goes to golden-goal extra time, which lasts until somebody scores: allow for a long one.
  try {
    if (!PlayOnTheWallClock(game, isOver, 600s)) game.RunUntil(isOver, 0s);
  } catch (const std::exception&) {
    // Where a match that never ends stood, from each side.
    fmt::print("{}clock at the match rate {}, players stopped {}, lines watched {}, {} waiting\n",
               sim::DescribePlay(match), match.timeManager.isRateTime, match.isStopPlayerLogic,
               match.isActiveEventBallOutOrGoal,
               PlayerBehaviourManager::Instance().list_behaviourCommonds.size());
    throw;
  }
  Report(*orders, fmt::format("ended {} {}", match.redTeamScore, match.blueTeamScore));
}

class OnlineProcesses : public testing::Test {
 protected:
  Orders OrdersFor(int master, int seed) const {
    return {.address = fmt::format("127.0.0.1:{}", server_.WebPort()),
            .realtime = server_.ListeningPorts().realtime_tcp,
            .realtime_udp = server_.ListeningPorts().realtime_udp,
            .master = master,
            .seed = seed};
  }

  void PlayAMatch(int master) {
    Player a(OrdersFor(master, 1)), b(OrdersFor(master, 2));
    ExpectOneMatch(a, b);
  }

  TempFolder folder_;
  server::Server server_{{.data_folder = folder_.Path()}};
};

TEST_F(OnlineProcesses, TwoPlayersMeetThroughTheMasterServerAndAgreeOnTheScore) {
  PlayAMatch(server_.ListeningPorts().master);
  EXPECT_EQ(server_.RelayedCommands(), 0);
}

TEST_F(OnlineProcesses, WithoutTheMasterServerTheMatchGoesThroughTheRelay) {
  engine::EventLoop idle;
  const engine::DatagramSocket silent(idle, engine::EndPoint{engine::EndPoint::kLoopback}, {});
  PlayAMatch(silent.Port());
  EXPECT_GT(server_.RelayedCommands(), 0);
}

TEST_F(OnlineProcesses, WhenOnePlayerIsKilledTheOtherFinishesAgainstTheAI) {
  const int master = server_.ListeningPorts().master;
  Player a(OrdersFor(master, 1)), b(OrdersFor(master, 2));
  LetBothSearch(a, b);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AwaitWallClock(
      [&] { return a.LineStarting("kicked off") && b.LineStarting("kicked off"); }, 240s));
  std::this_thread::sleep_for(3s);
  b.Kill();
  bool well = false;
  ASSERT_TRUE(AwaitWallClock([&] { return a.Ended(well); }, 300s));
  EXPECT_TRUE(well);
  EXPECT_TRUE(a.LineStarting("ended"));
}

// Against the real server over HTTPS with a certificate that signed itself, as friends make one.
// Untrusted, the player is told so; trusted as the option gives it, two players play a match.
TEST(OverHttps, AnUntrustedCertificateIsToldAndOnceTrustedTwoPlayersPlayAMatch) {
  const TempFolder folder;
  const std::filesystem::path key = folder.Path() / "server.key",
                              certificate = folder.Path() / "server.pem";
  WriteSelfSigned(key, certificate);
  const ServerProcess server(folder.Path() / "server",
                             {"--tls-cert", certificate.string(), "--tls-key", key.string()});
  const std::string address = fmt::format("https://127.0.0.1:{}", server.port);
  const auto logged = [] { engine::Runtime::Current().Diagnosis().log_enabled = true; };
  {
    Game game({.server_address = address, .prepare = logged});
    game.WaitFor("its certificate is not one that this computer trusts", 30s);
    EXPECT_TRUE(game.Shows("The game did not connect to 127.0.0.1"));
    EXPECT_TRUE(game.Shows("--server-certificate"));
    EXPECT_EQ(game.CountInLog("The certificate of 127.0.0.1 was refused: SSL certificate problem"),
              1);
    game.Picture("certificate_untrusted");
    // Offline, the online page says why, where it would ask for a login.
    game.Click("button1").Click("Online").Click("Rooms");
    game.WaitFor("You are playing offline: the game did not trust the certificate of 127.0.0.1");
    EXPECT_FALSE(game.Shows("Please log in"));
    game.Picture("offline_untrusted").Click("button1").Click("QuickGame");
    game.WaitFor("did not trust the certificate").Click("button1");

    // Kept once given, so that a later start without it trusts the server too.
    for (const std::filesystem::path& given : {certificate, std::filesystem::path()}) {
      game.Restart({.server_address = address, .server_certificate = given, .prepare = logged});
      game.RunUntil([&] { return game.IsOpen(kLoginWindow); }, 30s);
      EXPECT_FALSE(game.Shows("certificate"));
    }
  }
  // The option's name stands in every language's text, and the text fits its box.
  using enum engine::SystemLanguage;
  for (const engine::SystemLanguage language :
       {kChineseSimplified, kChineseTraditional, kJapanese, kGerman, kSpanish, kKorean}) {
    Game game({.server_address = address, .language = language});
    game.RunUntil([&] { return game.Shows("--server-certificate"); }, 30s);
    game.Picture(fmt::format("certificate_untrusted_{}", engine::LanguageName(language)));
    game.Click("button1").Click("Tab2").Click("Rooms");
    game.RunUntil([&] { return game.Shows("--server-certificate"); }, 30s);
    game.Picture(fmt::format("offline_untrusted_{}", engine::LanguageName(language)));
  }
  const auto orders = [&](int seed) {
    return Orders{.address = address,
                  .certificate = certificate.string(),
                  .realtime = server.realtime_port,
                  .realtime_udp = server.realtime_udp_port,
                  .master = server.master_port,
                  .seed = seed};
  };
  Player a(orders(1)), b(orders(2));
  ExpectOneMatch(a, b);
}

}  // namespace
}  // namespace soccer::test
