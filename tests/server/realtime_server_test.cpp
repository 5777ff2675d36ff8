#include <arpa/inet.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <list>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/transport/udp_peer.h"
#include "engine/transport/unconnected.h"
#include "proto/room.pb.h"
#include "server/server.h"
#include "support/realtime_user.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace realtime;
using namespace std::chrono_literals;
using CommonTool::GetLocalObjectFromNetObject;
using engine::EndPoint;
using engine::UdpPeer;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

NetObject Wish() { return {{"v", "1"}, {"num", 2}, {"area", 1}, {"isLottery", true}}; }

NetObject RoomRequest(const char* name, const char* password = "") {
  return {{"roomName", name}, {"pwd", password},        {"pn", 3},
          {"maxUser", 2},     {"hostId", int64_t{777}}, {"isLottery", true}};
}

NetObject Only(const std::vector<NetObject>& frames) {
  if (frames.size() != 1) throw std::runtime_error(std::to_string(frames.size()) + " frames came");
  return frames.front();
}

class Realtime : public testing::Test {
 protected:
  explicit Realtime(server::Limits limits = {})
      : server_{{.data_folder = folder_.Path(), .limits = limits, .is_stepped = true}} {}

  struct User : RealtimeUser {
    User(engine::EventLoop& loop, int port, const WebClient& web, const std::string& from)
        : RealtimeUser(loop, port, web.session, from),
          session(web.session),
          name(web.Profile().nickname()),
          id(web.Profile().userid()) {}

    std::string session, name;
    int id;
  };

  int Port() const { return server_.ListeningPorts().realtime_tcp; }

  void Settle() {
    do {
      loop_.Poll();
      server_.Step(0);
    } while (loop_.Poll());
  }

  // With the lag probes that keep a client connected.
  void Wait(int seconds) {
    for (int second = 0; second < seconds; ++second) {
      for (User& user : users_) user.Send({{"op", kLagProbe}});
      Settle();
      server_.Step(1);
    }
    Settle();
  }

  // From `from`, any address of the loopback network.
  User& LogIn(const std::string& from = "127.0.0.1") {
    User& user = users_.emplace_back(loop_, Port(), WebClient(server_.WebPort()), from);
    Settle();
    return user;
  }

  void Ask(User& user, const std::string& command, const NetObject& payload = {}) {
    user.Ask(command, payload);
    Settle();
  }

  void SeatTogether(User& creator, User& guest) {
    Ask(creator, "room.createRoom", RoomRequest(creator.name.c_str()));
    guest.Join(creator.room);
    Settle();
    creator.frames.clear();
    guest.frames.clear();
  }

  int JoinError(User& user, int room, const char* password = "") {
    user.Join(room, password);
    Settle();
    return Only(user.Take(kJoinRoomError)).Get<int>("code");
  }

  TempFolder folder_;
  server::Server server_;
  engine::EventLoop loop_;
  std::list<User> users_;
  User& ann = LogIn();
  User& bob = LogIn();
};

TEST_F(Realtime, OnlyALiveSessionLogsInAndOnlyOnceAtATime) {
  EXPECT_EQ(Only(ann.Take(kLogin)).Get<NetObject>("p").Get<std::string>("clientIp"), "127.0.0.1");

  RealtimeUser stranger(loop_, Port(), "made up");
  Settle();
  EXPECT_THAT(stranger.Take(kLoginError), SizeIs(1));
  stranger.Ask("room.getRooms");
  Settle();
  EXPECT_TRUE(stranger.was_dropped);

  RealtimeUser again(loop_, Port(), ann.session);
  Settle();
  EXPECT_TRUE(ann.was_dropped);
  EXPECT_THAT(again.Take(kLogin), SizeIs(1));

  Wait(62);
  EXPECT_TRUE(again.was_dropped) << "he sent no probes";
  EXPECT_THAT(bob.Take(kLagProbe), SizeIs(62));
}

// The key of the UDP line comes from the public key that the login carries: a login without one
// that can be agreed on is hung up on, and nobody else notices.
TEST_F(Realtime, ALoginWithoutAKeyToAgreeOnIsHungUpOn) {
  EXPECT_THAT(Only(ann.Take(kLogin)).Get<NetBytes>("udpPublic").data, SizeIs(32));
  const std::string good = engine::NewX25519Keys().public_key;
  const std::optional<NetValue> keys[] = {
      std::nullopt,         NetBytes{good.substr(1)},        NetBytes{good + "x"},
      NetBytes{},           NetBytes{std::string(32, '\0')}, engine::Base64Encode(good),
      NetValue(int64_t{9}),
  };
  const auto login = [&](const std::optional<NetValue>& key) {
    NetObject frame{{"op", kLogin},
                    {"name", WebClient(server_.WebPort()).session},
                    {"zone", kZone},
                    {"p", NetObject{{"v", "1"}}}};
    if (key) frame.Put("udpPublic", *key);
    return frame;
  };
  for (const std::optional<NetValue>& key : keys) {
    RealtimeUser user(loop_, Port(), "", "127.0.0.1", login(key));
    Settle();
    EXPECT_THAT(user.Take(kLogin), IsEmpty());
    EXPECT_TRUE(user.was_dropped);
  }
  RealtimeUser cy(loop_, Port(), "", "127.0.0.1", login(NetBytes{good}));
  Settle();
  EXPECT_THAT(cy.Take(kLogin), SizeIs(1));
  Ask(ann, "room.getRooms");
  EXPECT_THAT(ann.Commands(), ElementsAre("getRooms"));
  EXPECT_FALSE(ann.was_dropped);
}

TEST_F(Realtime, APairGetsItsRoomOnceTheOddSideHasNamedItsHost) {
  Ask(ann, "room.match1v1", Wish());
  Ask(bob, "room.match1v1", Wish());
  EXPECT_EQ(Only(ann.Take("match1v1")), (NetObject{{"lv", 2}, {"size", 1}}));
  EXPECT_EQ(Only(bob.Take("match1v1")).Get<int>("size"), 2);
  EXPECT_EQ(Only(ann.Take("mpc")).Get<int>("num"), 2);
  Ask(bob, "room.umhi", {{"hostId", int64_t{5}}});
  EXPECT_THAT(bob.Commands(), IsEmpty());

  Ask(ann, "room.umhi", {{"hostId", int64_t{1} << 40}});
  EXPECT_THAT(bob.Commands(), ElementsAre("playerJoin", "api"));
  const NetObject roster = Only(bob.Take("api"));
  EXPECT_EQ(roster, Only(ann.Take("api")));
  const auto players = GetLocalObjectFromNetObject<protobuf::RoomPlayers>(roster);
  ASSERT_EQ(players.infos_size(), 2);
  EXPECT_EQ(players.infos(0).nickname(), ann.name);
  EXPECT_FALSE(players.infos(0).isredteam());
  EXPECT_EQ(players.infos(0).ip(), "1099511627776");
  EXPECT_TRUE(players.infos(1).isredteam());
  EXPECT_EQ(players.infos(1).ip(), "");
  EXPECT_EQ(roster.ToBinary().find(ann.session), std::string::npos);
}

TEST_F(Realtime, DifferentWishesAreNotPaired) {
  Ask(ann, "room.match1v1", Wish());
  const NetObject differences{
      {"v", "2"}, {"num", 3}, {"area", 10}, {"isLottery", false}, {"isFreeKick", true}};
  for (const auto& [key, value] : differences.Entries()) {
    Ask(bob, "room.match1v1", Wish().Put(key, value));
    EXPECT_EQ(Only(bob.Take("match1v1")).Get<int>("size"), 1) << key;
  }
}

TEST_F(Realtime, DuelSeekersArePairedWhateverPropChoiceTheyKeep) {
  Ask(ann, "room.match1v1", Wish().Put("isFreeKick", true));
  Ask(bob, "room.match1v1", Wish().Put("isFreeKick", true).Put("isLottery", false));
  EXPECT_EQ(Only(ann.Take("match1v1")).Get<int>("size"), 1);
  EXPECT_EQ(Only(bob.Take("match1v1")).Get<int>("size"), 2);
}

TEST_F(Realtime, WhenTheHostCancelsOrStaysSilentTheOtherTakesHisPlace) {
  for (const bool cancels : {true, false}) {
    Ask(ann, "room.match1v1", Wish());
    Ask(bob, "room.match1v1", Wish());
    ann.frames.clear();
    bob.frames.clear();
    cancels ? Ask(ann, "room.match1v1Cancel") : Wait(11);
    EXPECT_THAT(ann.Commands(), ElementsAre(cancels ? "match1v1Cancel" : "matchfail"));
    EXPECT_EQ(Only(bob.Take("match1v1")).Get<int>("size"), 1);
    Ask(bob, "room.match1v1Cancel");
  }
}

TEST_F(Realtime, ALoneUserGetsARobotThatGetsReadyAndFieldsATeam) {
  Ask(ann, "room.match1v1", Wish());
  Ask(ann, "room.umhi", {{"hostId", int64_t{5}}});
  Wait(14);
  EXPECT_THAT(ann.Take("api"), IsEmpty());
  Wait(2);
  const auto robot =
      GetLocalObjectFromNetObject<protobuf::RoomPlayers>(Only(ann.Take("api"))).infos(1);
  EXPECT_TRUE(robot.isrobot());

  ann.frames.clear();
  Ask(ann, "game.ready");
  Ask(ann, "game.umbp", CommonTool::GetNetObjectFromLocalObject(protobuf::UserTeamInfo()));
  EXPECT_THAT(ann.Commands(), ElementsAre("ready", "ready", "gs", "umbp", "umbp"));
  const auto team = GetLocalObjectFromNetObject<protobuf::UserTeamInfo>(ann.Take("umbp").at(1));
  EXPECT_EQ(team.name(), robot.nickname());
  EXPECT_TRUE(team.isredteam());
  EXPECT_GE(team.players_size(), 6);
}

TEST_F(Realtime, ARoomIsListedJoinedWithItsPasswordAndLeft) {
  User& cy = LogIn();
  Ask(ann, "room.createRoom", RoomRequest("Den", "sesame"));
  Ask(ann, "game.api");
  EXPECT_THAT(ann.Commands(), ElementsAre("playerJoin", "api"));
  ann.frames.clear();
  Ask(cy, "room.getRooms");
  const NetArray den = {"Den", ann.room, 2, 1, true};
  EXPECT_THAT(Only(cy.Take("getRooms")).Get<NetArray>("gt"), ElementsAre(NetValue(den)));

  EXPECT_EQ(JoinError(bob, ann.room, "barley"), 21);
  EXPECT_EQ(JoinError(bob, ann.room + 1), 22);
  EXPECT_EQ(JoinError(ann, ann.room, "sesame"), 19);
  bob.Join(ann.room, "sesame");
  Settle();
  EXPECT_THAT(ann.Commands(), ElementsAre("playerJoin"));
  EXPECT_THAT(bob.Commands(), ElementsAre("playerJoin", "api"));
  const NetObject notice = Only(bob.Take("playerJoin"));
  EXPECT_EQ(notice.Get<int>("rid"), ann.room);
  EXPECT_EQ(notice.Get<int64_t>("hostId"), 777);
  EXPECT_EQ(notice.Get<int>("pn"), 3);
  EXPECT_EQ(Only(cy.Take(kUserCount)).Get<int>("users"), 2);
  EXPECT_EQ(JoinError(cy, ann.room, "sesame"), 20);

  ann.stream.Close();
  Settle();
  EXPECT_EQ(Only(bob.Take("playerLeave")).Get<std::string>("name"), ann.name);
  EXPECT_EQ(JoinError(cy, bob.room, "sesame"), 23) << "a room without its master is of no use";
}

TEST_F(Realtime, CreatingARoomCanBeRefused) {
  Ask(ann, "room.createRoom", RoomRequest("Den"));
  Ask(ann, "room.createRoom", RoomRequest("Second"));
  EXPECT_EQ(Only(ann.Take(kCreateRoomError)).Get<int>("code"), 17);
  Ask(bob, "room.createRoom", RoomRequest("Den"));
  EXPECT_EQ(Only(bob.Take(kCreateRoomError)).Get<int>("code"), 12);
  Ask(bob, "room.createRoom", RoomRequest("Hall").Put("maxUser", 4));
  EXPECT_THAT(Only(bob.Take("err")).Get<NetTexts>("params"), ElementsAre("2"));
  EXPECT_EQ(bob.room, 0);
}

TEST_F(Realtime, TheGameStartsWhenBothAreReadyAndAgainForARematch) {
  SeatTogether(ann, bob);
  Ask(ann, "game.ready", {{"name", bob.name}});
  EXPECT_EQ(Only(bob.Take("ready")).Get<std::string>("name"), ann.name);
  Ask(ann, "game.cancelReady");
  Ask(bob, "game.ready");
  Ask(ann, "game.ready");
  Wait(100);
  EXPECT_THAT(ann.Commands(), ElementsAre("ready", "cancelReady", "ready", "ready", "gs"));

  ann.frames.clear();
  Ask(ann, "game.ready");
  Ask(bob, "game.ready");
  EXPECT_THAT(ann.Commands(), ElementsAre("ready", "ready", "gs"));
}

TEST_F(Realtime, AFullRoomThatNeverGetsReadyRunsOutOfTime) {
  SeatTogether(ann, bob);
  Wait(61);
  EXPECT_THAT(bob.Commands(), IsEmpty()) << "the client's own limit comes first";
  Wait(60);
  EXPECT_THAT(bob.Commands(), ElementsAre("readyOut"));
}

TEST_F(Realtime, TeamsAreStampedWithTheirOwnersSeat) {
  SeatTogether(ann, bob);
  protobuf::UserTeamInfo claimed;
  claimed.set_userid(ann.id);
  claimed.set_courtlevel(3);
  Ask(bob, "game.umbp", CommonTool::GetNetObjectFromLocalObject(claimed));
  for (User* user : {&ann, &bob}) {
    const auto team = GetLocalObjectFromNetObject<protobuf::UserTeamInfo>(Only(user->Take("umbp")));
    EXPECT_EQ(team.userid(), bob.id);
    EXPECT_TRUE(team.isredteam());
    EXPECT_EQ(team.deskid(), 2);
    EXPECT_EQ(team.courtlevel(), 3);
  }
}

TEST_F(Realtime, CommandsGoInOrderToTheOpponentAlone) {
  User& cy = LogIn();
  SeatTogether(ann, bob);
  cy.room = ann.room;
  Ask(cy, "game.gc", {{"n", -1}});
  Ask(ann, "game.sc", {{"id", 1}});
  for (int n = 0; n < 200; ++n) ann.Ask("game.gc", {{"n", n}});
  Settle();
  EXPECT_THAT(ann.Commands(), IsEmpty());
  EXPECT_THAT(cy.Commands(), IsEmpty());
  ASSERT_THAT(bob.frames, SizeIs(200));
  for (int n = 0; n < 200; ++n) {
    EXPECT_EQ(bob.frames[n].Get<NetObject>("p").Get<int>("n"), n);
    EXPECT_EQ(bob.frames[n].Get<int>("from"), ann.id);
  }
}

// A chat window that opens late asks for what was said before.
TEST_F(Realtime, TheRecentWorldChatIsToldAgainToWhoeverAsks) {
  constexpr int kSaid = 32, kKept = 30;
  for (int n = 0; n < kSaid; ++n) {
    Ask(ann, "room.chat", {{"c", "line " + std::to_string(n)}});
    Wait(1);
  }
  User& cy = LogIn();
  Ask(cy, "room.getchat");
  const std::vector<NetObject> lines = cy.Take("chat");
  ASSERT_THAT(lines, SizeIs(kKept));
  for (int n = 0; n < kKept; ++n) {
    EXPECT_EQ(lines[n], (NetObject{{"name", ann.name},
                                   {"id", ann.id},
                                   {"c", "line " + std::to_string(n + kSaid - kKept)}}));
  }
  EXPECT_THAT(ann.Take("chat"), SizeIs(kSaid)) << "nobody else hears it again";
}

TEST_F(Realtime, ChatAndInvitationsCarryTheTrueName) {
  User& cy = LogIn();
  Ask(ann, "room.createRoom", RoomRequest("Den", "sesame"));
  const NetObject line{{"name", ann.name}, {"id", ann.id}, {"c", "hello"}};
  const NetObject forged{{"name", bob.name}, {"id", bob.id}, {"c", "hello"}};
  Ask(ann, "room.chat", forged);
  Ask(ann, "room.chat", forged);
  for (User& user : users_) EXPECT_EQ(Only(user.Take("chat")), line) << "the flood is cut";
  ann.Send({{"op", kPublicMessage}, {"c", "p"}, {"p", forged}});
  Settle();
  EXPECT_EQ(Only(ann.Take(kPublicMessage)).Get<NetObject>("p"), line);
  EXPECT_THAT(bob.Take(kPublicMessage), IsEmpty());

  Ask(ann, "room.getOnlineUsers");
  const NetArray others = Only(ann.Take("getOnlineUsers")).Get<NetArray>("arr");
  ASSERT_THAT(others, SizeIs(2));
  Ask(ann, "game.invite", NetObject(others[0].As<NetObject>()).Put("type", 1));
  EXPECT_EQ(Only(bob.Take("invite")),
            (NetObject{{"type", 1}, {"roomId", ann.room}, {"pwd", "sesame"}, {"name", ann.name}}));
  EXPECT_THAT(cy.Take("invite"), IsEmpty());
}

TEST_F(Realtime, HostileClientsAreDroppedAndTheOthersPlayOn) {
  SeatTogether(ann, bob);
  const std::string raw_frames[] = {"\xFF\xFF\xFF\xFF", std::string("\x01\0\0\0", 4),
                                    engine::Framed("rubbish"), engine::Framed("")};
  for (const std::string& bytes : raw_frames) {
    const int raw = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in server{AF_INET, htons(Port()), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(raw, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);
    send(raw, bytes.data(), bytes.size(), 0);
    Settle();
    char byte = 0;
    EXPECT_EQ(recv(raw, &byte, 1, MSG_DONTWAIT), 0) << "closed";
    close(raw);
  }
  for (const NetObject& wish : {NetObject(), Wish().Put("num", "two")}) {
    User& hostile = LogIn();
    Ask(hostile, "room.match1v1", wish);
    EXPECT_TRUE(hostile.was_dropped);
  }
  Ask(ann, "game.gc");
  EXPECT_THAT(bob.Commands(), ElementsAre("gc"));
}

TEST_F(Realtime, OneWhoStopsReadingIsDropped) {
  engine::EventLoop stalled;
  RealtimeUser deaf(stalled, Port(), WebClient(server_.WebPort()).session);
  Ask(ann, "room.createRoom", RoomRequest("Den"));
  deaf.Join(ann.room);
  stalled.Poll();
  Settle();
  ann.frames.clear();
  const NetObject bulk{{"protobuf", NetBytes{std::string(100'000, 'x')}}};
  for (int sent = 0; sent < 1000 && ann.Commands().empty(); ++sent) Ask(ann, "game.gc", bulk);
  EXPECT_THAT(ann.Commands(), ElementsAre("playerLeave"));
  EXPECT_FALSE(ann.was_dropped);
}

// Lowered, so that a few hundred sockets make a crowd.
constexpr server::Limits kSmallServer{.realtime_connections = 40,
                                      .realtime_connections_per_address = 8,
                                      .realtime_login_seconds = 10,
                                      .rendezvous_connections = 40,
                                      .rendezvous_connections_per_address = 8,
                                      .rendezvous_first_frame_seconds = 10};

// Connections that say nothing, each from an address of the loopback network.
class Crowd {
 public:
  Crowd(engine::EventLoop& loop, int port) : loop_(loop), port_(port) {}

  // 127.0.0.`host` is the address of the users.
  void Gather(int count, uint32_t host) {
    for (int i = 0; i < count; ++i) {
      bool& closed = closed_.emplace_back(false);
      streams_.emplace_back(loop_, "127.0.0.1", port_,
                            engine::FrameStream::Options{.local_address = 0x7F00'0000 | host},
                            engine::FrameStream::Handlers{
                                .on_closed = [&closed](const std::string&) { closed = true; }});
    }
  }
  int Standing() const { return static_cast<int>(std::ranges::count(closed_, false)); }

 private:
  engine::EventLoop& loop_;
  int port_;
  std::list<engine::FrameStream> streams_;
  std::list<bool> closed_;
};

class Crowded : public Realtime {
 protected:
  Crowded() : Realtime(kSmallServer) {}

  // Answers one device's login to the rendezvous server.
  bool RendezvousLogIn(engine::FrameStream& device, const std::string& name) {
    device.Send(NetObject{{"cmd", NatServerCmd::LOGIN}, {"username", name}}.ToBinary());
    Settle();
    return heard_.contains(name);
  }

  engine::FrameStream& Device(const std::string& name) {
    return devices_.emplace_back(
        loop_, "127.0.0.1", server_.ListeningPorts().rendezvous_tcp, engine::FrameStream::Options{},
        engine::FrameStream::Handlers{
            .on_frame =
                [this](std::string_view bytes) {
                  heard_.insert(NetObject::FromBinary(bytes).GetOr<std::string>("myname", ""));
                },
            .on_closed = [this, name](const std::string&) { hung_up_.insert(name); }});
  }

  std::list<engine::FrameStream> devices_;
  std::set<std::string> heard_, hung_up_;
};

TEST_F(Crowded, SilentSocketsFromOneAddressKeepNobodyElseOut) {
  Crowd realtime(loop_, Port()), rendezvous(loop_, server_.ListeningPorts().rendezvous_tcp);
  realtime.Gather(300, 2);
  rendezvous.Gather(300, 2);
  Settle();
  EXPECT_EQ(realtime.Standing(), 8);
  EXPECT_EQ(rendezvous.Standing(), 8);

  const auto start = std::chrono::steady_clock::now();
  User& cy = LogIn();
  EXPECT_THAT(cy.Take(kLogin), SizeIs(1));
  EXPECT_TRUE(RendezvousLogIn(Device("cy"), "cy"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(Crowded, ACrowdFromManyAddressesIsHungUpOnOnceItsPatienceIsSpent) {
  Crowd crowd(loop_, Port()), punchers(loop_, server_.ListeningPorts().punch);
  for (uint32_t host = 2; host < 12; ++host) crowd.Gather(8, host);
  EXPECT_TRUE(RendezvousLogIn(Device("waiting"), "waiting"));
  for (uint32_t host = 2; host < 12; ++host) punchers.Gather(8, host);
  Settle();
  EXPECT_EQ(crowd.Standing(), 38) << "ann and bob hold the other two";
  EXPECT_EQ(punchers.Standing(), 39);
  // Each takes the place of a silent one of the crowd, whose addresses hold more.
  EXPECT_THAT(LogIn().Take(kLogin), SizeIs(1));
  EXPECT_TRUE(RendezvousLogIn(Device("late"), "late"));
  EXPECT_EQ(crowd.Standing(), 37);
  EXPECT_EQ(punchers.Standing(), 38);
  EXPECT_FALSE(hung_up_.contains("waiting"));

  Wait(11);
  EXPECT_EQ(crowd.Standing(), 0);
  EXPECT_EQ(punchers.Standing(), 0);
  EXPECT_FALSE(ann.was_dropped || bob.was_dropped);
  EXPECT_THAT(LogIn().Take(kLogin), SizeIs(1));
  EXPECT_TRUE(RendezvousLogIn(Device("later"), "later"));

  // The game's device says nothing while it waits to be called, but no wait lasts ten minutes.
  server_.Step(580);
  Settle();
  EXPECT_FALSE(hung_up_.contains("waiting"));
  server_.Step(30);
  Settle();
  EXPECT_TRUE(hung_up_.contains("waiting"));
}

// Every place taken, all but one by users who are logged in. Each newcomer takes the place of
// whoever is missed least: a connection that has not logged in, then the user who is alone and has
// been silent longest, with his room if he made one; never two users in a room together, nor one
// who plays a robot, however long they have been silent.
TEST_F(Crowded, AFullTableGivesUpWhoeverIsMissedLeast) {
  SeatTogether(ann, bob);
  User& cy = LogIn();
  Ask(cy, "room.match1v1", Wish());
  Ask(cy, "room.umhi", {{"hostId", int64_t{5}}});
  User& dee = LogIn();
  Ask(dee, "room.createRoom", RoomRequest("Dee's"));
  ASSERT_NE(dee.room, 0);
  // The lobby, four from each of nine addresses; one of them falls silent before the others.
  std::vector<User*> lobby;
  for (int i = 0; i < 35; ++i) lobby.push_back(&LogIn(fmt::format("127.0.0.{}", 10 + i / 4)));
  User& quiet = *lobby.front();
  // Only the lobby speaks from now on, and the quiet one only for a few seconds more.
  const auto pass = [&](int seconds) {
    for (int second = 0; second < seconds; ++second) {
      for (User* user : lobby) {
        if (user != &quiet || second < 3) user->Send({{"op", kLagProbe}});
      }
      Settle();
      server_.Step(1);
    }
    Settle();
  };
  pass(16);
  ASSERT_THAT(cy.Take("api"), SizeIs(1)) << "a robot";
  Crowd crowd(loop_, Port());
  crowd.Gather(1, 30);
  Settle();
  ASSERT_EQ(crowd.Standing(), 1) << "the last place";

  const auto still_there = [&] {
    return !ann.was_dropped && !bob.was_dropped && !cy.was_dropped && ann.room == bob.room;
  };
  User& first = LogIn("127.0.0.40");
  EXPECT_THAT(first.Take(kLogin), SizeIs(1));
  EXPECT_EQ(crowd.Standing(), 0);
  EXPECT_FALSE(dee.was_dropped || quiet.was_dropped);

  User& second = LogIn("127.0.0.41");
  EXPECT_THAT(second.Take(kLogin), SizeIs(1));
  EXPECT_TRUE(dee.was_dropped);
  EXPECT_FALSE(quiet.was_dropped);
  second.Ask("room.getRooms");
  Settle();
  EXPECT_THAT(Only(second.Take("getRooms")).Get<NetArray>("gt"), SizeIs(1)) << "Dee's is gone";

  User& third = LogIn("127.0.0.42");
  EXPECT_THAT(third.Take(kLogin), SizeIs(1));
  EXPECT_TRUE(quiet.was_dropped);
  EXPECT_TRUE(still_there());
  EXPECT_EQ(std::ranges::count_if(users_, [](const User& user) { return user.was_dropped; }), 2);
}

// Runs the loop until `done`, for at most `patience`; returns whether it is done.
bool PollUntil(engine::EventLoop& loop, const std::function<bool()>& done,
               std::chrono::milliseconds patience) {
  for (const auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < patience;) {
    if (done()) return true;
    loop.Wait(10ms);
  }
  return done();
}

// The real program with its own caps, which the in-process tests above lower.
TEST(RealtimeProcess, IdleSocketsFromOneAddressNeitherKeepOthersOutNorSwellIt) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  const WebClient web(server.port);
  const double before = server.ResidentMegabytes();

  Crowd realtime(loop, server.realtime_port), rendezvous(loop, server.rendezvous_port);
  realtime.Gather(300, 2);
  rendezvous.Gather(300, 2);
  // Each port keeps what one address may hold, and closes the rest long before any is timed out.
  EXPECT_TRUE(PollUntil(loop, [&] { return realtime.Standing() == 64; }, 5s));
  EXPECT_TRUE(PollUntil(loop, [&] { return rendezvous.Standing() == 16; }, 5s));

  RealtimeUser user(loop, server.realtime_port, web.session);
  EXPECT_TRUE(PollUntil(loop, [&] { return !user.Take(kLogin).empty(); }, 3s));
  bool heard = false;
  engine::FrameStream device(
      loop, "127.0.0.1", server.rendezvous_port, engine::FrameStream::Options{},
      engine::FrameStream::Handlers{.on_frame = [&](std::string_view bytes) {
        heard = NetObject::FromBinary(bytes).GetOr<std::string>("myname", "") == "cy";
      }});
  device.Send(NetObject{{"cmd", NatServerCmd::LOGIN}, {"username", "cy"}}.ToBinary());
  EXPECT_TRUE(PollUntil(loop, [&] { return heard; }, 3s));
  EXPECT_EQ(realtime.Standing(), 64);
  EXPECT_EQ(rendezvous.Standing(), 16);

  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

class Master : public Realtime {
 protected:
  using Kind = UdpPeer::Report::Kind;

  struct Peer : UdpPeer {
    using UdpPeer::UdpPeer;
    std::vector<Kind> heard;
  };

  void Request(Peer& peer, const engine::MessageWriter& request) {
    const auto port = static_cast<uint16_t>(server_.ListeningPorts().master);
    peer.SendToMaster({EndPoint::kLoopback, port}, request.Bytes());
    Exchange();
  }

  void Exchange() {
    for (int round = 0; round < 10; ++round) {
      server_.Step(0);
      for (Peer* peer : {&host, &client, &stranger}) {
        while (const auto report = peer->NextReport()) {
          peer->heard.push_back(report->kind);
          if (report->kind != Kind::kIntroduced) continue;
          EXPECT_EQ(report->text, "token");
          peer->Connect(report->from);
        }
      }
    }
  }

  // Nothing answers here, as behind another router.
  const EndPoint kInternal{EndPoint::kLoopback, 9};
  Peer host{{"game", UdpPeer::Role::kIntroducedHost}}, client{{"game"}}, stranger{{"game"}};
};

TEST_F(Master, IntroducesAClientHoursLaterAndNobodyElseGetsIn) {
  using engine::MessageWriter;
  Request(host, MessageWriter().Byte(0).Long(host.UniqueId()).Point(kInternal));
  Request(stranger, MessageWriter().Byte(0).Long(host.UniqueId()).Point(kInternal));
  Request(stranger, MessageWriter().Byte(2).Byte(1));
  stranger.Connect({EndPoint::kLoopback, host.Port()});
  Exchange();
  EXPECT_THAT(stranger.heard, ElementsAre(Kind::kConnectFailed));
  EXPECT_THAT(host.heard, IsEmpty());

  server_.Step(5 * 3600);
  Request(client, MessageWriter().Byte(2).Point(kInternal).Long(host.UniqueId()).Text("token"));
  client.Send("last words");
  client.Shutdown("bye");
  Exchange();
  EXPECT_THAT(client.heard, ElementsAre(Kind::kIntroduced, Kind::kConnected));
  EXPECT_THAT(host.heard, ElementsAre(Kind::kConnected, Kind::kData, Kind::kDisconnected));
}

// A punch may be lost on its way, so the host punches again, and stops after ten.
TEST_F(Master, AHostPunchesAgainUntilItsTriesAreSpent) {
  using engine::MessageWriter;
  using engine::Unconnected;
  engine::EventLoop loop;
  int punches = 0;
  engine::DatagramSocket silent(loop, {EndPoint::kLoopback}, [&](std::string_view bytes, EndPoint) {
    const auto message = Unconnected::Open(bytes);
    punches += message && message->kind == Unconnected::Kind::kPunch;
  });
  const EndPoint master{EndPoint::kLoopback,
                        static_cast<uint16_t>(server_.ListeningPorts().master)};
  Request(host, MessageWriter().Byte(0).Long(host.UniqueId()).Point(kInternal));
  const EndPoint itself{EndPoint::kLoopback, silent.Port()};
  const std::string request =
      MessageWriter().Byte(2).Point(itself).Long(host.UniqueId()).Text("token").Bytes();
  silent.Send(Unconnected{Unconnected::Kind::kRequest, request}.Seal(), master);
  const auto serve = [&](std::chrono::milliseconds time, int enough) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end && punches < enough) {
      server_.Step(0);
      host.NextReport();
      loop.Poll();
      std::this_thread::sleep_for(5ms);
    }
  };
  // By the wall clock, as the host counts it; the limit is only for a machine that stalls.
  serve(20s, 10);
  serve(1s, 11);
  EXPECT_EQ(punches, 10);
}

}  // namespace
}  // namespace soccer::test
