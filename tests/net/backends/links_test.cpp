/*
 * Runs the network back ends against each other over loopback sockets and simulated radios: the
 * realtime client with a server, the peer link through its master, the local wireless link and
 * Bluetooth. Side ties a back end to its game and writes its events in a diary, which the tests
 * empty after each step to compare it with what should have happened. Where the wire itself
 * matters, UdpWire stands between the two ends, copies the datagrams and can send them again.
 * Sockets and games move when they are run or polled, so the tests alternate the two. Some waits
 * count game time and others the wall clock.
 */
#include <enet/enet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/server_link.h"
#include "engine/platform/codecs.h"
#include "engine/scene/scene.h"
#include "engine/transport/sockets.h"
#include "foundation/localization.h"
#include "gamedata/user_global_info.h"
#include "net/backends/net_work_bluetooth.h"
#include "net/backends/net_work_local_wireless.h"
#include "net/backends/net_work_peer_link.h"
#include "net/backends/net_work_realtime.h"
#include "net/servercalls/game_url.h"
#include "net/servercalls/http_request_base.h"
#include "server/server.h"
#include "support/account.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using engine::EndPoint;
using engine::UdpPeer;
using testing::ElementsAre;
using testing::IsEmpty;

// A game, one of its back ends, and a diary of that one's events.
template <class BackEnd>
struct Side {
  // The game is made current while its own member is set, which comes before link in the
  // declaration, so Instance() gives that game's back end. The handlers capture this, so a Side
  // must stay where it was built.
  explicit Side(Game& its_game) : game(its_game.MakeCurrent()), link(&BackEnd::Instance()) {
    const Owner owner = link;
    const auto note = [this](std::string line) {
      // Accepts whatever arguments the event carries and writes a fixed line for it.
      return [=, this](auto...) { diary.push_back(line); };
    };
    link->SetOnEventMatchStarted(owner, note("started"));
    link->SetOnConnectFail(owner, note("failed"));
    link->SetOnConnectTimeout(owner, note("timed out"));
    link->SetOnConnectLost(owner, note("connection lost"));
    link->SetOnEventLoginFail(owner, note("login refused"));
    link->SetOnPingpongTimeout(owner, note("no heartbeat"));
    link->SetOnError(owner, [this](const std::string& error) { diary.push_back(error); });
    link->SetOnEventLostPlayer(owner,
                               [this](const std::string& who) { diary.push_back("lost " + who); });
    Listen();
  }
  ~Side() {
    game.MakeCurrent();
    // A back end may have destroyed its own object on disconnecting, in which case the reference
    // is already empty.
    if (link) DestroyNow(link->GetObject());
  }

  // Kept apart from the constructor so that a test can clear the handlers and listen again later.
  void Listen() {
    link->SetOnEventReceiveDada(link, [this](const NetMessage& message) {
      diary.push_back(message.command);
      last = message;
    });
  }
  // Makes this side's game current before the call. Going through the link member instead leaves
  // the current game as it is.
  BackEnd* operator->() {
    game.MakeCurrent();
    return link.Get();
  }
  // Hands over the diary and leaves it empty, so each check sees the events since the last one.
  std::vector<std::string> Take() { return std::exchange(diary, {}); }
  void LogIn() {
    (*this)->Init();
    // Waits for the login to finish, for a second at most.
    game.RunUntil([this] { return link->isInitFinished; }, 1s);
  }

  Game& game;
  Ref<BackEnd> link;
  std::vector<std::string> diary;
  std::optional<NetMessage> last;
};

template <class Host, class Client>
void ExpectMessagesBothWays(Side<Host>& host, Side<Client>& client) {
  // Far larger than a usual network packet, so the message has to be split and put together again
  // on the way.
  const NetObject large{{"protobuf", NetBytes{std::string(20'000, 'x')}}};
  host->SendNormalMessage("", "first");
  host->SendNormalMessage("", "second", large);
  client->SendNormalMessage("", "answer", large);
  host.game.RunFrames(5);
  EXPECT_THAT(client.Take(), ElementsAre("first", "second"));
  EXPECT_THAT(host.Take(), ElementsAre("answer"));
  for (const auto& message : {host.last, client.last}) {
    // A side that got no message has no value here, and the test fails by an exception.
    EXPECT_EQ(message.value().payload, large);
    EXPECT_EQ(message.value().sender.kind, NetSender::Kind::kLinkPeer);
  }
}

// Two logged-in guests on one server. It belongs to ann's game, which is declared first so that it
// is there before bob's joins it and goes after it.
class WithServer : public testing::Test {
 protected:
  WithServer() {
    LogInAsGuest(ann, false);
    LogInAsGuest(bob, false);
  }

  Game ann{{.start = Start::kEmpty, .server = true, .edition = "developer"}};
  Game bob{{.start = Start::kEmpty, .server_of = &ann, .edition = "developer"}};
};

TEST_F(WithServer, TheRealtimeClientPlaysInARoomAndKnowsWhoSpoke) {
  Side<NetWorkRealtime> host(ann), guest(bob);
  host.LogIn();
  guest.LogIn();
  EXPECT_EQ(host->clientIp, "127.0.0.1");
  int room = 0;
  // The room's id comes with the event, and the guest needs it to join.
  host->SetOnEventAddPlayer(host.link, [&](const NetObject&, int id, int64_t, int) { room = id; });
  host->SendNormalMessage("room", "createRoom",
                          {{"roomName", "Den"},
                           {"pwd", "sesame"},
                           {"pn", 2},
                           {"maxUser", 2},
                           {"hostId", int64_t{0}},
                           {"isLottery", false}});
  ann.RunFrames(2);
  // The wrong password comes first: the guest is refused, and can still join with the right one.
  guest->SendJoinRoomRequest(room, "barley");
  guest->SendJoinRoomRequest(room, "sesame");
  ann.RunFrames(2);
  EXPECT_THAT(guest.Take(), ElementsAre("房间密码错误", "api"));
  EXPECT_EQ(guest.last->sender.kind, NetSender::Kind::kServer);

  guest->SendNormalMessage("game", "gc");
  // The last argument sends the command over the UDP line. It and the one before travel
  // separately, so the host's diary is compared without regard to order.
  guest->SendNormalMessage("game", "gcu", {}, "Den", true);
  // The call through guest has just made bob's game current, so this is his user.
  const UserGlobalInfo& bobs = UserGlobalInfo::Instance();
  ann.RunFrames(2);
  guest->SendLeaveRoomRequest();
  ann.RunFrames(2);
  EXPECT_THAT(host.Take(),
              testing::UnorderedElementsAre("api", "gc", "gcu", "lost " + bobs.str_myNick));
  // The server names the sender of a command, so the host learns the guest's user id.
  EXPECT_EQ(host.last->sender.userId, bobs.myUserId);

  // After leaving, a command for the room is turned down with a notice and does not reach the
  // host.
  guest->SendNormalMessage("game", "ready");
  bob.WaitFor(fmt::format("no longer in room {}", room));
  EXPECT_EQ(ann.CountInLog("UDP初始化成功"), 1);
  // The session id must not turn up in the log.
  EXPECT_EQ(bob.CountInLog(*HttpRequestBase::CURR_SESSION_ID), 0);
}

// The network between a game and the realtime server's UDP port. It passes every datagram on, the
// game's from whichever address its phone has at the moment, and keeps a copy of each for whoever
// reads the wire.
class UdpWire {
 public:
  explicit UdpWire(int server_port) : server_{EndPoint::kLoopback, uint16_t(server_port)} {
    MovePhoneTo(2);
  }

  int Port() const { return game_side_.Port(); }
  void MovePhoneTo(int address) {
    // Replaces the phone's socket by one on another loopback address with a free port. What the
    // server still sends to the old address is lost, as when a phone changes networks.
    phone_.emplace(loop_, *EndPoint::Parse(LoopbackAddress(address), 0),
                   [this](std::string_view bytes, EndPoint) {
                     to_game.emplace_back(bytes);
                     game_side_.Send(bytes, game_);
                   });
  }
  // Between the game's frames.
  void Pass() { loop_.Poll(); }
  // Each as from the address that it came from.
  void ReplayToGame(int copies) {
    for (int copy = 0; copy < copies; ++copy) {
      for (const std::string& bytes : to_game) game_side_.Send(bytes, game_);
    }
  }
  void ReplayToServer(int copies) {
    for (int copy = 0; copy < copies; ++copy) {
      for (const std::string& bytes : to_server) phone_->Send(bytes, server_);
    }
  }

  // Copies in order of arrival, from the game to the server and back. They keep growing as the
  // wire is polled.
  std::vector<std::string> to_server, to_game;

 private:
  EndPoint server_, game_;
  engine::EventLoop loop_;
  std::optional<engine::DatagramSocket> phone_;
  engine::DatagramSocket game_side_{
      loop_, {EndPoint::kLoopback, 0}, [this](std::string_view bytes, EndPoint sender) {
        // The game's address is learned from its first datagram, so the wire can pass nothing back
        // before the game has spoken.
        game_ = sender;
        to_server.emplace_back(bytes);
        phone_->Send(bytes, server_);
      }};
};

// Whoever reads the wire sends what he read again, to the server from an address of his own and to
// the game as from the server: the game's line stays where it is, and the game takes each command
// once. When the phone changes networks, the game's connection answers for its new address, and the
// commands go on there.
TEST_F(WithServer, TheRealtimeLineTakesEachDatagramOnceAndMovesOnlyWithItsConnection) {
  Side<NetWorkRealtime> host(ann), guest(bob);
  // The real port is read before the setting is pointed at the wire. Guest was built last, so this
  // is bob's game; the two datagrams counted below show that ann's traffic takes another way.
  const int server_port = *NetWorkRealtime::udpPort;
  UdpWire wire(server_port);
  *NetWorkRealtime::udpPort = wire.Port();
  // The wire moves only when polled, so it gets a turn after each frame, and one exchange needs
  // several turns.
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      ann.RunFrames(1);
      wire.Pass();
    }
  };
  host.LogIn();
  guest.LogIn();
  int room = 0;
  host->SetOnEventAddPlayer(host.link, [&](const NetObject&, int id, int64_t, int) { room = id; });
  host->SendNormalMessage("room", "createRoom",
                          {{"roomName", "Den"},
                           {"pwd", ""},
                           {"pn", 2},
                           {"maxUser", 2},
                           {"hostId", int64_t{0}},
                           {"isLottery", false}});
  run(2);
  guest->SendJoinRoomRequest(room, "");
  run(10);
  ASSERT_EQ(bob.CountInLog("UDP初始化成功"), 1);
  ASSERT_FALSE(wire.to_server.empty());
  host.Take();
  guest.Take();

  host->SendNormalMessage("game", "gcu", {{"n", 1}}, "", true);
  guest->SendNormalMessage("game", "gcu", {{"n", 2}}, "", true);
  run(4);
  EXPECT_THAT(guest.Take(), ElementsAre("gcu"));
  EXPECT_THAT(host.Take(), ElementsAre("gcu"));
  // The challenge and the host's command came over the line, and the guest's went.
  ASSERT_EQ(wire.to_game.size(), 2u);
  ASSERT_GE(wire.to_server.size(), 2u);

  engine::EventLoop elsewhere;
  int heard_elsewhere = 0;
  engine::DatagramSocket thief(elsewhere, *EndPoint::Parse(LoopbackAddress(9), 0),
                               [&](std::string_view, EndPoint) { ++heard_elsewhere; });
  const EndPoint server{EndPoint::kLoopback, static_cast<uint16_t>(server_port)};
  // Sends what was read in both directions to the server from a foreign address. An answer there
  // would mean that the server had moved the line or could be made to send to strangers.
  for (int copy = 0; copy < 50; ++copy) {
    for (const std::string& bytes : wire.to_server) thief.Send(bytes, server);
    for (const std::string& bytes : wire.to_game) thief.Send(bytes, server);
  }
  run(4);
  elsewhere.Poll();
  EXPECT_EQ(heard_elsewhere, 0);
  EXPECT_THAT(host.Take(), IsEmpty());
  // A new command must still come out at the guest's old address, which shows that the line did
  // not move.
  host->SendNormalMessage("game", "gcu", {{"n", 3}}, "", true);
  run(4);
  EXPECT_THAT(guest.Take(), ElementsAre("gcu"));
  EXPECT_EQ(guest.last->payload.Get<int>("n"), 3);
  elsewhere.Poll();
  EXPECT_EQ(heard_elsewhere, 0);

  // As from the server's own address.
  wire.ReplayToGame(50);
  run(4);
  EXPECT_THAT(guest.Take(), IsEmpty());

  wire.MovePhoneTo(6);
  // Command 4 leaves from an address not yet confirmed, and the host does not get it. It shows the
  // server the new address, and the six frames leave time for the guest's connection to answer for
  // it.
  guest->SendNormalMessage("game", "gcu", {{"n", 4}}, "", true);
  run(6);
  guest->SendNormalMessage("game", "gcu", {{"n", 5}}, "", true);
  host->SendNormalMessage("game", "gcu", {{"n", 6}}, "", true);
  run(4);
  EXPECT_THAT(host.Take(), ElementsAre("gcu"));
  // Of the commands 4 and 5 the host holds one, the later.
  EXPECT_EQ(host.last->payload.Get<int>("n"), 5);
  EXPECT_THAT(guest.Take(), ElementsAre("gcu"));
  EXPECT_EQ(guest.last->payload.Get<int>("n"), 6);
  // The move went without setting the line up a second time.
  EXPECT_EQ(bob.CountInLog("UDP初始化成功"), 1);
}

TEST_F(WithServer, TheRealtimeClientStaysConnectedAndStartsAnewAfterDisconnect) {
  Side<NetWorkRealtime> side(bob);
  side.LogIn();
  int lag_reports = 0;
  side->SetOnPingPong(side.link, [&](const std::string&) { ++lag_reports; });
  bob.Run(91s);
  // One report every five seconds: 91 / 5 gives 18 whole intervals.
  EXPECT_EQ(lag_reports, 18);
  EXPECT_THAT(side.Take(), IsEmpty());

  side->Disconnect();
  // Unlike the peer links below, this back end is still there after Disconnect and can log in
  // again.
  side.LogIn();
  EXPECT_THAT(side.Take(), ElementsAre("connection lost"));
  EXPECT_EQ(bob.CountInLog("Start Init Network"), 2);

  side->Disconnect();
  *HttpRequestBase::CURR_SESSION_ID = "expired";
  // The server answers but does not accept the session, which is reported as a refused login and
  // not as a failed connection.
  side->Init();
  bob.RunFrames(10);
  EXPECT_THAT(side.Take(), ElementsAre("connection lost", "login refused"));
}

TEST_F(WithServer, TheRealtimeClientNoticesAMissingOrMuteServer) {
  Side<NetWorkRealtime> side(bob);
  engine::EventLoop loop;
  std::unique_ptr<engine::FrameStream> line;
  std::optional<engine::FrameListener> mute;
  // The stream is kept in line, since dropping it would close the connection, and the client would
  // see an end where it should meet silence.
  mute.emplace(loop, EndPoint{EndPoint::kLoopback}, engine::FrameStream::Options(),
               [&](auto stream) { line = std::move(stream); });
  *NetWorkRealtime::tcpPort = mute->Port();
  side->Init();
  bob.RunFrames(2);
  // Takes the client's connection; until then line is empty and nothing can be sent.
  loop.Poll();
  // Bytes that are no object, and then one that lacks its contents: the client has to pass over
  // both and still take the login reply after them.
  line->Send("rubbish");
  line->Send(NetObject{{"op", realtime::kExtension}}.ToBinary());
  line->Send(NetObject{
      {"op", realtime::kLogin}, {"udpKey", int64_t{1}}, {"p", NetObject{{"clientIp", "127.0.0.1"}}}}
                 .ToBinary());
  bob.Run(59s);
  EXPECT_TRUE(side->isInitFinished);
  // Its login reply has no public key to agree on a key for the UDP line with, so there is none.
  EXPECT_EQ(bob.CountInLog("Udp init fail"), 1);
  EXPECT_EQ(bob.CountInLog("UDP初始化成功"), 0);
  // The login still stands after 59 seconds of silence; by 63 the missing heartbeat has ended the
  // connection.
  bob.Run(4s);
  EXPECT_THAT(side.Take(), ElementsAre("no heartbeat", "connection lost"));

  // With the listener gone the port refuses the connection, so the attempt fails at once.
  mute.reset();
  side->Init();
  bob.RunFrames(2);
  EXPECT_THAT(side.Take(), ElementsAre("failed"));
}

TEST_F(WithServer, APeerLinkStandsThroughTheMasterFallsAndStandsAgain) {
  Side<NetWorkPeerLinkServer> host(ann);
  EXPECT_GT(host->uniqueId, 0);
  // The same host serves two guests in turn. The client is built anew each time, because
  // Disconnect destroys its object.
  for (int guest = 0; guest < 2; ++guest) {
    Side<NetWorkPeerLinkClient> client(bob);
    // The host's id is read through its link and not with the arrow, which would make ann's game
    // current in the middle of the client's call.
    client->SendJoinRoomRequest(host.link->uniqueId);
    ann.RunFrames(10);
    EXPECT_THAT(host.Take(), ElementsAre("started"));
    EXPECT_THAT(client.Take(), ElementsAre("started"));
    EXPECT_TRUE(host->isNatPounchSuccess && client->isNatPounchSuccess);
    ExpectMessagesBothWays(host, client);

    // Nobody listens when the message comes in, so it must be kept until Listen sets a handler
    // again.
    host->OnEventReceiveDada.Clear();
    client->SendNormalMessage("game", "early");
    ann.Run(1s);
    host.Listen();
    client->Disconnect();
    EXPECT_FALSE(client.link);
    ann.RunFrames(2);
    EXPECT_THAT(host.Take(), testing::UnorderedElementsAre("early", "lost 对手"));
    EXPECT_FALSE(host->isNatPounchSuccess);
  }
}

TEST_F(WithServer, AHostWhosePortIsTakenHasNoId) {
  // Holds a port with a socket of another protocol, so that the host cannot open its own there.
  const UdpPeer squatter({"other"});
  GameURL::Instance().p2pGameServerPort = squatter.Port();
  Side<NetWorkPeerLinkServer> host(bob);
  EXPECT_EQ(host->uniqueId, 0);
  // Nothing is checked after this: sending without a connection simply must not throw or crash.
  host->SendNormalMessage("game", "gc");
  bob.RunFrames(2);
}

class Nearby : public testing::Test {
 protected:
  static std::string Waiting() { return Localization::GetText("等待对手加入"); }

  Game ann{{.start = Start::kEmpty}}, bob{{.start = Start::kEmpty}};
};

TEST_F(Nearby, LocalDevicesFindEachOtherAfterACancelledTry) {
  {
    Side<NetWorkLocalWirelessServer> cancelled(ann);
    cancelled->SendMessageFindPlayer(2, 2);
    ann.WaitFor(Waiting()).Picture("local-waiting").Click("Cancel");
    // Cancelling destroys the back end's object, which leaves the way free for the new host
    // further down.
    EXPECT_FALSE(cancelled.link);
  }
  Side<NetWorkLocalWirelessClient> client(bob);
  client->SendMessageFindPlayer(2, 2);
  // The client searches for two seconds with no host about and has to find the one that appears
  // later.
  bob.Run(2s).Picture("local-searching");
  Side<NetWorkLocalWirelessServer> host(ann);
  host->SendMessageFindPlayer(2, 2);
  ann.Run(3s);
  EXPECT_THAT(host.Take(), ElementsAre("started"));
  EXPECT_THAT(client.Take(), ElementsAre("started"));
  EXPECT_FALSE(ann.Shows("Cancel") || bob.Shows("Cancel"));
  EXPECT_EQ(client->userCount, 2);
  ExpectMessagesBothWays(host, client);

  // Inside its own event, with more waiting behind it.
  host->SetOnEventReceiveDada(host.link, [&](const NetMessage&) { host.link->Disconnect(); });
  // The first message makes the handler disconnect, which destroys the link while the second still
  // waits. The client has to hear of the loss all the same.
  client->SendNormalMessage("", "one");
  client->SendNormalMessage("", "two");
  ann.RunFrames(3);
  EXPECT_FALSE(host.link);
  EXPECT_THAT(client.Take(), ElementsAre("lost 对手"));
}

// The clock of one side stands still, as under the warning of an unplugged pad, for longer than
// the other side waits for a silent peer: on the wall clock, which is the one the link counts on.
TEST_F(Nearby, ALinkOutlastsAClockThatStandsStillAndDeliversOnceItRuns) {
  Side<NetWorkLocalWirelessServer> host(ann);
  host->SendMessageFindPlayer(2, 2);
  Side<NetWorkLocalWirelessClient> client(bob);
  client->SendMessageFindPlayer(2, 2);
  ann.Run(3s);
  ASSERT_THAT(host.Take(), ElementsAre("started"));
  ASSERT_THAT(client.Take(), ElementsAre("started"));

  ann.MakeCurrent();
  // Scales the current game's clock, hence the call before it; the next call through client makes
  // bob's game current.
  Time().SetScale(0);
  client->SendNormalMessage("", "meanwhile");
  // Seventeen real seconds, because game time stands still on ann's side. Her frames go on, which
  // keeps the link served.
  for (const auto until = std::chrono::steady_clock::now() + 17s;
       std::chrono::steady_clock::now() < until;) {
    ann.RunFrames(1);
    std::this_thread::sleep_for(20ms);
  }
  // Neither side reports a loss, and the message is held back until the host's clock runs.
  EXPECT_THAT(client.Take(), IsEmpty());
  EXPECT_THAT(host.Take(), IsEmpty());
  ann.MakeCurrent();
  Time().SetScale(1);
  ann.RunFrames(1);
  EXPECT_THAT(host.Take(), ElementsAre("meanwhile"));
  ExpectMessagesBothWays(host, client);
}

TEST_F(Nearby, ALocalHostKeepsItsFirstClientAndDropsRubbish) {
  Side<NetWorkLocalWirelessServer> host(ann);
  host->SendMessageFindPlayer(2, 2);
  const EndPoint where = *EndPoint::Parse("127.0.0.1", GameURL::Instance().localWirelessPort);
  // One peer with another key and two with the right one. The first of those takes the single
  // place, so the second is turned away like the foreign one.
  UdpPeer foreign({"other"}), first({"pgz"}), second({"pgz"});
  for (UdpPeer* peer : {&foreign, &first, &second}) {
    peer->Connect(where);
    for (int frame = 0; frame < 6; ++frame) {
      ann.RunFrames(1);
      peer->NextReport();
    }
    EXPECT_EQ(peer->IsConnected(), peer == &first);
  }
  // Bytes that are no object, then an object without its contents, then a whole one: only the last
  // may reach the game.
  first.Send("rubbish");
  first.Send(NetObject{{"h", "no payload"}}.ToBinary());
  first.Send(NetObject{{"h", "sound"}, {"d", NetObject()}}.ToBinary());
  ann.RunFrames(2);
  EXPECT_THAT(host.Take(), ElementsAre("started", "sound"));

  Side<NetWorkLocalWirelessServer> rival(bob);
  rival->SendMessageFindPlayer(2, 2);
  bob.RunFrames(2);
  // Both hosts want the same port, so the second cannot open it, reports the failure and destroys
  // its object.
  EXPECT_THAT(rival.Take(), ElementsAre("failed"));
  EXPECT_FALSE(rival.link);
}

// The peer library numbers its frames: what is read on the wire and sent again, from the client's
// own address as well as from another, reaches the host once.
TEST_F(Nearby, ALocalHostTakesEachFrameOnceHoweverOftenItComes) {
  Side<NetWorkLocalWirelessServer> host(ann);
  host->SendMessageFindPlayer(2, 2);
  // The same wire serves here between a client and the local host's port.
  UdpWire wire(GameURL::Instance().localWirelessPort);
  UdpPeer client({"pgz"});
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      ann.RunFrames(1);
      wire.Pass();
      // Takes all reports that are waiting; their contents do not matter here.
      while (client.NextReport()) {
      }
    }
  };
  client.Connect({EndPoint::kLoopback, static_cast<uint16_t>(wire.Port())});
  run(6);
  ASSERT_TRUE(client.IsConnected());
  for (const char* command : {"one", "two"}) {
    client.Send(NetObject{{"h", command}, {"d", NetObject()}}.ToBinary());
  }
  run(4);
  EXPECT_THAT(host.Take(), ElementsAre("started", "one", "two"));

  engine::EventLoop elsewhere;
  engine::DatagramSocket thief(elsewhere, *EndPoint::Parse(LoopbackAddress(9), 0),
                               [](std::string_view, EndPoint) {});
  const EndPoint local_host{EndPoint::kLoopback,
                            static_cast<uint16_t>(GameURL::Instance().localWirelessPort)};
  // Repeats every datagram fifty times from a foreign address, and afterwards from the client's
  // own, which the host cannot tell from the real one by its sender.
  for (int copy = 0; copy < 50; ++copy) {
    for (const std::string& bytes : wire.to_server) thief.Send(bytes, local_host);
  }
  wire.ReplayToServer(50);
  run(6);
  EXPECT_THAT(host.Take(), IsEmpty());
  // The connection has to survive the repeats and carry on with the next command.
  client.Send(NetObject{{"h", "three"}, {"d", NetObject()}}.ToBinary());
  run(4);
  EXPECT_THAT(host.Take(), ElementsAre("three"));
}

TEST_F(Nearby, CallersThatNeverHailAreHungUpOnAndKeepNoClientOut) {
  Side<NetWorkLocalWirelessServer> host(ann);
  host->SendMessageFindPlayer(2, 2);
  const EndPoint where = *EndPoint::Parse("127.0.0.1", GameURL::Instance().localWirelessPort);
  // As many connections as the host has places, which keep their link alive and say nothing.
  ENetHost* const silent = enet_host_create(nullptr, 8, 1, 0, 0);
  ASSERT_TRUE(silent);
  // ENet wants the address in network byte order but the port in the host's own.
  const ENetAddress address{ENET_HOST_TO_NET_32(where.address), where.port};
  for (int place = 0; place < 8; ++place) enet_host_connect(silent, &address, 1, 0);
  int connected = 0, hung_up = 0;
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (hung_up < 8 && std::chrono::steady_clock::now() < give_up) {
    ann.RunFrames(1);
    ENetEvent event;
    // Waits up to 5 ms for an event and also does the library's own work, such as answering pings,
    // which keeps the links alive.
    while (enet_host_service(silent, &event, 5) > 0) {
      connected += event.type == ENET_EVENT_TYPE_CONNECT;
      hung_up += event.type == ENET_EVENT_TYPE_DISCONNECT;
    }
  }
  // All eight did get a place, so the hanging up below is the host's doing and not a failure to
  // connect.
  EXPECT_EQ(connected, 8);
  EXPECT_EQ(hung_up, 8);
  enet_host_destroy(silent);

  UdpPeer client({"pgz"});
  client.Connect(where);
  for (int frame = 0; frame < 6; ++frame) {
    ann.RunFrames(1);
    client.NextReport();
  }
  EXPECT_TRUE(client.IsConnected());
  // One start, for the real client: the silent callers did not set the match off.
  EXPECT_THAT(host.Take(), ElementsAre("started"));
}

TEST_F(Nearby, AClientGivesUpOnAHostThatTakesItsHailAndNeverLetsItIn) {
  // Port 0 lets the system choose a free one, which is read back for the client below.
  const ENetAddress local{ENET_HOST_TO_NET_32(EndPoint::kLoopback), 0};
  ENetHost* const silent = enet_host_create(&local, 1, 1, 0, 0);
  ASSERT_TRUE(silent);
  UdpPeer client({"pgz"});
  // The host accepts the connection and the hail like any ENet host but sends no answer, so the
  // client must end the wait itself.
  client.Connect({EndPoint::kLoopback, silent->address.port}, "hello server");
  std::vector<UdpPeer::Report::Kind> reports;
  bool hailed = false;
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (reports.empty() && std::chrono::steady_clock::now() < give_up) {
    ENetEvent event;
    while (enet_host_service(silent, &event, 5) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        hailed = true;
        // ENet leaves a received packet to the receiver to free.
        enet_packet_destroy(event.packet);
      }
    }
    while (const auto report = client.NextReport()) reports.push_back(report->kind);
  }
  EXPECT_TRUE(hailed);
  EXPECT_THAT(reports, ElementsAre(UdpPeer::Report::Kind::kConnectFailed));
  EXPECT_FALSE(client.IsConnected());
  enet_host_destroy(silent);
}

TEST_F(Nearby, RadiosShakeHandsAndTheClientNoticesTheHostGo) {
  Side<NetWorkBluetoothServer> host(ann);
  Side<NetWorkBluetoothClient> client(bob);
  host->SendMessageFindPlayer(2, 2);
  client->SendMessageFindPlayer(2, 2);
  ann.Run(3s);
  EXPECT_THAT(client.Take(), ElementsAre("started"));
  // The client starts first: the host still shows its waiting window three seconds in and starts
  // within the next two.
  EXPECT_TRUE(ann.Shows(Waiting()));
  ann.Run(2s);
  EXPECT_THAT(host.Take(), ElementsAre("started"));
  ann.Run(6s);
  ExpectMessagesBothWays(host, client);

  host->Disconnect();
  ann.RunFrames(2);
  EXPECT_THAT(client.Take(), ElementsAre("lost 对手"));
  // Losing the host also ends the client's own object.
  EXPECT_FALSE(client.link);
}

TEST_F(Nearby, ARadioClientPassesOverOtherDevicesAndSurvivesAHostileHost) {
  using engine::Radio;
  // Sets up a simulated radio as another device. The name is all that differs between the two, so
  // the client has to choose by it.
  const auto advertise = [](const char* name) {
    auto radio = Radio::Simulated(GameURL::Instance().radioPort);
    radio->Initialize(Radio::Role::kPeripheral, {}, {});
    radio->SetPeripheralName(name);
    // Not in the host's own order.
    radio->CreateCharacteristic("2222", Radio::kWrite);
    // The long form of the short id 2221 on the Bluetooth base UUID, so the client must treat both
    // spellings as equal.
    radio->CreateCharacteristic("00002221-0000-1000-8000-00805f9b34fb", Radio::kNotify);
    radio->CreateService("2220", {});
    radio->StartAdvertising({});
    return radio;
  };
  const auto speaker = advertise("Speaker"), hostile = advertise("My PGZ");
  Side<NetWorkBluetoothClient> client(bob);
  client->SendMessageFindPlayer(2, 2);
  // These radios belong to no game, so the condition polls both each time it is checked.
  bob.RunUntil([&] { return speaker->Poll(), hostile->Poll(), client.link->isConnected; }, 2s);
  EXPECT_EQ(client->name, "My PGZ");

  const std::string sound = NetObject{{"h", "sound"}, {"d", NetObject()}}.ToBinary();
  // An empty value, a message that was not compressed, 8 MiB of zeros packed very small, and a
  // proper message. One "sound" in the diary means that the plain one was dropped and that the
  // other two did not stop the last.
  for (const std::string& value :
       {std::string(), sound, engine::ZlibCompress(std::string(8 << 20, 0)),
        engine::ZlibCompress(sound)}) {
    hostile->UpdateCharacteristic("2221", value);
  }
  bob.RunFrames(2);
  EXPECT_THAT(client.Take(), ElementsAre("sound"));
}

}  // namespace
}  // namespace soccer::test
