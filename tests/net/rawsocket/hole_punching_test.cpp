/*
 * Runs the peer-to-peer transports over real loopback sockets, first alone and then inside two
 * games, ann and bob, with ann hosting the server that introduces them. A back end logs in at that
 * server under its player's name, a call by name makes both sides look for a direct path, and
 * messages then travel along it. Transport threads do the socket work, but handlers run when Pump
 * is called or a frame is run, so each wait has to keep pumping. Singletons belong to the current
 * game, hence MakeCurrent before acting for either player.
 */
#include "net/rawsocket/hole_punching.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gamedata/user_global_info.h"
#include "net/servercalls/game_url.h"
#include "support/game.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The transports have threads, so these tests wait by the wall clock.
void Await(const std::function<bool()>& step) {
  // The step does work as well as testing for the end, and runs at least once. A condition that
  // stays false ends in an exception after 20 seconds instead of a hanging test.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!step()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("it never came");
    std::this_thread::sleep_for(1ms);
  }
}

std::string FrameOf(const char* command) {
  return engine::Framed(NetObject{{"cmd", command}}.ToBinary());
}

TEST(RawTcp, FramesAreCutFromTheStreamUntilALengthIsAbsurd) {
  TestRuntime runtime;
  runtime->Diagnosis().log_enabled = false;
  P2PTcpServer server(0, EndPoint::kLoopback);
  std::vector<std::string> heard;
  server.onTcpData = [&](const NetObject& obj) { heard.push_back(obj.Get<std::string>("cmd")); };
  const int raw = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in where{AF_INET, htons(server.Port()), {htonl(INADDR_LOOPBACK)}};
  ASSERT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
  const auto write = [&](const std::string& bytes) { send(raw, bytes.data(), bytes.size(), 0); };

  const std::string split = FrameOf("three");
  // Frames whose content is rubbish or empty must be skipped without losing the place in the
  // stream, since "two" follows them. The third frame is cut after 6 bytes, so the rest has to be
  // joined to it from a later read.
  write(FrameOf("one") + engine::Framed("rubbish") + engine::Framed("") + FrameOf("two") +
        split.substr(0, 6));
  // The comma runs Pump first and then yields the comparison; without Pump the handler would not
  // be called.
  Await([&] { return server.Pump(), heard.size() == 2; });
  // After the rest of "three", 80 00 00 00 stands where the next length belongs. There is no way
  // to find the following frame from there, so the connection is closed and "never" goes unheard.
  write(split.substr(6) + "\x80" + std::string(3, 0) + FrameOf("never"));
  char byte = 0;
  // With MSG_DONTWAIT, recv gives -1 while nothing has come and 0 once the server has closed its
  // end.
  Await([&] { return recv(raw, &byte, 1, MSG_DONTWAIT) == 0; });
  // "three" arrived before the close and still waits in the server, so one more Pump has to
  // deliver it.
  server.Pump();
  EXPECT_THAT(heard, ElementsAre("one", "two", "three"));
  close(raw);

  server.Release();
  EXPECT_THROW(P2PTcpClient("127.0.0.1", server.Port(), 0, EndPoint::kLoopback), SocketError);
}

TEST(RawUdp, BadDatagramsAreDroppedAndTheQueueAndHeartbeatKeepTheirOrder) {
  TestRuntime runtime;
  runtime->Diagnosis().log_enabled = false;
  engine::EventLoop loop;
  std::vector<std::string> sent, heard;
  engine::DatagramSocket host(loop, {EndPoint::kLoopback},
                              [&](std::string_view bytes, EndPoint) { sent.emplace_back(bytes); });
  P2PUdpClientServer transport("127.0.0.1", host.Port(), EndPoint::kLoopback);
  transport.onUdpData = [&](const NetObject& obj, EndPoint) {
    heard.push_back(obj.Get<std::string>("cmd"));
  };
  transport.pingPongInterval = 10ms;
  // Queued before the thread and the heartbeat start, so both must leave ahead of the first "pp".
  transport.SendEnQueue({{"cmd", "one"}});
  transport.SendEnQueue({{"cmd", "two"}});
  transport.startThread();
  transport.StartPingPongTimer();
  // The first datagram is too short for a frame and the second has a byte left over behind one. A
  // datagram must hold exactly one frame, so "sound" alone is heard.
  for (const std::string& bytes : {std::string("abc"), FrameOf("long") + "x", FrameOf("sound")}) {
    host.Send(bytes, *EndPoint::Parse("127.0.0.1", transport.LocalPort()));
  }
  Await([&] { return transport.Pump(), loop.Poll(), sent.size() >= 4 && !heard.empty(); });
  // More heartbeats may have come by now, depending on timing; the first four show the order.
  sent.resize(4);
  EXPECT_THAT(sent, ElementsAre(FrameOf("one"), FrameOf("two"), FrameOf("pp"), FrameOf("pp")));
  EXPECT_THAT(heard, ElementsAre("sound"));
}

// Two games with one server between them, and the steps the tests share: Create makes a back end
// for a player, CallAndTalk connects two and sends a message each way, RunUntil keeps things
// moving. Running ann's frames moves bob on as well, which is why the tests can wait for his state
// through her.
class HolePunching : public testing::Test {
 protected:
  template <class BackEnd>
  BackEnd& Create(Game& game, const char* name, std::vector<std::string>& heard) {
    // Must come before the Instance calls, which would otherwise answer with the other player's
    // objects. The nickname is set ahead of the back end, so that it is there when the back end
    // starts.
    game.MakeCurrent();
    UserGlobalInfo::Instance().str_myNick = name;
    BackEnd& back_end = BackEnd::Instance();
    back_end.SetOnEventReceiveDada(back_end, [&heard](const NetMessage& message) {
      if (!message.command.empty()) heard.push_back(message.command);
    });
    return back_end;
  }

  void RunUntil(const std::function<bool()>& condition) {
    Await([&] { return ann.RunFrames(1), condition(); });
  }

  void CallAndTalk(NetWorkBase& caller, NetWorkBase& callee) {
    ann.MakeCurrent();
    caller.Login("bob", "", "", {});
    // Both sides have to report success before anyone talks, as one may have the path before the
    // other.
    RunUntil([&] { return caller.isNatPounchSuccess && callee.isNatPounchSuccess; });
    caller.SendNormalMessage("game", "hello");
    bob.MakeCurrent();
    callee.SendNormalMessage("game", "hello yourself");
    RunUntil([&] { return !ann_heard.empty() && !bob_heard.empty(); });
    // The exchange empties each list while checking it, so whatever follows the talk starts with
    // nothing heard.
    EXPECT_THAT(std::exchange(bob_heard, {}), ElementsAre("hello"));
    EXPECT_THAT(std::exchange(ann_heard, {}), ElementsAre("hello yourself"));
  }

  // Declared before the games, so the lists are destroyed after them; the handlers hold references
  // to these. bob in turn comes after ann, whose server he uses, and goes before her.
  std::vector<std::string> ann_heard, bob_heard;
  Game ann{{.start = Start::kEmpty, .server = true, .edition = "developer"}};
  Game bob{{.start = Start::kEmpty, .server_of = &ann, .edition = "developer"}};
};

TEST_F(HolePunching, TcpConnectsDirectlyBehindOneRouterAndPunchesOtherwise) {
  for (const bool same_router : {true, false}) {
    auto& caller = Create<NetWorkP2PTCP>(ann, "ann", ann_heard);
    auto& callee = Create<NetWorkP2PTCP>(bob, "bob", bob_heard);
    RunUntil([&] {
      return !caller.clientToMainServer->myName.empty() &&
             !callee.clientToMainServer->myName.empty();
    });
    // Loopback translates no ports, so the port the server sees is the one the socket is bound to.
    EXPECT_EQ(callee.clientToMainServer->myNatPort, callee.clientToMainServer->myLocalPort);
    // Gives the callee a public address unlike the caller's, so the two seem to be behind
    // different routers and have to punch.
    if (!same_router) callee.clientToMainServer->myNatIp = "192.0.2.1";
    CallAndTalk(caller, callee);
    // The log line says that the direct connection within the local network succeeded. It is
    // expected once in both rounds because the count runs on: the first round adds it and the
    // second must not.
    EXPECT_EQ(bob.CountInLog("局域网内直连成功"), 1);
    bob.MakeCurrent();
    // Both back ends go before the next round, each while its own game is current, so that Create
    // starts afresh.
    DestroyNow(callee.GetObject());
    ann.MakeCurrent();
    DestroyNow(caller.GetObject());
  }
}

TEST_F(HolePunching, UdpOpensAPathThatAStrangerCanNeitherTakeNorClose) {
  auto& caller = Create<NetWorkP2PUDP>(ann, "ann", ann_heard);
  auto& callee = Create<NetWorkP2PUDP>(bob, "bob", bob_heard);
  RunUntil([&] { return caller.isLogin && callee.isLogin; });
  CallAndTalk(caller, callee);

  engine::EventLoop loop;
  // Bound to the next loopback address, so its frames differ from the peer's by address as well as
  // by port.
  engine::DatagramSocket stranger(loop, {EndPoint::kLoopback + 1}, {});
  const EndPoint peer = *callee.currRemotePoint;
  for (const char* command : {"a_t_b", "b_t_a", "spm", "logout"}) {
    stranger.Send(engine::Framed(NetObject{{"cmd", command}, {"hd2", "forged"}}.ToBinary()),
                  *caller.currRemotePoint);
  }
  // Sent after the forgeries, so that once it is heard there has been time for them to do harm: no
  // "forged" command, no moved path, no lost login.
  caller.SendNormalMessage("game", "genuine");
  RunUntil([&] { return !bob_heard.empty(); });
  EXPECT_THAT(bob_heard, ElementsAre("genuine"));
  EXPECT_EQ(callee.currRemotePoint, peer);
  EXPECT_TRUE(callee.isLogin);

  // The same command does end the login when the callee's own transport sends it to the server,
  // which shows that the stranger's was refused for its origin and not ignored as a command.
  callee.netWorkBase->SendEnQueue({{"cmd", "logout"}});
  RunUntil([&] { return !callee.isLogin; });
  EXPECT_THAT(ann_heard, IsEmpty());
}

// A copier on the way between the two, who sends again what he saw, from where it came and from
// elsewhere, and who forges the frames that move a path, from the peer's own address.
TEST_F(HolePunching, UdpTakesEachFrameOnceAndMovesNoPathForAForgery) {
  auto& caller = Create<NetWorkP2PUDP>(ann, "ann", ann_heard);
  auto& callee = Create<NetWorkP2PUDP>(bob, "bob", bob_heard);
  RunUntil([&] { return caller.isLogin && callee.isLogin; });
  int finishes = 0;
  // Set before the call so that the true finish is counted; the total must still be 1 after the
  // forged frames.
  caller.SetOnEventNatPounchFinish(caller, [&] { ++finishes; });
  CallAndTalk(caller, callee);

  engine::EventLoop loop;
  std::vector<std::string> seen;
  // Taken before the caller is pointed at the copier below, as these are the two true ends of the
  // path.
  const EndPoint callee_point = *caller.currRemotePoint, caller_point = *callee.currRemotePoint;
  engine::DatagramSocket relay(loop, {EndPoint::kLoopback}, [](std::string_view, EndPoint) {});
  engine::DatagramSocket copier(loop, {EndPoint::kLoopback}, [&](std::string_view bytes, EndPoint) {
    seen.emplace_back(bytes);
    relay.Send(bytes, callee_point);
  });
  engine::DatagramSocket stranger(loop, *EndPoint::Parse(LoopbackAddress(9), 0), {});
  const EndPoint by_the_copier{EndPoint::kLoopback, static_cast<uint16_t>(copier.Port())};
  // From here the caller's messages go to the copier, which notes them and passes them on from the
  // relay's port. The callee therefore gets genuine frames from an unfamiliar port and must take
  // them without moving its own path.
  caller.currRemotePoint = by_the_copier;
  const auto run_until = [&](const std::function<bool()>& condition) {
    RunUntil([&] { return loop.Poll(), condition(); });
  };
  ann.MakeCurrent();
  caller.SendNormalMessage("game", "once");
  run_until([&] { return !bob_heard.empty(); });
  // One message has to be one datagram, or seen[0] below would not be the whole of it.
  ASSERT_EQ(seen.size(), 1u);

  // A hundred copies in all, half from the peer's address with another port and half from another
  // address. Their number was used up by the first arrival, so "once" must be heard a single time.
  for (int copy = 0; copy < 50; ++copy) {
    relay.Send(seen[0], callee_point);
    stranger.Send(seen[0], callee_point);
  }
  for (const char* command : {"a_t_b", "b_t_a"}) {
    const std::string forged = engine::Framed(NetObject{{"cmd", command}}.ToBinary());
    relay.Send(forged, callee_point);
    // Sent both ways, as either end could be talked into moving its path or finishing the punch a
    // second time.
    relay.Send(forged, caller_point);
  }
  caller.SendNormalMessage("game", "after");
  run_until([&] { return bob_heard.size() >= 2; });
  EXPECT_THAT(bob_heard, ElementsAre("once", "after"));
  EXPECT_EQ(callee.currRemotePoint, caller_point);
  EXPECT_EQ(caller.currRemotePoint, by_the_copier);
  EXPECT_EQ(finishes, 1);
  bob.MakeCurrent();
  // Goes straight to the caller's true end point, so its arrival shows that the way back still
  // stands.
  callee.SendNormalMessage("game", "still here");
  run_until([&] { return !ann_heard.empty(); });
  EXPECT_THAT(ann_heard, ElementsAre("still here"));
}

TEST_F(HolePunching, UdpGivesUpAfterThreeRetries) {
  auto& caller = Create<NetWorkP2PUDP>(ann, "ann", ann_heard);
  caller.netWorkBase->connectTimeout = 10ms;
  // Becomes empty when the back end is destroyed, which Disconnect brings about, so the wait below
  // ends without touching a dead object.
  const Ref<NetWorkBase> alive = &caller;
  caller.SetOnConnectTimeout(caller, [&] { caller.Disconnect(); });
  caller.Login("nobody", "", "", {});
  RunUntil([&] { return !alive; });
  // The log line announces a call to "nobody": one first try and three retries make 4.
  EXPECT_EQ(ann.CountInLog("准备呼叫:nobody"), 4);
}

// The caller's own side of the call is played by hand here, from a port where nothing listens, so
// that the callee's tries fail until the caller comes through to its listener.
TEST_F(HolePunching, TcpStopsPunchingOnceThePathStandsThroughTheListener) {
  auto& callee = Create<NetWorkP2PTCP>(bob, "bob", bob_heard);
  RunUntil([&] { return !callee.clientToMainServer->myName.empty(); });
  // Looks like another router to the server, so the callee starts punching instead of connecting
  // directly.
  callee.clientToMainServer->myNatIp = "192.0.2.1";
  P2PTcpClient caller("127.0.0.1", GameURL::Instance().masterServerPort, 0, EndPoint::kLoopback);
  caller.Send({{"cmd", "login"}, {"username", "ann"}});
  caller.Send({{"cmd", "call"}, {"aname", "ann"}, {"bname", "bob"}});
  // The callee now does two things at once: it listens on its local port and its thread keeps
  // trying to reach the caller.
  RunUntil([&] { return callee.server && callee.pounchThread; });

  P2PTcpClient through("127.0.0.1", callee.clientToMainServer->myLocalPort, 0, EndPoint::kLoopback);
  std::vector<std::string> answers;
  through.onTcpData = [&](const NetObject& obj) { answers.push_back(obj.Get<std::string>("cmd")); };
  // Takes the caller's part in the greeting; the callee answers b_t_a on the same connection, and
  // that must settle the path and end the thread.
  through.Send({{"cmd", "a_t_b"}});
  RunUntil([&] { return through.Pump(), !answers.empty(); });
  EXPECT_THAT(answers, ElementsAre("b_t_a"));
  EXPECT_TRUE(callee.isNatPounchSuccess);
  EXPECT_FALSE(callee.pounchThread) << "it goes on trying";
  through.Send(NetObject{{"cmd", "spm"}, {"hd2", "hello"}, {"sd", NetObject()}});
  RunUntil([&] { return !bob_heard.empty(); });
  EXPECT_THAT(bob_heard, ElementsAre("hello"));
}

// Its socket cannot be made at an address that is not this machine's.
TEST_F(HolePunching, UdpWithoutASocketStillTimesOut) {
  ann.MakeCurrent();
  // Has to be set before Create, because the socket is made while the back end is being created.
  GameURL::Instance().localAddress = "192.0.2.1";
  auto& caller = Create<NetWorkP2PUDP>(ann, "ann", ann_heard);
  EXPECT_THAT(ann.TakeFaults(), ElementsAre(testing::HasSubstr("OnCreate")));
  ASSERT_EQ(caller.netWorkBase, nullptr);
  int time_outs = 0;
  caller.SetOnConnectTimeout(caller, [&] { ++time_outs; });
  // With no transport there is nothing to retry on, yet the call must still report its time-out,
  // and just once, or whoever waits for the outcome would be left waiting.
  caller.Login("bob", "", "", {});
  ann.RunFrames(10);
  EXPECT_EQ(time_outs, 1);
}

TEST_F(HolePunching, ThePunchPortRenewsTheEndPointThatACalleeIsTold) {
  const GameURL& table = GameURL::Instance();
  const auto dial = [](int port) {
    return std::make_unique<P2PTcpClient>("127.0.0.1", port, 0, EndPoint::kLoopback);
  };
  const auto a = dial(table.masterServerPort), b = dial(table.masterServerPort);
  const auto punch = dial(table.pounchServerPort);
  // Sender and receiver are separate because a call sent by one client is answered at the other.
  // The handler is set before sending, so a quick reply is not missed.
  const auto exchange = [&](P2PTcpClient& from, const NetObject& request, P2PTcpClient& to) {
    std::optional<NetObject> reply;
    to.onTcpData = [&](const NetObject& obj) { reply = obj; };
    from.Send(request);
    RunUntil([&] { return to.Pump(), reply.has_value(); });
    return *reply;
  };
  exchange(*a, {{"cmd", "login"}, {"username", "a"}}, *a);
  exchange(*b, {{"cmd", "login"}, {"username", "b"}}, *b);
  EXPECT_EQ(exchange(*a, {{"cmd", "getau"}}, *a).Get<NetArray>("arr").size(), 2u);
  // The server answers with the port it saw this connection come from, and records it as a's end
  // point although a logged in over another connection.
  EXPECT_EQ(exchange(*punch, {{"cmd", "rme"}, {"name", "a"}}, *punch).Get<int>("natport"),
            punch->myLocalPort);
  // The server names the caller by the login of the connection, so b hears "a" and not the name
  // claimed in the request. The port b gets is the one renewed through the punch port, not that of
  // a's login connection.
  const NetObject call =
      exchange(*a, {{"cmd", "call"}, {"aname", "someone else"}, {"bname", "b"}}, *b);
  EXPECT_EQ(call.Get<std::string>("aname"), "a");
  EXPECT_EQ(call.Get<int>("remoteport"), punch->myLocalPort);
}

}  // namespace
}  // namespace soccer::test
