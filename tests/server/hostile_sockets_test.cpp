// Hostile peers of the realtime, rendezvous and master servers, each of the loopback network's
// addresses standing for one machine, against the real program.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/codecs.h"
#include "engine/transport/byte_budget.h"
#include "engine/transport/sockets.h"
#include "engine/transport/unconnected.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_line.h"
#include "net/protobuf/realtime_protocol.h"
#include "support/datagram_flood.h"
#include "support/raw_connection.h"
#include "support/realtime_user.h"
#include "support/server_process.h"
#include "support/test_runtime.h"
#include "support/web_client.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using engine::EndPoint;
using engine::MessageWriter;
using engine::Unconnected;
using testing::ElementsAre;

uint32_t AddressOf(int n) { return EndPoint::Parse(LoopbackAddress(n), 0)->address; }
// Those of the datagram floods, and of the players beside them.
std::string Own(int n) { return fmt::format("127.0.0.{}", n); }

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

// Connections from many addresses, which say what they are told and keep count.
class Swarm {
 public:
  Swarm(engine::EventLoop& loop, int port) : loop_(loop), port_(port) {}

  // `each` connections from each of the addresses `first` to `first + addresses - 1`.
  void Gather(int addresses, int each, int first = 1) {
    for (int address = first; address < first + addresses; ++address) {
      for (int i = 0; i < each; ++i) {
        Member& member = members_.emplace_back();
        member.stream.emplace(
            loop_, "127.0.0.1", port_,
            engine::FrameStream::Options{.local_address = AddressOf(address)},
            engine::FrameStream::Handlers{
                .on_connected = [&member] { member.connected = true; },
                .on_frame = [&member](std::string_view) { ++member.frames; },
                .on_closed = [&member](const std::string&) { member.closed = true; }});
      }
    }
  }
  // To each in turn, with the number of its turn.
  void Say(const std::function<NetObject(int)>& frame) {
    int turn = 0;
    for (Member& member : members_) member.stream->Send(frame(turn++).ToBinary());
  }

  int Connected() const {
    return Count([](const Member& m) { return m.connected; });
  }
  int Standing() const {
    return Count([](const Member& m) { return m.connected && !m.closed; });
  }
  int Answered() const {
    return Count([](const Member& m) { return m.frames > 0; });
  }

 private:
  struct Member {
    std::optional<engine::FrameStream> stream;
    bool connected = false, closed = false;
    int frames = 0;
  };
  int Count(const std::function<bool(const Member&)>& test) const {
    return static_cast<int>(std::ranges::count_if(members_, test));
  }

  engine::EventLoop& loop_;
  int port_;
  std::list<Member> members_;
};

// A UDP socket of its own at an address of the loopback network.
class Datagrams {
 public:
  explicit Datagrams(const std::string& from)
      : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      close(socket_);
      throw std::runtime_error("cannot bind " + from);
    }
  }
  Datagrams(const Datagrams&) = delete;
  ~Datagrams() { close(socket_); }

  void Send(std::string_view bytes, int port) const {
    sockaddr_in to = To(port);
    sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  int Socket() const { return socket_; }
  std::optional<std::string> Receive(std::chrono::milliseconds patience) const {
    pollfd ready{.fd = socket_, .events = POLLIN};
    if (poll(&ready, 1, static_cast<int>(patience.count())) != 1) return std::nullopt;
    std::string bytes(65536, '\0');
    const ssize_t size = recv(socket_, bytes.data(), bytes.size(), 0);
    if (size < 0) return std::nullopt;
    bytes.resize(static_cast<size_t>(size));
    return bytes;
  }

 private:
  static sockaddr_in To(int port) {
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    to.sin_addr.s_addr = htonl(EndPoint::kLoopback);
    return to;
  }

  int socket_;
};

NetObject RendezvousLogin(const std::string& name) {
  return {{"cmd", NatServerCmd::LOGIN}, {"username", name}};
}

// The rendezvous server's next answer to a device over UDP, within `patience`.
std::optional<NetObject> RendezvousAnswer(const Datagrams& device,
                                          std::chrono::milliseconds patience = 3s) {
  const auto bytes = device.Receive(patience);
  const auto content = bytes ? engine::Unframed(*bytes) : std::nullopt;
  if (!content) return std::nullopt;
  return NetObject::FromBinary(*content);
}

bool IsLoginOf(const std::optional<NetObject>& answer, const std::string& name) {
  return answer && answer->Get<std::string>("cmd") == NatServerCmd::LOGIN &&
         answer->Get<std::string>("myname") == name;
}

// The game's own calls, from 127.0.0.1, which no crowd here uses.
class Newcomer {
  static constexpr char kPassword[] = "open sesame";

 public:
  Newcomer(engine::EventLoop& loop, const ServerProcess& server)
      : loop_(loop), server_(server), web_(server.port) {
    const WebClient named(server.port);
    if (named.Call(4, 1, {{"account", "ada"}, {"password", kPassword}}).code != 0) {
      throw std::runtime_error("no named account");
    }
  }

  bool IsAnsweredSoon() const { return AnsweredSoon(web_); }
  // Into a named account, whose password is hashed.
  bool LogsInToWebSoon() const {
    const auto start = std::chrono::steady_clock::now();
    const bool answered =
        web_.Call(4, 13, {{"account", "ada"}, {"pwd", engine::Md5Hex(kPassword)}}).code == 0;
    return answered && std::chrono::steady_clock::now() - start < 3s;
  }

  bool LogsInToRealtimeSoon() {
    RealtimeUser& user = users_.emplace_back(loop_, server_.realtime_port, web_.session);
    return PollUntil(loop_, [&] { return !user.Take(realtime::kLogin).empty(); }, 3s);
  }

  bool LogsInToRendezvousSoon(const std::string& name) {
    bool heard = false;
    engine::FrameStream device(
        loop_, "127.0.0.1", server_.rendezvous_port, engine::FrameStream::Options{},
        engine::FrameStream::Handlers{.on_frame = [&](std::string_view bytes) {
          heard = NetObject::FromBinary(bytes).GetOr<std::string>("myname", "") == name;
        }});
    device.Send(RendezvousLogin(name).ToBinary());
    return PollUntil(loop_, [&] { return heard; }, 3s);
  }

 private:
  engine::EventLoop& loop_;
  const ServerProcess& server_;
  WebClient web_;
  std::list<RealtimeUser> users_;
};

// Writes all of `bytes` while the loop runs; false when the other end has closed.
bool Push(engine::EventLoop& loop, const RawConnection& connection, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent =
        send(connection.Socket(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN) return false;
    if (sent > 0) bytes.remove_prefix(static_cast<size_t>(sent));
    loop.Wait(1ms);
  }
  return true;
}

// A stream takes what it holds for its peer from its budget, gives it back once the frame is
// delivered, and is cut off when it would hold more than the half that streams may take; one
// without a budget is not.
TEST(FrameStreamBudget, HoldsWhatIsUnfinishedAndGivesItBackOnceDelivered) {
  engine::ByteBudget budget(2 << 20);
  engine::EventLoop loop;
  std::list<std::unique_ptr<engine::FrameStream>> accepted;
  std::vector<size_t> delivered;
  engine::FrameListener listener(
      loop, {EndPoint::kLoopback}, {.largest_frame = 4 << 20, .budget = &budget},
      [&](std::unique_ptr<engine::FrameStream> stream) {
        stream->Start(
            {.on_frame = [&](std::string_view frame) { delivered.push_back(frame.size()); }});
        accepted.push_back(std::move(stream));
      });

  const std::string frame = engine::Framed(std::string(700 << 10, 'x'));
  const RawConnection slow(listener.Port(), "127.0.0.1");
  ASSERT_TRUE(Push(loop, slow, std::string_view(frame).substr(0, 600 << 10)));
  EXPECT_TRUE(PollUntil(loop, [&] { return budget.Held() >= (590 << 10); }, 5s)) << budget.Held();
  EXPECT_LE(budget.Held(), size_t{700} << 10);
  ASSERT_TRUE(Push(loop, slow, std::string_view(frame).substr(600 << 10)));
  EXPECT_TRUE(PollUntil(loop, [&] { return delivered.size() == 1; }, 5s));
  EXPECT_EQ(budget.Held(), 0);

  bool cut_off = false;
  engine::FrameStream greedy(loop, "127.0.0.1", listener.Port(), {},
                             {.on_closed = [&](const std::string&) { cut_off = true; }});
  greedy.Send(std::string(1536 << 10, 'y'));
  EXPECT_TRUE(PollUntil(loop, [&] { return cut_off; }, 5s));
  EXPECT_EQ(delivered.size(), 1);
  EXPECT_EQ(budget.Held(), 0);
}

constexpr int kOutside = 200;  // the first address that no crowd below uses

// 512 connections from 64 addresses, each with an unfinished frame of the largest size: twice the
// budget in all. Those that would hold more than the streams' half of it are cut off, and the
// other half still lets a password be hashed.
TEST(HostileSockets, UnfinishedBigRealtimeFramesStayWithinTheBudget) {
  constexpr double kBudget = 64;  // megabytes
  TempFolder folder;
  ServerProcess server(folder.Path(), {"--memory-megabytes", "64"});
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  const double before = server.ResidentMegabytes();

  std::string unfinished = engine::Framed(std::string(256 << 10, 'x'));
  unfinished.pop_back();
  double most = 0;
  {
    std::list<RawConnection> attackers;
    for (int address = 1; address <= 64; ++address) {
      for (int i = 0; i < 8; ++i) {
        attackers.emplace_back(server.realtime_port, LoopbackAddress(address)).Send(unfinished);
      }
      most = std::max(most, server.ResidentMegabytes());
    }
    std::this_thread::sleep_for(500ms);
    most = std::max(most, server.ResidentMegabytes());
    EXPECT_TRUE(newcomer.IsAnsweredSoon());
    EXPECT_TRUE(newcomer.LogsInToWebSoon());
    EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
  }
  if (kIsMemoryTelling) {
    EXPECT_LT(most - before, kBudget) << before << " MB before";
    const auto settled = [&] { return server.ResidentMegabytes() - before < 50; };
    EXPECT_TRUE(PollUntil(loop, settled, 10s)) << server.ResidentMegabytes() - before;
  }
  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Every realtime place taken from 64 addresses, and every rendezvous one from 16: a newcomer from
// elsewhere takes the place of a realtime connection that has not logged in, and of a silent
// rendezvous connection of an address that holds the most.
TEST(HostileSockets, FullTotalsStillLetANewcomerIn) {
  // Thousands of connections, each an open file of this program's.
  if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  TempFolder folder;
  ServerProcess server(
      folder.Path(), {"--realtime-login-seconds", "60", "--rendezvous-first-frame-seconds", "60"});
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  const double before = server.ResidentMegabytes();

  Swarm realtime(loop, server.realtime_port), rendezvous(loop, server.rendezvous_port);
  realtime.Gather(64, 64);
  rendezvous.Gather(16, 16);
  ASSERT_TRUE(PollUntil(
      loop, [&] { return realtime.Connected() == 4096; }, 20s))
      << realtime.Connected();
  ASSERT_TRUE(PollUntil(loop, [&] { return rendezvous.Connected() == 256; }, 10s));
  // The server takes them in meanwhile, and closes none.
  PollUntil(loop, [] { return false; }, 500ms);
  EXPECT_EQ(realtime.Standing(), 4096);
  EXPECT_EQ(rendezvous.Standing(), 256);

  EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
  EXPECT_TRUE(newcomer.LogsInToRendezvousSoon("cy"));
  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  // One place each was given up, and only one.
  PollUntil(loop, [&] { return realtime.Standing() < 4096 && rendezvous.Standing() < 256; }, 3s);
  PollUntil(loop, [] { return false; }, 200ms);
  EXPECT_EQ(realtime.Standing(), 4095);
  EXPECT_EQ(rendezvous.Standing(), 255);

  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Devices that log in and then say nothing are hung up once no wait of the game's could explain
// their silence, and the places they held are free again.
TEST(HostileSockets, SilentLoggedInRendezvousLinesAreHungUp) {
  TempFolder folder;
  ServerProcess server(folder.Path(), {"--rendezvous-waiting-seconds", "3"});
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  const double before = server.ResidentMegabytes();

  Swarm devices(loop, server.rendezvous_port);
  devices.Gather(16, 16);
  devices.Say([](int turn) { return RendezvousLogin("silent" + std::to_string(turn)); });
  ASSERT_TRUE(PollUntil(
      loop, [&] { return devices.Answered() == 256; }, 10s))
      << devices.Answered();
  EXPECT_TRUE(newcomer.LogsInToRendezvousSoon("during"));
  EXPECT_TRUE(newcomer.IsAnsweredSoon());

  EXPECT_TRUE(PollUntil(loop, [&] { return devices.Standing() == 0; }, 15s)) << devices.Standing();
  EXPECT_TRUE(newcomer.LogsInToRendezvousSoon("after"));
  EXPECT_TRUE(newcomer.IsAnsweredSoon());

  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// 1,200 UDP logins from four addresses, each from a port of its own, where the server has room for
// 1,024 devices: the four keep their shares, and a device from elsewhere logs in.
TEST(HostileSockets, UdpLoginFloodsLeaveRoomForOthers) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  const double before = server.ResidentMegabytes();
  const int port = server.rendezvous_udp_port;

  const Datagrams waiting("127.0.0.1");
  waiting.Send(engine::Framed(RendezvousLogin("waiting").ToBinary()), port);
  ASSERT_TRUE(IsLoginOf(RendezvousAnswer(waiting), "waiting"));

  // In small groups, each answered before the next, so that none is lost on its way.
  std::list<Datagrams> flood;
  int answered = 0;
  for (int address = 1; address <= 4; ++address) {
    for (int group = 0; group < 6; ++group) {
      std::vector<const Datagrams*> sent;
      for (int i = 0; i < 50; ++i) {
        const Datagrams& device = flood.emplace_back(LoopbackAddress(address));
        device.Send(
            engine::Framed(RendezvousLogin(fmt::format("flood{}", flood.size())).ToBinary()), port);
        sent.push_back(&device);
      }
      for (const Datagrams* device : sent) answered += RendezvousAnswer(*device).has_value();
    }
  }
  EXPECT_EQ(answered, 1200);

  const Datagrams late(LoopbackAddress(kOutside));
  late.Send(engine::Framed(RendezvousLogin("late").ToBinary()), port);
  EXPECT_TRUE(IsLoginOf(RendezvousAnswer(late), "late"));
  waiting.Send(
      engine::Framed(
          NetObject{{"cmd", NatServerCmd::GET_USER_INFO}, {"username", "waiting"}}.ToBinary()),
      port);
  const auto online = RendezvousAnswer(waiting);
  EXPECT_TRUE(online && online->Get<bool>("online"));
  EXPECT_TRUE(newcomer.IsAnsweredSoon());

  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

std::string Registration(int64_t id) {
  const std::string request =
      MessageWriter().Byte(0).Long(id).Point({EndPoint::kLoopback, 9}).Bytes();
  return Unconnected{Unconnected::Kind::kRequest, request}.Seal();
}

bool IsOfKind(const std::optional<std::string>& datagram, Unconnected::Kind kind) {
  const auto message = datagram ? Unconnected::Open(*datagram) : std::nullopt;
  return message && message->kind == kind;
}

// 240,000 registrations from four addresses, more than the master server keeps: a host that waits
// is still introduced, and a new one from elsewhere is kept.
TEST(HostileSockets, RegistrationFloodsFlushNoWaitingHost) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  const double before = server.ResidentMegabytes();
  const int port = server.master_port;

  const Datagrams host("127.0.0.1");
  constexpr int64_t kWaitingHost = 1;
  host.Send(Registration(kWaitingHost), port);
  ASSERT_TRUE(IsOfKind(host.Receive(3s), Unconnected::Kind::kReceipt));

  std::list<Datagrams> flooders;
  for (int address = 1; address <= 4; ++address) flooders.emplace_back(LoopbackAddress(address));
  int64_t next = 1000;
  int receipts = 0;
  for (int round = 0; round < 1200; ++round) {
    // Each round is answered before the next, so that the server takes in every one.
    for (const Datagrams& flooder : flooders) {
      for (int i = 0; i < 50; ++i) flooder.Send(Registration(next++), port);
    }
    for (const Datagrams& flooder : flooders) {
      for (int i = 0; i < 50 && IsOfKind(flooder.Receive(1s), Unconnected::Kind::kReceipt); ++i) {
        ++receipts;
      }
    }
  }
  EXPECT_GT(receipts, 230'000);
  EXPECT_TRUE(newcomer.IsAnsweredSoon());

  const Datagrams client(LoopbackAddress(kOutside));
  const std::string asking = MessageWriter()
                                 .Byte(2)
                                 .Point({EndPoint::kLoopback, 9})
                                 .Long(kWaitingHost)
                                 .Text("token")
                                 .Bytes();
  client.Send(Unconnected{Unconnected::Kind::kRequest, asking}.Seal(), port);
  EXPECT_TRUE(IsOfKind(host.Receive(3s), Unconnected::Kind::kIntroduction));
  EXPECT_TRUE(IsOfKind(client.Receive(3s), Unconnected::Kind::kIntroduction));

  const Datagrams another(LoopbackAddress(kOutside + 1));
  another.Send(Registration(2), port);
  EXPECT_TRUE(IsOfKind(another.Receive(3s), Unconnected::Kind::kReceipt));

  if (kIsMemoryTelling) EXPECT_LT(server.ResidentMegabytes() - before, 50);
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// A user of the realtime server with the UDP line that the game keeps beside his connection, from
// whichever address his phone has at the moment.
class LineUser {
 public:
  // His web calls come from `web_from`, his connection from `from`.
  LineUser(engine::EventLoop& loop, const ServerProcess& server, const std::string& web_from,
           const std::string& from = "127.0.0.1")
      : user(loop, server.realtime_port, WebClient(server.port, "", web_from).session, from),
        loop_(loop),
        port_(server.realtime_udp_port) {
    std::vector<NetObject> login;
    PollUntil(loop, [&] { return !(login = user.Take(realtime::kLogin)).empty(); }, 3s);
    if (login.empty()) throw std::runtime_error("no realtime login");
    reply = login.front();
    key_ = reply.Get<int64_t>("udpKey");
    secret_ = user.LineKey(reply);
  }

  // His next datagram, tagged as his.
  std::string Seal(const NetObject& frame) {
    return said.emplace_back(
        realtime::Seal(frame, key_, ++said_number_, secret_, realtime::Way::kToServer));
  }
  std::string GameCommand(int number) {
    return Seal({{"op", realtime::kExtension},
                 {"c", "game.gcu"},
                 {"p", NetObject{{"number", number}}},
                 {"r", user.room}});
  }
  void Send(const Datagrams& from, std::string_view datagram) const { from.Send(datagram, port_); }

  // The next datagram at `at` that the server tagged for him.
  std::optional<NetObject> Receive(const Datagrams& at,
                                   std::chrono::milliseconds patience = kPromptly) {
    const auto bytes = at.Receive(patience);
    if (bytes) heard.push_back(*bytes);
    return bytes ? Open(*bytes) : std::nullopt;
  }
  // What the server tagged for him; empty for anything else.
  std::optional<NetObject> Open(std::string_view bytes) const {
    const auto datagram = realtime::Sealed::Open(bytes);
    if (!datagram || !datagram->IsTaggedWith(secret_, realtime::Way::kToClient)) {
      return std::nullopt;
    }
    return datagram->frame;
  }
  // Sends `datagram` from `at` and answers the challenge that comes back there over his
  // connection, as the game does; true once the server says that the line is there.
  bool MoveLineTo(const Datagrams& at, std::string_view datagram) {
    Send(at, datagram);
    const auto challenge = Receive(at);
    if (!challenge || challenge->Get<int>("op") != realtime::kProveUdp) return false;
    user.Send(
        {{"op", realtime::kProveUdp}, {"challenge", challenge->Get<std::string>("challenge")}});
    return PollUntil(loop_, [&] { return !user.Take(realtime::kOpenUdp).empty(); }, 3s);
  }

  RealtimeUser user;
  // What the network saw of him: the server's login reply, and the datagrams both ways.
  NetObject reply;
  std::vector<std::string> said, heard;

 private:
  engine::EventLoop& loop_;
  int port_;
  int64_t key_ = 0;
  std::string secret_;
  int64_t said_number_ = 0;
};

// Ann makes a room for two and Bob joins it.
bool SitTogether(engine::EventLoop& loop, LineUser& ann, LineUser& bob) {
  ann.user.Ask("room.createRoom", {{"roomName", "Den"},
                                   {"pwd", ""},
                                   {"pn", 3},
                                   {"maxUser", 2},
                                   {"hostId", int64_t{0}},
                                   {"isLottery", false}});
  if (!PollUntil(loop, [&] { return ann.user.room != 0; }, 3s)) return false;
  bob.user.Join(ann.user.room);
  return PollUntil(loop, [&] { return bob.user.room == ann.user.room; }, 3s);
}

// The numbers of the game commands that reach `at` for `user`: those that come within `patience`
// of each other, the first within `kPromptly`.
std::vector<int> CommandsAt(LineUser& user, const Datagrams& at,
                            std::chrono::milliseconds patience = 300ms) {
  std::vector<int> numbers;
  for (auto wait = std::chrono::milliseconds(kPromptly); const auto frame = user.Receive(at, wait);
       wait = patience) {
    if (frame->GetOr<std::string>("c", "") == "gcu") {
      numbers.push_back(frame->Get<NetObject>("p").Get<int>("number"));
    }
  }
  return numbers;
}

// Whatever reaches `at` at all, tagged or not.
int DatagramsAt(const Datagrams& at, std::chrono::milliseconds patience = 300ms) {
  int count = 0;
  while (at.Receive(patience)) ++count;
  return count;
}

// Someone who reads the players' datagrams on the network sends them again from an address of his
// own, and one of them fifty times: the line stays where it was, nothing reaches him, and each
// command is taken once. The line moves only when the player's own connection answers for the new
// address, as a phone's does when it changes networks, and the match goes on there.
TEST(HostileSockets, CapturedDatagramsNeitherMoveTheLineNorCountTwice) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  LineUser ann(loop, server, LoopbackAddress(2)), bob(loop, server, LoopbackAddress(3));
  ASSERT_TRUE(SitTogether(loop, ann, bob));

  const Datagrams anns_phone(LoopbackAddress(2)), bobs_phone(LoopbackAddress(3));
  const Datagrams thief(LoopbackAddress(4));
  const std::string anns_opening = ann.Seal({{"op", realtime::kOpenUdp}});
  ASSERT_TRUE(ann.MoveLineTo(anns_phone, anns_opening));
  ASSERT_TRUE(bob.MoveLineTo(bobs_phone, bob.Seal({{"op", realtime::kOpenUdp}})));

  const std::string first = ann.GameCommand(1);
  ann.Send(anns_phone, first);
  EXPECT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(1));

  for (int i = 0; i < 50; ++i) {
    ann.Send(thief, anns_opening);
    ann.Send(thief, first);
  }
  // And fifty times from the player's own address, as a copy under his name would come.
  const std::string second = ann.GameCommand(2);
  for (int i = 0; i < 50; ++i) ann.Send(anns_phone, second);
  ann.Send(anns_phone, first);
  EXPECT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(2));
  bob.Send(bobs_phone, bob.GameCommand(3));
  EXPECT_THAT(CommandsAt(ann, anns_phone), ElementsAre(3));
  // The server reads its datagrams in turn, so by now it has read all of his as well.
  EXPECT_EQ(DatagramsAt(thief), 0);
  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  EXPECT_TRUE(newcomer.LogsInToWebSoon());

  // The phone comes to another network: what it sends from there is taken once its connection has
  // answered for it, and what comes for it goes there.
  const Datagrams anns_new_network(LoopbackAddress(5));
  ASSERT_TRUE(ann.MoveLineTo(anns_new_network, ann.GameCommand(4)));
  ann.Send(anns_new_network, ann.GameCommand(5));
  EXPECT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(5));
  bob.Send(bobs_phone, bob.GameCommand(6));
  EXPECT_THAT(CommandsAt(ann, anns_new_network), ElementsAre(6));
  EXPECT_EQ(DatagramsAt(anns_phone), 0);

  EXPECT_TRUE(newcomer.IsAnsweredSoon());
  EXPECT_TRUE(newcomer.LogsInToWebSoon());
  EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// Someone who reads every byte that goes between a player and the server, both ways, over the
// connection and over the line, and makes of it whatever datagrams he can.
class Eavesdropper {
 public:
  void Read(const NetObject& frame) {
    for (const auto& [key, value] : frame.Entries()) {
      if (const auto* text = std::get_if<std::string>(&value.Value())) found_.push_back(*text);
      if (const auto* bytes = std::get_if<NetBytes>(&value.Value())) found_.push_back(bytes->data);
      if (const auto* inner = std::get_if<NetObject>(&value.Value())) Read(*inner);
    }
  }
  void Read(const LineUser& player) {
    Read(player.user.login);
    Read(player.reply);
    for (const auto* datagrams : {&player.said, &player.heard}) {
      for (const std::string& bytes : *datagrams) {
        read_.push_back(bytes);
        if (const auto datagram = realtime::Sealed::Open(bytes)) Read(datagram->frame);
      }
    }
  }

  // `command` on `line`, far ahead of the player's own numbers: tagged under each value that he has
  // read and under each key that two of them would agree on, one of them taken as a private key;
  // and each datagram that he has read, with `command` in it under its own tag.
  std::vector<std::string> Forgeries(const NetObject& command, int64_t line) const {
    std::vector<std::string> keys = found_;
    for (const std::string& own : found_) {
      for (const std::string& other : found_) {
        try {
          const engine::X25519Keys as_own{own, engine::X25519PublicKey(own)};
          keys.push_back(realtime::GamesLineKey(as_own, other));
          keys.push_back(realtime::ServersLineKey(as_own, other));
        } catch (const engine::CodecError&) {
          // Not 32 bytes, or nothing to agree on.
        }
      }
    }
    std::vector<std::string> forged;
    int64_t number = 1000;
    for (const std::string& key : keys) {
      forged.push_back(realtime::Seal(command, line, ++number, key, realtime::Way::kToServer));
    }
    for (const std::string& bytes : read_) {
      const auto datagram = realtime::Sealed::Open(bytes);
      if (!datagram) continue;
      NetObject changed = datagram->frame;
      for (const auto& [key, value] : command.Entries()) changed.Put(key, value);
      forged.push_back(changed.ToBinary() + std::string(datagram->tag));
    }
    return forged;
  }

 private:
  std::vector<std::string> found_, read_;
};

// He reads the login both ways, with the public keys that the two ends swap, and every datagram,
// and sends what he makes of them under the player's own address: none of it reaches the other
// player, whose match goes on.
TEST(HostileSockets, AReaderOfTheWholeExchangeCannotForgeADatagram) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  LineUser ann(loop, server, LoopbackAddress(2)), bob(loop, server, LoopbackAddress(3));
  ASSERT_TRUE(SitTogether(loop, ann, bob));
  const Datagrams anns_phone(LoopbackAddress(2)), bobs_phone(LoopbackAddress(3));
  ASSERT_TRUE(ann.MoveLineTo(anns_phone, ann.Seal({{"op", realtime::kOpenUdp}})));
  ASSERT_TRUE(bob.MoveLineTo(bobs_phone, bob.Seal({{"op", realtime::kOpenUdp}})));
  ann.Send(anns_phone, ann.GameCommand(1));
  ASSERT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(1));
  bob.Send(bobs_phone, bob.GameCommand(2));
  ASSERT_THAT(CommandsAt(ann, anns_phone), ElementsAre(2));

  Eavesdropper reader;
  reader.Read(ann);
  reader.Read(bob);
  const std::vector<std::string> forged = reader.Forgeries({{"op", realtime::kExtension},
                                                            {"c", "game.gcu"},
                                                            {"p", NetObject{{"number", 99}}},
                                                            {"r", ann.user.room}},
                                                           ann.reply.Get<int64_t>("udpKey"));
  ASSERT_GT(forged.size(), 10u);
  for (const std::string& datagram : forged) ann.Send(anns_phone, datagram);
  ann.Send(anns_phone, ann.GameCommand(3));
  EXPECT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(3));
  bob.Send(bobs_phone, bob.GameCommand(4));
  EXPECT_THAT(CommandsAt(ann, anns_phone), ElementsAre(4));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// A player who sends datagrams of his own far faster than a match could, each tagged and new: the
// other gets no more than a match's share of them, and his line carries on once he slows down.
TEST(HostileSockets, ALineFasterThanAMatchIsHeldToAMatchsShare) {
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  LineUser ann(loop, server, Own(44), Own(44)), bob(loop, server, Own(45), Own(45));
  ASSERT_TRUE(SitTogether(loop, ann, bob));
  const Datagrams anns_phone(Own(44)), bobs_phone(Own(45));
  ASSERT_TRUE(ann.MoveLineTo(anns_phone, ann.Seal({{"op", realtime::kOpenUdp}})));
  ASSERT_TRUE(bob.MoveLineTo(bobs_phone, bob.Seal({{"op", realtime::kOpenUdp}})));

  std::vector<std::string> datagrams;
  for (int number = 0; number < 1000; ++number) datagrams.push_back(ann.GameCommand(number));
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& datagram : datagrams) ann.Send(anns_phone, datagram);
  const std::vector<int> heard = CommandsAt(bob, bobs_phone);
  // A second's share at once, and what comes back of it while the server reads them, as its clock
  // counts in tenths of a second: it has read the last that bob heard before he heard it, and he
  // waited 300 ms for more after that.
  const std::chrono::duration<double> reading = std::chrono::steady_clock::now() - start - 300ms;
  EXPECT_GE(heard.size(), 100u);
  EXPECT_LE(static_cast<double>(heard.size()), 120 * (1 + reading.count() + 0.1))
      << reading.count() << " s reading";
  std::this_thread::sleep_for(1s);
  ann.Send(anns_phone, ann.GameCommand(1000));
  EXPECT_THAT(CommandsAt(bob, bobs_phone), ElementsAre(1000));
  EXPECT_EQ(server.End(SIGTERM), 0);
}

// What the kernel has dropped at the server's UDP socket on `port` of loopback, for want of room.
int64_t DroppedAt(int port) {
  std::ifstream table("/proc/net/udp");
  const std::string local = fmt::format("0100007F:{:04X}", port);
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string slot, address, field;
    fields >> slot >> address;
    if (address != local) continue;
    // The drops are the last of the line's thirteen fields.
    while (fields >> field) {
    }
    return std::stoll(field);
  }
  throw std::runtime_error("no such socket");
}

// One side's game commands over the line, and when each reached the other side.
struct Sent {
  std::vector<std::chrono::steady_clock::time_point> at;
  std::vector<std::optional<double>> milliseconds;

  int OnTime(double most) const {
    return static_cast<int>(
        std::ranges::count_if(milliseconds, [most](const auto& ms) { return ms && *ms <= most; }));
  }
  int Arrived() const { return OnTime(std::numeric_limits<double>::infinity()); }
  double Slowest() const {
    double slowest = 0;
    for (const auto& ms : milliseconds) slowest = std::max(slowest, ms.value_or(0));
    return slowest;
  }
};

// Each of the two sends a game command over his line 20 times a second, as in a busy match, for
// `seconds`; the other's phone notes when each comes.
std::pair<Sent, Sent> PlayOverTheLine(LineUser& ann, const Datagrams& anns_phone, LineUser& bob,
                                      const Datagrams& bobs_phone, int room,
                                      std::chrono::seconds seconds) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kInterval = 50ms;
  const auto command = [room](int number) -> NetObject {
    return {{"op", realtime::kExtension},
            {"c", "game.gcu"},
            {"p", NetObject{{"number", number}}},
            {"r", room}};
  };
  std::pair<Sent, Sent> sent;
  const int total = static_cast<int>(seconds / kInterval);
  const Clock::time_point start = Clock::now(), end = start + seconds + 1s;
  struct Side {
    LineUser& user;
    const Datagrams& phone;
    Sent& own;
    Sent& others;
  };
  const std::array<Side, 2> sides{Side{ann, anns_phone, sent.first, sent.second},
                                  Side{bob, bobs_phone, sent.second, sent.first}};
  for (Clock::time_point now = start; now < end; now = Clock::now()) {
    const int due = std::min(total, static_cast<int>((now - start) / kInterval) + 1);
    for (const Side& side : sides) {
      while (std::ssize(side.own.at) < due) {
        const int number = static_cast<int>(side.own.at.size());
        side.own.at.push_back(Clock::now());
        side.own.milliseconds.emplace_back();
        side.user.Send(side.phone, side.user.Seal(command(number)));
      }
    }
    std::array<pollfd, 2> ready{pollfd{.fd = anns_phone.Socket(), .events = POLLIN},
                                pollfd{.fd = bobs_phone.Socket(), .events = POLLIN}};
    poll(ready.data(), ready.size(), 1);
    for (const Side& side : sides) {
      while (const auto bytes = side.phone.Receive(0ms)) {
        const Clock::time_point came = Clock::now();
        const auto frame = side.user.Open(*bytes);
        if (!frame || frame->GetOr<std::string>("c", "") != "gcu") continue;
        const int number = frame->Get<NetObject>("p").Get<int>("number");
        if (number < 0 || number >= std::ssize(side.others.at)) continue;
        side.others.milliseconds[number] = (came - side.others.at[number]) / 1.0ms;
      }
    }
  }
  return sent;
}

// A flood of small datagrams at the realtime server's UDP port, about 230,000 a second from one
// address and then from two, carrying a live line's id, an unknown one, or junk: the two players of
// a match that goes on over their lines meanwhile get their commands as promptly as without it, and
// others are answered and log in.
// The address sanitizer makes the server's own work several times slower than the flood can be
// sent, so under it the flood only shows that nothing breaks, and the match is not timed.
TEST(HostileSockets, AFloodOfDatagramsLeavesAMatchItsLine) {
  // What a command may take on its way between the two and still count as on time: on loopback it
  // takes well under a millisecond, and a game's frame is 17 ms.
  constexpr double kOnTime = 20;
  constexpr int kFloodPerSecond = 230'000;
  constexpr auto kFlood = 15s;
  TempFolder folder;
  ServerProcess server(folder.Path());
  engine::EventLoop loop;
  Newcomer newcomer(loop, server);
  LineUser ann(loop, server, Own(41), Own(41)), bob(loop, server, Own(42), Own(42));
  ASSERT_TRUE(SitTogether(loop, ann, bob));
  const Datagrams anns_phone(Own(41)), bobs_phone(Own(42));
  ASSERT_TRUE(ann.MoveLineTo(anns_phone, ann.Seal({{"op", realtime::kOpenUdp}})));
  ASSERT_TRUE(bob.MoveLineTo(bobs_phone, bob.Seal({{"op", realtime::kOpenUdp}})));
  const auto usual = PlayOverTheLine(ann, anns_phone, bob, bobs_phone, ann.user.room, 1s);
  ASSERT_EQ(usual.first.Arrived() + usual.second.Arrived(), 40);
  std::cout << fmt::format("Without a flood the slowest command took {:.2f} ms\n",
                           std::max(usual.first.Slowest(), usual.second.Slowest()));
  const double before = server.ResidentMegabytes();

  // Of 77 bytes each, as the attacker sent them.
  constexpr size_t kSize = 77;
  const auto sized = [](NetObject frame) {
    std::string bytes;
    for (std::string padding; (bytes = frame.ToBinary()).size() + realtime::kTagBytes < kSize;) {
      frame.Put("x", padding += 'x');
    }
    return bytes + std::string(realtime::kTagBytes, 't');
  };
  const NetObject command{{"op", realtime::kExtension}};
  const std::vector<std::string> kinds = {
      sized(NetObject(command).Put("udpKey", ann.reply.Get<int64_t>("udpKey")).Put("n", 7)),
      sized(NetObject(command).Put("udpKey", int64_t{12345}).Put("n", 7)),
      std::string(kSize, '\x5a')};
  ASSERT_THAT(kinds, testing::Each(testing::SizeIs(kSize)));

  for (const int addresses : {1, 2}) {
    SCOPED_TRACE(fmt::format("from {} addresses", addresses));
    const int64_t dropped = DroppedAt(server.realtime_udp_port);
    const double processor = server.ProcessorSeconds();
    const double looped = server.ProcessorSeconds("switchboard");
    const auto start = std::chrono::steady_clock::now();
    // Each address's half from each of two threads, which a busy machine starves less than one.
    std::list<DatagramFlood> floods;
    for (int i = 0; i < 2 * addresses; ++i) {
      floods.emplace_back(Own(40 + 3 * (i / 2)), server.realtime_udp_port, kinds,
                          kFloodPerSecond / 2);
    }
    const auto [anns, bobs] =
        PlayOverTheLine(ann, anns_phone, bob, bobs_phone, ann.user.room, kFlood);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double flooded = server.ProcessorSeconds() - processor;
    const double switchboard = server.ProcessorSeconds("switchboard") - looped;
    EXPECT_TRUE(newcomer.IsAnsweredSoon());
    EXPECT_TRUE(newcomer.LogsInToWebSoon());
    EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
    double per_second = 0;
    for (DatagramFlood& flood : floods) per_second += flood.Stop();
    // The flood must have been as heavy as the attack's.
    EXPECT_GT(per_second, 0.9 * kFloodPerSecond * addresses);

    const int sent = static_cast<int>(anns.at.size() + bobs.at.size());
    const int on_time = anns.OnTime(kOnTime) + bobs.OnTime(kOnTime);
#ifndef SOCCER_UNDER_ADDRESS_SANITIZER
    EXPECT_GE(on_time, 0.97 * sent) << anns.OnTime(kOnTime) << " and " << bobs.OnTime(kOnTime)
                                    << " of " << anns.at.size() << " each";
#endif
    std::cout << fmt::format(
        "From {} addresses, {:.0f} datagrams a second: {} of {} commands on time ({} and {}, "
        "{} arrived at all); the server used {:.1f} s of processor time in {:.1f} s, its loop "
        "{:.1f} s; the kernel dropped {} datagrams at its socket\n",
        addresses, per_second, on_time, sent, anns.OnTime(kOnTime), bobs.OnTime(kOnTime),
        anns.Arrived() + bobs.Arrived(), flooded, seconds, switchboard,
        DroppedAt(server.realtime_udp_port) - dropped);
    EXPECT_TRUE(newcomer.IsAnsweredSoon());
    EXPECT_TRUE(newcomer.LogsInToRealtimeSoon());
  }
  if (kIsMemoryTelling) {
    EXPECT_LT(server.PeakResidentMegabytes() - before, 256) << before << " MB before";
  }
  EXPECT_EQ(server.End(SIGTERM), 0);
}

}  // namespace
}  // namespace soccer::test
