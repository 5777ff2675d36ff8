/*
 * Runs a server against a folder of its own and speaks to it as its players do, through web calls,
 * comparing answer codes and whole profiles. Most tests use the server held in the fixture, whose
 * clock they turn by hand; those that kill it, measure its memory or load it heavily stop that one
 * first and start a separate process on the same folder. Changes to the limits take effect with
 * the next restart, changes to the clock at once. Raw connections stand in for clients that send
 * or read badly, and threads for players who act at the same moment.
 */
#include <csignal>
#include <fstream>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "engine/core/resources.h"
#include "engine/core/text.h"
#include "engine/platform/codecs.h"
#include "proto/replay.pb.h"
#include "proto/service.pb.h"
#include "server/rules/squad.h"
#include "server/server.h"
#include "server/store/store.h"
#include "support/raw_connection.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/threads.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using Json = nlohmann::ordered_json;
using server::World;

// Each test gets a fresh folder, clock and running server. A test that needs its own options, or a
// server process, must end `running` first, since both would work on the same folder.
class WebServer : public testing::Test {
 protected:
  WebServer() {
    // Some tests write to connections the server has already closed. Without this the signal would
    // end the whole test program, where a failed send is what they want to see.
    std::signal(SIGPIPE, SIG_IGN);
    Restart();
  }

  void Restart() {
    // The old server has ended before the next one opens its folder. The limits are handed over
    // here, so a test sets them first and then calls this; the calendar reads `now` afresh
    // whenever it is asked, so the clock needs no restart.
    running.reset();
    running.emplace(server::Server::Options{.data_folder = folder.Path(),
                                            .limits = limits,
                                            .calendar = [this] { return now.load(); },
                                            .seed = 1});
  }

  // With a keeper and six others.
  WebClient NewUser() {
    WebClient user(running->WebPort());
    // The capture asks for the id over the web before the transaction begins, so that no web call
    // is made from inside it. The players go in by position from 0 to 6, which is why the tests
    // find the keeper at place 0 and the others at 1 to 6.
    running->State().Transact([id = user.Profile().userid()](World& world) {
      for (int position = 0; position < 7; ++position) {
        server::Enlist(world, *world.FindUser(id)->mutable_profile(),
                       server::InventPlayer(world, protobuf::Enum_PLAYER_POSITION(position), 65));
      }
    });
    return user;
  }

  // Asks for the profile anew at each call, so a place may mean another player once one has left
  // the team. The place must be below the number of players.
  static uint64_t PlayerOf(const WebClient& user, int place) {
    return user.Profile().userteaminfo().players(place).playerid();
  }

  // Runs `call(i)` on that many threads at once, and counts the successes.
  static int Race(int threads, const std::function<WebClient::Answer(int)>& call) {
    std::atomic<int> successes = 0;
    TestThreads racers;
    // `i` is copied, as the loop changes it while threads run; the rest may be borrowed, because
    // Join comes before the return and before the count is read.
    for (int i = 0; i < threads; ++i) racers.Start([&, i] { successes += call(i).code == 0; });
    racers.Join();
    return successes;
  }

  TempFolder folder;
  // In seconds. Atomic because the server may read it from its own threads while a test moves it
  // on.
  std::atomic<int64_t> now = 1'800'000'000;
  server::Limits limits;
  // Declared last and so destroyed first: the server is gone before the clock its calendar reads
  // and the folder it keeps its files in.
  std::optional<server::Server> running;
};

// Every call in the table must be refused with its own code, and the two users' profiles must read
// the same afterwards as before.
TEST_F(WebServer, BadCallsAreRefusedAndChangeNothing) {
  const WebClient user = NewUser(), other = NewUser();
  // Ids are taken once, before the calls. Places 3 and 0 give an ordinary player and the keeper,
  // whom one of the rules below treats differently.
  const uint64_t mine = PlayerOf(user, 3), keeper = PlayerOf(user, 0), his = PlayerOf(other, 3);
  const uint64_t his_item = other.Profile().itemlist().items(0).id();
  const int his_match =
      other.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode();
  const Json none = Json::object();
  struct Case {
    int area, number;
    Json parameters;
    int code;
  };
  const Case kCases[] = {
      // Somebody else's.
      {4, 8, {{"playerId", his}}, 10004},
      {3, 1, {{"playerId", his}, {"price", 100}}, 10004},
      {4, 5, {{"data", {{std::to_string(mine), {his_item}}}}}, 10034},
      {2, 4, {{"pid", his_item}}, 10034},
      {1, 1, {{"id", other.Profile().maillist().maillist(0).id()}}, 10034},
      {0,
       0,
       {{"playerIds", {mine}},
        {"data", {{"matchId", his_match}, {"allData", none}, {"myTeamData", none}}}},
       10034},
      {0, 12, {{"matchId", his_match}, {"fileName", "a"}, {"data", "YQ=="}}, 10034},
      {12, 2, {}, 10042},
      // Amounts and types.
      {2, 0, {{"propId", 10006}, {"amount", -1}}, 10001},
      {2, 0, {{"propId", 10006}, {"amount", 101}}, 10018},
      {2, 0, {{"propId", 2101}, {"amount", 1}}, 10005},
      {2, 2, {{"num", 18446744073709551615ull}}, 10001},
      {2, 2, {{"num", 1.5}}, 10001},
      {2, 2, {{"num", {1}}}, 10001},
      {2, 2, {{"num", "1; DROP TABLE users"}}, 10001},
      {12, 9, {{"corpsId", "1 OR 1=1"}}, 10040},
      {4, 0, {{"account", "' OR ''='"}, {"password", engine::Md5Hex("")}}, 10099},
      {4, 0, {{"account", user.account}, {"password", engine::Md5Hex("guess")}}, 10099},
      {4, 6, {{"name", "<b>bold</b>"}}, 10009},
      {4, 6, {{"name", other.Profile().nickname()}}, 10029},
      // Rules. The first number is good, so the call must also be undone.
      {4, 26, {{"numbers", {{std::to_string(mine), 50}, {std::to_string(keeper), 50}}}}, 10001},
      {4, 8, {{"playerId", keeper}}, 10031},
      {3, 1, {{"playerId", mine}, {"price", 1501}}, 10060},
      {6, 0, {{"playerId", mine}, {"skillId", 4}}, 10007},
      {5, 2, {{"achievementId", 1003}}, 10007},
      {10, 1, {{"mainAreaId", 1}, {"lv", 8}}, 10007},
      {4, 29, {{"playerData", {{"id", mine}}}}, 10005},
      {4, 17, {{"facebookId", "1"}, {"pt", "x"}}, 10005},
      {99, 0, {}, 10001},
  };
  // Both profiles as text, so that a change to either side shows: a refused call on another's
  // player or item could have altered the owner just as well as the caller.
  const auto state = [&] { return user.Profile().DebugString() + other.Profile().DebugString(); };
  const std::string before = state();
  for (const auto& [area, number, parameters, code] : kCases) {
    EXPECT_EQ(user.Call(area, number, parameters).code, code)
        << area << '/' << number << parameters;
  }
  // Broken JSON, then nesting 50,000 deep, which a parser that recurses without a bound could not
  // survive, must both come back as ordinary refusals.
  EXPECT_EQ(user.Post(2, 2, "{\"num\":").code, 10001);
  EXPECT_EQ(user.Post(2, 2, std::string(50'000, '[')).code, 10001);
  // With num 1 alone this is a good call, so the ballast is what gets it refused. Uploads are
  // allowed far more, about 830 KB of Base64 in another test, but not the 10 MB that follow.
  EXPECT_EQ(user.Call(2, 2, {{"num", 1}, {"ballast", std::string(100'000, 'x')}}).code, 10001);
  EXPECT_NE(user.Post(0, 12, std::string(10 << 20, ' ')).code, 0);
  WebClient stranger = user;
  // The copy keeps the account and loses only the session, so knowing the account is not enough to
  // make a call.
  stranger.session = "";
  EXPECT_EQ(stranger.Call(2, 2, {{"num", 1}}).code, 10011);
  EXPECT_EQ(state(), before);
}

TEST_F(WebServer, DownloadsStayInsideTheirFolder) {
  // The database lies one folder above this one and exists while the server runs, so the two 404s
  // below come from the path and not from a file that is absent. The second spells the dots
  // percent-encoded, which a check made before decoding would let through.
  std::ofstream(folder.Path() / "downloads" / "files.txt") << "listed";
  const WebClient user(running->WebPort());
  EXPECT_EQ(user.Get("/streamingassets/files.txt").body, "listed");
  EXPECT_EQ(user.Get("/streamingassets/../server.sqlite").code, 404);
  EXPECT_EQ(user.Get("/streamingassets/%2e%2e/server.sqlite").code, 404);
}

// Three races over things that may happen once: buying one player, collecting one mail, and a
// claim that succeeds a single time.
TEST_F(WebServer, OfManyAtOnceExactlyOneSucceeds) {
  // Every new user has 200 gold, so each rival could pay the 150 and a refusal can't come from a
  // lack of money.
  constexpr int kRivals = 12, kPrice = 150;
  const WebClient seller = NewUser();
  const uint64_t player = PlayerOf(seller, 4);
  ASSERT_EQ(seller.Call(3, 1, {{"playerId", player}, {"price", kPrice}}).code, 0);
  std::vector<WebClient> buyers;
  for (int i = 0; i < kRivals; ++i) buyers.push_back(NewUser());
  EXPECT_EQ(Race(kRivals, [&](int i) { return buyers[i].Call(3, 2, {{"playerId", player}}); }), 1);

  // Mail 0 was there from the start; the sale added this one. Twelve threads of the same seller
  // then try to collect it, and his gold must be 200 + 150 = 350, where a second payment would
  // give 500.
  const uint64_t proceeds = seller.Profile().maillist().maillist(1).id();
  EXPECT_EQ(Race(kRivals, [&](int) { return seller.Call(1, 1, {{"id", proceeds}}); }), 1);
  EXPECT_EQ(seller.Profile().goldcoins(), 200 + kPrice);
  EXPECT_EQ(seller.Profile().userteaminfo().players_size(), 6);
  int gold = 0;
  for (const WebClient& buyer : buyers) gold += buyer.Profile().goldcoins();
  // Together the buyers hold 12 * 200 - 150 = 2250: one has paid, and those who lost the race have
  // lost no gold.
  EXPECT_EQ(gold, kRivals * 200 - kPrice);
  EXPECT_EQ(Race(kRivals, [&](int) { return seller.Call(4, 21, {{"steam", 0}}); }), 1);
}

TEST_F(WebServer, ASettlementPaysOnceAndClocksAreTheServers) {
  const WebClient user = NewUser();
  const int match = user.Call(0, 5, {{"matchType", 8}}).As<protobuf::VexaStatusCode>().statuscode();
  const Json won = {{"playerIds", Json::array()},
                    {"data",
                     {{"matchId", match},
                      {"mScore", 2},
                      {"oScore", 1},
                      {"allData", Json::object()},
                      {"myTeamData", Json::object()}}}};
  // The repeated settlement gets the same answer as the first, so a client that missed it can ask
  // again. The coins tell that it was paid once: 2000 - 200 + 400 = 2200, where paying twice would
  // leave 2600.
  EXPECT_EQ(user.Call(0, 0, won).body, user.Call(0, 0, won).body);
  EXPECT_EQ(user.Profile().silvercoins(), 2000 - 200 + 400);

  const Json training = {{"playerId", PlayerOf(user, 1)},
                         {"propId", user.Profile().itemlist().items(1).id()}};
  EXPECT_EQ(user.Call(6, 7, training).code, 0);
  // The wait is tried on both sides of its end: 749 seconds after the first training it is still
  // refused, and at 750 it is allowed.
  now += 749;
  EXPECT_EQ(user.Call(6, 7, training).code, 10030);
  now += 1;
  EXPECT_EQ(user.Call(6, 7, training).code, 0);

  // Nobody buys this player. Once an hour has passed on the server's clock and the user has logged
  // in, a mail holds the asking price all the same.
  user.Call(3, 1, {{"playerId", PlayerOf(user, 1)}, {"price", 60}});
  now += 3600;
  user.Call(4, 0, {{"account", user.account}, {"password", engine::Md5Hex("")}});
  EXPECT_EQ(user.Profile().maillist().maillist(1).attachment(0).amount(), 60);
}

TEST_F(WebServer, ARestartKeepsEverythingAndNoSecretIsStored) {
  WebClient user = NewUser();
  ASSERT_EQ(user.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  const std::string before = user.Profile().DebugString();
  // The server must have closed before the file is read: recent commits may until then be only in
  // the database's log, and a secret among them would go unseen.
  running.reset();
  const std::string file = engine::ReadFile(folder.Path() / "server.sqlite").value();
  // The session and a guest's account each let their holder in, and the MD5 is what a login sends
  // in place of the password, so none of them may be found as it is, any more than the password
  // itself.
  for (const std::string& secret :
       {user.session, user.account, std::string("open sesame"), engine::Md5Hex("open sesame")}) {
    EXPECT_FALSE(engine::Contains(file, secret)) << secret;
  }
  Restart();
  // The port is read again, as the new server may have another. The session is the old one, so
  // this also shows that sessions outlive a restart.
  user.port = running->WebPort();
  EXPECT_EQ(user.Profile().DebugString(), before);
}

// Sizes count decoded, against 1024 KB: 600 + 600 is too much and 600 + 400 fits. Replacing the
// first gives 620 + 400 = 1020, which fits only if the old 600 are given back. One KB more would
// still fit, so the last refusal is for the number of replays.
TEST_F(WebServer, WhatAUserKeepsIsBounded) {
  limits = {.replays_per_user = 2, .replay_megabytes_per_user = 1, .feedback_per_user = 2};
  Restart();
  const WebClient user = NewUser();
  const auto upload = [&](int match, size_t kilobytes) {
    const std::string data = engine::Base64Encode(std::string(kilobytes << 10, 'r'));
    return user.Call(0, 12, {{"matchId", match}, {"fileName", "replay"}, {"data", data}}).code;
  };
  std::vector<int> matches;
  for (int i = 0; i < 3; ++i) {
    matches.push_back(
        user.Call(0, 5, {{"matchType", 1}}).As<protobuf::VexaStatusCode>().statuscode());
  }
  EXPECT_EQ(upload(matches[0], 600), 0);
  EXPECT_EQ(upload(matches[1], 600), 10035);  // more than a megabyte in all
  EXPECT_EQ(upload(matches[1], 400), 0);
  EXPECT_EQ(upload(matches[0], 620), 0);    // in the place of the first
  EXPECT_EQ(upload(matches[2], 1), 10035);  // a third
  // What is kept is what the Base64 stood for.
  EXPECT_EQ(user.Call(0, 13, {{"matchId", matches[0]}}).As<protobuf::MatchReplay>().replaydata(),
            std::string(620 << 10, 'r'));
  // Text that is not Base64, a number, and good Base64 wrapped in an array: each must be refused
  // as a bad parameter.
  for (const Json& data : {Json("not Base64!"), Json(5), Json::array({"YQ=="})}) {
    EXPECT_EQ(
        user.Call(0, 12, {{"matchId", matches[0]}, {"fileName", "replay"}, {"data", data}}).code,
        10001)
        << data;
  }

  const Json note = {{"title", "hi"}, {"content", "nice game"}};
  EXPECT_EQ(user.Call(1, 5, note).code, 0);
  EXPECT_EQ(user.Call(1, 5, note).code, 0);
  EXPECT_EQ(user.Call(1, 5, note).code, 10035);
  // The bound is each user's own, so another one can still write.
  EXPECT_EQ(NewUser().Call(1, 5, note).code, 0);
}

TEST_F(WebServer, EachAddressMakesOnlySoManyGuestsAndAccountsAnHour) {
  limits.guests_per_address_per_hour = 3;
  limits.accounts_per_address_per_hour = 2;
  Restart();
  // The refusal's code, or 0 for a new guest.
  const auto new_guest = [&](const std::string& from) -> std::string {
    // The constructor makes the guest itself and throws when refused, so the object need not be
    // kept. Success gives an empty string, a refusal the exception's text with its code.
    try {
      WebClient(running->WebPort(), "", from);
      return "";
    } catch (const std::runtime_error& refusal) {
      return refusal.what();
    }
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(new_guest("127.0.0.3"), "");
  EXPECT_EQ(new_guest("127.0.0.3"), "refused with 10035");
  EXPECT_EQ(new_guest("127.0.0.4"), "");
  now += 3600;
  EXPECT_EQ(new_guest("127.0.0.3"), "");

  // Accounts are counted apart from guests, and a name already taken costs nothing.
  WebClient registrar(running->WebPort(), "", "127.0.0.5");
  // One user registers all the names and only the address changes, so what is counted must be the
  // address. The second "ada" is refused for its name and not counted: were it counted, "bob"
  // would be the third of two allowed. "cyd", refused at one address, is still free at the next.
  const auto new_account = [&](const std::string& name, const std::string& from) {
    registrar.from = from;
    return registrar.Call(4, 1, {{"account", name}, {"password", "secret"}}).code;
  };
  EXPECT_EQ(new_account("ada", "127.0.0.5"), 0);
  EXPECT_EQ(new_account("ada", "127.0.0.5"), 10098);
  EXPECT_EQ(new_account("bob", "127.0.0.5"), 0);
  EXPECT_EQ(new_account("cyd", "127.0.0.5"), 10035);
  EXPECT_EQ(new_account("cyd", "127.0.0.6"), 0);
  now += 3600;
  EXPECT_EQ(new_account("dan", "127.0.0.5"), 0);
}

// The waits in numbers: three failures bring 2 seconds. The fourth, made once those are over,
// brings 4, so a login is refused 3 seconds later and accepted at 4.
TEST_F(WebServer, FailedLoginsMakeTheNextOnesWaitLongerAndLonger) {
  limits = {.logins_before_delay = 3, .login_delay_seconds = 2, .longest_login_delay_seconds = 60};
  Restart();
  WebClient ada = NewUser(), eve = NewUser();
  ASSERT_EQ(ada.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  ASSERT_EQ(eve.Call(4, 1, {{"account", "eve"}, {"password", "apple"}}).code, 0);
  // Picks the client by account and leaves its `from` at the address last used, on which the
  // password changes further down depend.
  const auto log_in = [&](const char* account, const char* password, const std::string& from) {
    WebClient& client = std::string(account) == "ada" ? ada : eve;
    client.from = from;
    return client.Call(4, 0, {{"account", account}, {"password", engine::Md5Hex(password)}}).code;
  };
  const std::string guesser = "127.0.0.7", other = "127.0.0.8";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(log_in("ada", "guess", guesser), 10099);
  // Even the right password waits at the address that guessed, whatever the account.
  EXPECT_EQ(log_in("ada", "open sesame", guesser), 10030);
  EXPECT_EQ(log_in("eve", "apple", guesser), 10030);
  // Elsewhere nobody waits for the guesser's failures, not even at the account he guessed.
  EXPECT_EQ(log_in("ada", "open sesame", other), 0);
  EXPECT_EQ(log_in("eve", "apple", other), 0);
  now += 2;
  EXPECT_EQ(log_in("ada", "guess", guesser), 10099);  // the fourth, which doubles the wait
  now += 3;
  EXPECT_EQ(log_in("ada", "open sesame", guesser), 10030);
  now += 1;
  EXPECT_EQ(log_in("ada", "open sesame", guesser), 0);
  // Knowing one password does not forgive the address its guesses.
  EXPECT_EQ(log_in("eve", "apple", guesser), 10030);
  // The clock had not moved since ada's login succeeded, and the address was waiting again. 61
  // seconds is just past the longest wait the limits allow.
  now += 61;
  EXPECT_EQ(log_in("eve", "apple", guesser), 0);

  // Guessing the old password in a change of password waits the same way, and counts against
  // the address's logins too.
  eve.session = eve.Call(4, 13, {{"account", "eve"}, {"pwd", engine::Md5Hex("apple")}})
                    .As<protobuf::PlayerInfoProtoc>()
                    .uuid();
  const auto change = [&](const char* old_password) {
    return eve.Call(4, 22, {{"oldPass", old_password}, {"newPass", "pear"}}).code;
  };
  // Eve still calls from the guesser's address, where she last logged in. Three wrong old
  // passwords make even the right one wait, and a login from there as well; after 2 seconds the
  // change goes through.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(change("guess"), 10099);
  EXPECT_EQ(change("apple"), 10030);
  EXPECT_EQ(log_in("eve", "apple", guesser), 10030);
  now += 2;
  EXPECT_EQ(change("apple"), 0);
  EXPECT_EQ(log_in("eve", "pear", other), 0);
}

// Each user exchanges gold for silver one call at a time, and one thread kills the server in the
// midst of it. A new process on the same folder then shows what was kept.
TEST_F(WebServer, KilledUnderLoadItLosesNothingAcknowledgedAndHalvesNothing) {
  constexpr int kUsers = 6, kCallsBeforeKill = 120;
  running.reset();
  ServerProcess doomed(folder.Path());
  std::vector<WebClient> users;
  for (int i = 0; i < kUsers; ++i) users.emplace_back(doomed.port);
  std::array<int, kUsers> acknowledged{};
  std::atomic<int> total = 0;
  // Each thread writes only its own count. The loop ends when a call is no longer answered with 0,
  // which the kill brings about; the 200 gold each user has would cover even all 120 calls. As the
  // total is atomic, exactly one thread sees it reach 120 and kills.
  Race(kUsers, [&](int i) {
    while (users[i].Call(2, 2, {{"num", 1}}).code == 0) {
      ++acknowledged[i];
      if (++total == kCallsBeforeKill) doomed.End(SIGKILL);
    }
    return WebClient::Answer();
  });

  ServerProcess revived(folder.Path());
  for (int i = 0; i < kUsers; ++i) {
    const auto profile = WebClient(revived.port, users[i].account).Profile();
    const int exchanged = 200 - profile.goldcoins();
    // One more than acknowledged is allowed: the call was committed and its answer lost with the
    // server. Two cannot be, as each user has one call under way, and a negative difference would
    // be an acknowledged exchange lost.
    EXPECT_THAT(exchanged - acknowledged[i], testing::AnyOf(0, 1));
    // Gold and silver must have moved together: after 20 exchanges, 180 gold and 2200 silver.
    EXPECT_EQ(profile.silvercoins(), 2000 + 10 * exchanged);
  }
  EXPECT_EQ(revived.End(SIGTERM), 0);
}

// A thread of a test that throws fails the test, where it would end the test program.
TEST(TestThreads, WhatTheyThrowFailsTheTestOnceForEachThingThrown) {
  // The macro wants exactly one failure, raised on this thread. The odd numbers 1, 3, 5 and 7
  // throw, and `crowd` reports them together when it is destroyed at the end of the block.
  EXPECT_NONFATAL_FAILURE(
      {
        TestThreads crowd;
        for (int i = 0; i < 8; ++i) {
          crowd.Start([i] {
            if (i % 2) throw std::runtime_error("no answer from 127.0.0.30");
          });
        }
      },
      "4 of 8 threads threw: no answer from 127.0.0.30");
  TestThreads quiet;
  int done = 0;
  quiet.Start([&] { ++done; });
  quiet.Join();
  EXPECT_EQ(done, 1);
}

// A test program that dies leaves no server behind to hold its output open. The program here is
// a copy of this one, which starts a server, tells its port and number, and crashes.
TEST(ServerProcess, EndsWithTheTestProgramThatCrashes) {
  TempFolder folder;
  int told[2];
  ASSERT_EQ(pipe(told), 0);
  const pid_t crashing = fork();
  if (crashing == 0) {
    close(told[0]);
    const ServerProcess server(folder.Path());
    // Linux lists a thread's child processes here. After the fork this process has a single
    // thread, whose number is the process's own, and the server is its first child.
    std::ifstream children(fmt::format("/proc/self/task/{}/children", getpid()));
    pid_t id = 0;
    children >> id;
    const std::string line = fmt::format("{} {}\n", server.port, id);
    // Leaves without running the exit handlers copied from the parent's test program.
    if (write(told[1], line.data(), line.size()) < 0) _exit(1);
    // No destructor runs, so the ServerProcess above can't be what ends the server.
    std::abort();
  }
  ASSERT_GT(crashing, 0);
  // While the parent held this end open, a child that died before writing would leave the read
  // below waiting for good.
  close(told[1]);
  char line[64] = {};
  // One byte is left unread, so the zeroed buffer stays terminated for sscanf.
  const ssize_t read_bytes = read(told[0], line, sizeof line - 1);
  close(told[0]);
  int status = 0;
  waitpid(crashing, &status, 0);
  int port = 0;
  pid_t id = 0;
  ASSERT_GT(read_bytes, 0);
  ASSERT_EQ(std::sscanf(line, "%d %d", &port, &id), 2);
  EXPECT_TRUE(WIFSIGNALED(status));

  httplib::Client probe("127.0.0.1", port);
  probe.set_connection_timeout(1);
  bool is_gone = false;
  // Up to a hundred tries with 100 ms between them, some ten seconds. Any HTTP answer, even an
  // error, means the server still lives.
  for (int i = 0; i < 100 && !is_gone; ++i) {
    is_gone = !probe.Get("/");
    if (!is_gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(is_gone);
  // Only if it still answers: once it has ended, its number could belong to another process.
  if (!is_gone) kill(id, SIGKILL);
}

TEST_F(WebServer, OverTlsItAnswersAndAStalledHandshakeHoldsAWorkerOnlyBriefly) {
  const std::filesystem::path key = folder.Path() / "key.pem";
  const std::filesystem::path certificate = folder.Path() / "certificate.pem";
  WriteSelfSigned(key, certificate);
  running.reset();
  // Two workers, so that two stalled connections are enough to occupy both, and one second for a
  // head, which is what frees them again.
  running.emplace(server::Server::Options{.data_folder = folder.Path(),
                                          .tls_certificate = certificate,
                                          .tls_key = key,
                                          .limits = {.web_threads = 2, .web_head_seconds = 1},
                                          .seed = 1});
  ASSERT_THAT(running->WebPrefix(), testing::StartsWith("https://"));
  // A refusal may also come with status 200, so the body is searched for the error's name.
  // Verification is off because the certificate is self-signed.
  const auto new_guest = [&] {
    httplib::SSLClient client("127.0.0.1", running->WebPort());
    client.enable_server_certificate_verification(false);
    const auto answer = client.Post("/api?c=4&f=2", "{}", "application/json");
    return answer && answer->status == 200 && !answer->body.empty() &&
           !engine::Contains(answer->body, "vexaErrMsg");
  };
  EXPECT_TRUE(new_guest());
  // Two connections that start a handshake and stop, one for each worker.
  std::vector<RawConnection> stalled;
  for (int i = 0; i < 2; ++i) {
    stalled.emplace_back(running->WebPort(), "127.0.0.2");
    // Three bytes are fewer than the header of a TLS record, so the server can only wait for more.
    stalled.back().Send("\x16\x03\x01");
  }
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_TRUE(new_guest());
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(3));
}

TEST_F(WebServer, HostileClientsNeitherHoldNorSwellTheWebServer) {
  running.reset();
  std::filesystem::create_directories(folder.Path() / "downloads");
  std::ofstream(folder.Path() / "downloads" / "big.bin") << std::string(1 << 20, 'b');
  std::ofstream(folder.Path() / "downloads" / "huge.bin") << std::string(16 << 20, 'h');
  ServerProcess server(folder.Path());
  const WebClient user(server.port);
  ASSERT_TRUE(AnsweredSoon(user));
  // Measured after a first answer, so that what the server takes to get going is not counted as
  // swelling.
  const double before = server.ResidentMegabytes();

  {
    SCOPED_TRACE("heads sent a byte at a time");
    // Declared inside the block, as in those below, so that its connections close before the next
    // kind of client begins.
    std::vector<RawConnection> slow;
    for (int i = 0; i < 64; ++i) slow.emplace_back(server.port, "127.0.0.2");
    for (int byte = 0; byte < 8; ++byte) {
      for (const RawConnection& connection : slow)
        connection.Send(std::string(1, "GET /api"[byte]));
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // Asked after the fourth and the eighth byte, so about two and four seconds in, with all 64
      // heads unfinished when first asked.
      if (byte % 4 == 3) EXPECT_TRUE(AnsweredSoon(user));
    }
  }
  {
    SCOPED_TRACE("bodies sent a byte at a time, more of them than there are workers");
    std::vector<RawConnection> slow;
    for (int i = 0; i < 80; ++i) {
      slow.emplace_back(server.port, "127.0.0.6");
      slow.back().Send(i < 8 ? "POST /api?c=0&f=12 HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n{"
                             : "POST /api?c=4&f=20 HTTP/1.1\r\nContent-Length: 1000\r\n\r\n{");
    }
    for (int byte = 0; byte < 4; ++byte) {
      // A space is allowed after the opening brace, so the bodies remain plausible and merely
      // slow.
      for (const RawConnection& connection : slow) connection.Send(" ");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(AnsweredSoon(user));
  }
  {
    SCOPED_TRACE("connections that say nothing");
    std::vector<RawConnection> idle;
    for (int i = 0; i < 300; ++i) idle.emplace_back(server.port, "127.0.0.3");
    EXPECT_TRUE(AnsweredSoon(user));
  }
  {
    SCOPED_TRACE("a million headers");
    const RawConnection flood(server.port, "127.0.0.4");
    flood.Send("GET /api?c=4&f=20 HTTP/1.1\r\n");
    std::string lines;
    // Sent in blocks of 4096 lines, 244 at most, close to a million headers. A send must fail
    // before the last block, which shows that the server hung up rather than read on.
    for (int i = 0; i < 4096; ++i) lines += "X-Header-Name: value\r\n";
    int sent = 0;
    while (sent < 1'000'000 / 4096 && flood.Send(lines)) ++sent;
    EXPECT_LT(sent, 1'000'000 / 4096);
    EXPECT_TRUE(AnsweredSoon(user));
  }
  {
    SCOPED_TRACE("the same bytes asked for again and again");
    std::string ranges = "bytes=0-";
    // 300 times the whole of a 1 MB file: answered as asked, each of the four requests would cost
    // 300 MB. A single range must still work, since resumed downloads need it.
    for (int i = 1; i < 300; ++i) ranges += ",0-";
    std::vector<RawConnection> askers;
    for (int i = 0; i < 4; ++i) {
      askers.emplace_back(server.port, "127.0.0.5");
      askers.back().Send("GET /streamingassets/big.bin HTTP/1.1\r\nRange: " + ranges + "\r\n\r\n");
    }
    for (const RawConnection& asker : askers) EXPECT_EQ(asker.Receive(12), "HTTP/1.1 416");
    const RawConnection resuming(server.port, "127.0.0.5");
    resuming.Send("GET /streamingassets/big.bin HTTP/1.1\r\nRange: bytes=1000-\r\n\r\n");
    EXPECT_EQ(resuming.Receive(12), "HTTP/1.1 206");
  }
  {
    SCOPED_TRACE("a large file asked for on more connections than there are workers, read slowly");
    std::vector<RawConnection> readers;
    for (int i = 0; i < 80; ++i) {
      readers.emplace_back(server.port, "127.0.0.7", 1024);
      readers.back().Send("GET /streamingassets/huge.bin HTTP/1.1\r\n\r\n");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(AnsweredSoon(user));
    // Twelve characters reach just to the end of the status code. 4 and 76 make up all 80, so
    // every connection got one of the two answers and none was left hanging.
    int sent = 0, refused = 0;
    for (const RawConnection& reader : readers) {
      const std::string status = reader.Receive(12);
      sent += status == "HTTP/1.1 200";
      refused += status == "HTTP/1.1 503";
    }
    EXPECT_EQ(sent, 4);
    EXPECT_EQ(refused, 76);
    EXPECT_TRUE(AnsweredSoon(user));
  }
  EXPECT_TRUE(AnsweredSoon(user));
  // Holding the 16 MB file whole for just the four readers served would take 64 MB and already
  // break this bound.
  EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(WebServer, GuessingPasswordsSoonWaitsAndSlowsNoOneElse) {
  running.reset();
  ServerProcess server(folder.Path());
  const WebClient ada(server.port), user(server.port);
  ASSERT_EQ(ada.Call(4, 1, {{"account", "ada"}, {"password", "open sesame"}}).code, 0);
  const double before = server.ResidentMegabytes();
  std::atomic<int> wrong = 0, waiting = 0;
  // This server is a process with its own clock, which the fixture's `now` does not move, so the
  // waiting here is real time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  TestThreads guessers;
  for (int i = 0; i < 8; ++i) {
    guessers.Start([&, i] {
      // Every thread works on its own copy, all from one address, so they share that address's
      // failures while `user` calls from elsewhere.
      WebClient guesser = ada;
      guesser.from = "127.0.0.9";
      for (int guess = 0; std::chrono::steady_clock::now() < until; ++guess) {
        const int code = guesser
                             .Call(4, 0,
                                   {{"account", "ada"},
                                    {"password", engine::Md5Hex(fmt::format("{}{}", i, guess))}})
                             .code;
        wrong += code == 10099;
        waiting += code == 10030;
      }
    });
  }
  EXPECT_TRUE(AnsweredSoon(user));
  // All guessers have ended before the counts are judged. With the wait doubling after the sixth
  // failure to two seconds, a seventh guess would come due only after the two seconds of guessing
  // are over.
  guessers.Join();
  // Five free guesses, then one after a second's wait: the rest were refused before hashing.
  EXPECT_LE(wrong, 6);
  EXPECT_GT(waiting, 0);
  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST_F(WebServer, NewcomersAreStillNamedAndAnsweredOnceEveryShortNameIsTaken) {
  // The short names are a club's word and a number from 10000 to 99999.
  running->State().Transact([](World& world) {
    // 90,000 numbers with six words each make 540,000 users. The ids are negative and distinct:
    // `i` stays below 10, so 10000 gives -100001 to -100006 and 10001 begins at -100011.
    world.database.Run(
        "WITH RECURSIVE number (n) AS (SELECT 10000 UNION ALL SELECT n + 1 FROM number "
        "WHERE n < 99999), word (i, w) AS (VALUES (1, 'Rovers'), (2, 'United'), (3, 'Athletic'), "
        "(4, 'Strikers'), (5, 'Rangers'), (6, 'Dynamo')) "
        "INSERT INTO users (id, is_bot, nickname) SELECT -(n * 10 + i), 0, w || ' ' || n "
        "FROM number, word");
  });
  running.reset();
  ServerProcess server(folder.Path());

  const auto start = std::chrono::steady_clock::now();
  const WebClient newcomer(server.port);
  const std::string name = newcomer.Profile().nickname();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_THAT(name, testing::MatchesRegex("[A-Za-z]+ [0-9]+"));
  // The longest name inserted, such as "Athletic 99999", has 14 characters. A newcomer's must have
  // at least 16, and the next newcomer's must differ from it.
  EXPECT_GT(name.size(), 15u) << "a rename could take " << name;
  EXPECT_NE(WebClient(server.port).Profile().nickname(), name);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

}  // namespace
}  // namespace soccer::test
