#include "support/hostile_realtime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"
#include "proto/room.pb.h"

namespace soccer::test {
namespace {

using namespace std::chrono_literals;
using Twist = HostileRealtime::Twist;

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET,
          .sin_port = htons(static_cast<uint16_t>(port)),
          .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

bool ReadAll(int socket, char* into, size_t size) {
  while (size > 0) {
    const ssize_t got = read(socket, into, size);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

std::optional<std::string> ReadFrame(int socket) {
  unsigned char head[engine::kFrameLengthBytes];
  if (!ReadAll(socket, reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  const uint32_t length = uint32_t{head[0]} << 24 | uint32_t{head[1]} << 16 |
                          uint32_t{head[2]} << 8 | uint32_t{head[3]};
  std::string content(length, '\0');
  if (!ReadAll(socket, content.data(), length)) return std::nullopt;
  return content;
}

NetObject FromServer(const char* command, NetObject payload) {
  return {{"op", realtime::kExtension}, {"c", command}, {"p", std::move(payload)}, {"from", 0}};
}

// As many rooms as one frame can carry: most with short names of control characters, some with
// names as long as a frame allows, and one of every kind of character.
std::string ThousandsOfRooms() {
  NetArray rooms;
  const auto room = [&](std::string name, int id) {
    rooms.push_back(NetArray{std::move(name), id, 2, 1, id % 2 == 0});
  };
  std::string longest;
  while (longest.size() < 20'000) longest += "A room of the longest name ever ";
  room(longest, 1);
  room("\x1b[2J\r\n\t\x7f<color=red>{0}</color>\u202e", 2);
  const size_t one =
      NetObject{
          {"gt", NetArray{NetArray{std::string("\x01\x02 room 100000"), 100000, 2, 1, false}}}}
          .ToBinary()
          .size();
  const size_t count = (NetObject::kMaxBytes - 64 * 1024) / one;
  for (size_t id = 3; id < count; ++id)
    room(fmt::format("\x01\x02 room {}", id), static_cast<int>(id));
  return FromServer(RealtimeCommands::SECONDARY_ID_ZONE_LEVEL_GET_ROOMS, {{"gt", std::move(rooms)}})
      .ToBinary();
}

// One of every kind of frame that the game reads, framed, to be sent over and over.
std::string Flood() {
  std::string all;
  const auto add = [&](const NetObject& frame) { all += engine::Framed(frame.ToBinary()); };
  add({{"op", realtime::kLagProbe}});
  add(FromServer("gc", {{"cmd", 1}}));
  add(FromServer("mpc", {{"num", 7}}));
  add(FromServer("chat", {{"name", "x"}, {"msg", "flood"}}));
  add(FromServer(RealtimeCommands::SECONDARY_ID_ZONE_LEVEL_GET_ROOMS,
                 {{"gt", NetArray{NetArray{std::string("flood"), 5, 2, 1, false}}}}));
  add({{"op", realtime::kUserCount}, {"name", "flood"}, {"users", 1}});
  add({{"op", realtime::kPublicMessage}, {"c", "flood"}, {"p", NetObject{}}, {"from", 7}});
  return all;
}

struct Link {
  int client = -1;
  int server = -1;
  std::mutex to_client;

  bool TellClient(std::string_view bytes) {
    const std::lock_guard lock(to_client);
    return WriteAll(client, bytes);
  }
  void Cut() const {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
  }
};

}  // namespace

struct HostileRealtime::State {
  int real_port = 0;
  Twist twist = Twist::kNone;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping = false;
  std::atomic<int64_t> own = 0;
  std::mutex mutex;
  std::vector<std::unique_ptr<Link>> links;
  std::vector<std::jthread> threads;
  std::jthread acceptor;

  void Accept() {
    while (!stopping) {
      const int client = accept(listener, nullptr, nullptr);
      if (client < 0) return;
      const int server = socket(AF_INET, SOCK_STREAM, 0);
      const sockaddr_in real = Loopback(real_port);
      if (connect(server, reinterpret_cast<const sockaddr*>(&real), sizeof real) != 0) {
        close(server);
        close(client);
        continue;
      }
      const std::lock_guard lock(mutex);
      if (stopping) {
        close(server);
        close(client);
        return;
      }
      Link& link = *links.emplace_back(std::make_unique<Link>());
      link.client = client;
      link.server = server;
      threads.emplace_back([this, &link] {
        while (const std::optional<std::string> frame = ReadFrame(link.client)) {
          if (!WriteAll(link.server, engine::Framed(*frame))) break;
          if (twist == Twist::kCutAfterSearch &&
              NetObject::FromBinary(*frame).GetOr<std::string>("c", "") == "room.match1v1") {
            own += 1;
            break;
          }
        }
        link.Cut();
      });
      threads.emplace_back([this, &link] { FromServer(link); });
    }
  }

  // The room of a match, twisted.
  NetObject Twisted(const NetObject& frame) const {
    auto room =
        CommonTool::GetLocalObjectFromNetObject<protobuf::RoomPlayers>(frame.Get<NetObject>("p"));
    protobuf::RoomPlayerInfoProtoc player;
    for (const auto& info : room.infos()) {
      if (!info.isrobot()) player = info;
    }
    for (int seat = 0; seat < room.infos_size(); ++seat) {
      auto& info = *room.mutable_infos(seat);
      if (twist == Twist::kTwinsInTheRoom) {
        info.set_userid(player.userid());
        info.set_nickname(player.nickname());
      } else {
        info.set_userid(900000 + seat);
        info.set_nickname(fmt::format("Stranger {}", seat));
      }
      info.set_isrobot(false);
    }
    if (twist == Twist::kEmptyRoom) room.clear_infos();
    NetObject twisted = frame;
    twisted.Put("p", CommonTool::GetNetObjectFromLocalObject(room));
    return twisted;
  }

  void Own(Link& link, std::string_view bytes) {
    if (link.TellClient(bytes)) own += static_cast<int64_t>(bytes.size());
  }

  // The server's frames, twisted.
  void FromServer(Link& link) {
    bool silent = false;
    while (const std::optional<std::string> frame = ReadFrame(link.server)) {
      if (silent) continue;
      NetObject content = NetObject::FromBinary(*frame);
      const int op = content.GetOr<int>("op", -1);
      const bool login = op == realtime::kLogin;
      if (login && twist == Twist::kLoginUnanswered) continue;
      if (login && twist == Twist::kEndlessLogin) {
        Own(link, "\xff\xff\xff\xff");
        while (!stopping && link.TellClient("A")) {
          ++own;
          std::this_thread::sleep_for(100ms);
        }
        break;
      }
      if (login && (twist == Twist::kLoginWithoutKey || twist == Twist::kLoginWithoutAddress)) {
        NetObject without;
        for (const auto& [key, value] : content.Entries()) {
          if (twist == Twist::kLoginWithoutKey && key == "udpKey") continue;
          without.Put(key,
                      twist == Twist::kLoginWithoutAddress && key == "p" ? NetObject{} : value);
        }
        Own(link, engine::Framed(without.ToBinary()));
        continue;
      }
      if (twist == Twist::kThousandsOfRooms && op == realtime::kExtension &&
          content.GetOr<std::string>("c", "") ==
              RealtimeCommands::SECONDARY_ID_ZONE_LEVEL_GET_ROOMS) {
        Own(link, engine::Framed(ThousandsOfRooms()));
        continue;
      }
      if (op == realtime::kExtension && content.GetOr<std::string>("c", "") == "api" &&
          (twist == Twist::kTwinsInTheRoom || twist == Twist::kStrangersInTheRoom ||
           twist == Twist::kEmptyRoom)) {
        Own(link, engine::Framed(Twisted(content).ToBinary()));
        continue;
      }
      if (!link.TellClient(engine::Framed(*frame))) break;
      if (login && twist == Twist::kSilentAfterLogin) silent = true;
      if (login && twist == Twist::kFloodAfterLogin) {
        const std::lock_guard lock(mutex);
        if (!stopping)
          threads.emplace_back([this, &link] {
            const std::string flood = Flood();
            while (!stopping && link.TellClient(flood)) own += static_cast<int64_t>(flood.size());
          });
      }
    }
    link.Cut();
  }
};

HostileRealtime::HostileRealtime(int real_port, Twist twist) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.real_port = real_port;
  state.twist = twist;
  state.listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (bind(state.listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(state.listener, 16) != 0 ||
      getsockname(state.listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(state.listener);
    throw std::runtime_error("cannot listen on the loopback network");
  }
  state.port = ntohs(address.sin_port);
  state.acceptor = std::jthread([&state] { state.Accept(); });
}

HostileRealtime::~HostileRealtime() {
  State& state = *state_;
  {
    const std::lock_guard lock(state.mutex);
    state.stopping = true;
    for (const auto& link : state.links) link->Cut();
  }
  shutdown(state.listener, SHUT_RDWR);
  state.acceptor.join();
  // A link's thread may start another until it sees the stop.
  for (;;) {
    std::vector<std::jthread> threads;
    {
      const std::lock_guard lock(state.mutex);
      threads.swap(state.threads);
    }
    if (threads.empty()) break;
  }
  for (const auto& link : state.links) {
    close(link->client);
    close(link->server);
  }
  close(state.listener);
}

int HostileRealtime::Port() const { return state_->port; }

int64_t HostileRealtime::SentOfItsOwn() const { return state_->own; }

}  // namespace soccer::test
