#include "server/introduction/rendezvous_server.h"

#include <algorithm>
#include <set>

#include "engine/platform/codecs.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer::server {
namespace {

using namespace NatServerCmd;
using engine::EndPoint;
using Stream = std::unique_ptr<engine::FrameStream>;

constexpr engine::FrameStream::Options kLimits{.largest_frame = 4096, .largest_backlog = 256 << 10};
constexpr size_t kMostDevices = 1024, kMostListed = 50;
constexpr size_t kLongestName = 128;     // bytes
constexpr double kLongestSilence = 200;  // seconds: three heartbeats of a UDP device
// Seconds. The connection that a device punches from keeps its router's door open; the game gives
// up punching after half a minute.
constexpr double kPunchLinger = 60;

// The two protocols have different words for the same thing.
NetObject WithPoint(NetObject frame, EndPoint point, bool is_tcp) {
  return frame.Put(is_tcp ? "remoteip" : "ip", point.Address())
      .Put(is_tcp ? "remoteport" : "port", int{point.port});
}

size_t PerAddress(const Limits& limits) {
  return static_cast<size_t>(limits.rendezvous_connections_per_address);
}

NetObject Farewell(const char* why) { return {{"cmd", LOGOUT}, {"msg", why}}; }

// Over UDP the two devices agree on their path's key: each one's public key goes on to the other
// with the call and with its answer, when it is one.
NetObject WithPublicKey(NetObject frame, const NetObject& from) {
  const NetValue* key = from.Find("udpPublic");
  if (!key || !key->Is<NetBytes>() || key->As<NetBytes>().data.size() != engine::kX25519KeyBytes) {
    return frame;
  }
  return std::move(frame.Put("udpPublic", *key));
}

engine::FrameStream::Options StreamOptions(engine::ByteBudget* budget) {
  engine::FrameStream::Options options = kLimits;
  options.budget = budget;
  return options;
}

// The address that holds the most, and how many it holds; none when `counts` is empty.
std::pair<uint32_t, size_t> Largest(const std::map<uint32_t, size_t>& counts) {
  const auto largest =
      std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  if (largest == counts.end()) return {0, 0};
  return {largest->first, largest->second};
}

}  // namespace

RendezvousServer::RendezvousServer(Switchboard& board, EndPoint tcp, EndPoint udp, EndPoint punch,
                                   const Limits& limits, engine::ByteBudget* budget)
    : board_(board),
      most_connections_(limits.rendezvous_connections),
      patience_(limits.rendezvous_first_frame_seconds),
      waiting_patience_(limits.rendezvous_waiting_seconds),
      most_udp_devices_from_one_address_(limits.rendezvous_devices_per_address),
      main_listener_(board.Loop(), tcp, StreamOptions(budget),
                     [this](Stream stream) { Accept(std::move(stream), false); },
                     {.most_from_one_address = PerAddress(limits)}),
      punch_listener_(board.Loop(), punch, StreamOptions(budget),
                      [this](Stream stream) { Accept(std::move(stream), true); },
                      {.most_from_one_address = PerAddress(limits)}),
      udp_(board.Loop(), udp, std::bind_front(&RendezvousServer::OnDatagram, this)) {
  board.OnTick([this] {
    std::erase_if(udp_devices_, [this](const auto& entry) {
      return board_.Now() - entry.second.last_heard > kLongestSilence;
    });
    HangUpSilent();
  });
}

void RendezvousServer::Accept(Stream stream, bool is_punch_port) {
  if (connections_.size() >= most_connections_ && !MakeRoomFor(stream->Remote().address)) return;
  const Line line{stream->Remote(), ++last_connection_};
  const auto on_frame = [=, this](std::string_view bytes) {
    Connection& connection = connections_.at(line.connection);
    connection.has_spoken = true;
    connection.last_heard = board_.Now();
    try {
      const NetObject frame = NetObject::FromBinary(bytes);
      is_punch_port ? OnPunchFrame(line, frame) : OnFrame(line, frame);
    } catch (const DecodeError&) {
      HangUp(line);
    }
  };
  stream->Start({.on_frame = on_frame, .on_closed = [=, this](const auto&) { HangUp(line); }});
  connections_[line.connection] = {line, std::move(stream), is_punch_port, false, board_.Now()};
}

bool RendezvousServer::MakeRoomFor(uint32_t address) {
  std::map<uint32_t, size_t> counts;
  for (const auto& [id, connection] : connections_) ++counts[connection.line.point.address];
  const auto [largest, held] = Largest(counts);
  if (held <= counts[address] + 1) return false;
  const Connection* silent = nullptr;
  for (const auto& [id, connection] : connections_) {
    if (connection.line.point.address != largest) continue;
    if (!silent || connection.last_heard < silent->last_heard) silent = &connection;
  }
  HangUp(silent->line);
  return true;
}

// Anybody can send a datagram from as many ports as he likes, so an address that holds its share
// gives up its longest-silent device; when all are taken, the address that holds the most does.
bool RendezvousServer::MakeUdpRoomFor(uint32_t address) {
  const auto is_from = [](uint32_t where) {
    return [where](const auto& entry) { return entry.second.line.point.address == where; };
  };
  uint32_t giver = address;
  if (const auto own = std::ranges::count_if(udp_devices_, is_from(address));
      static_cast<size_t>(own) < most_udp_devices_from_one_address_) {
    if (udp_devices_.size() < kMostDevices) return true;
    std::map<uint32_t, size_t> counts;
    for (const auto& [name, device] : udp_devices_) ++counts[device.line.point.address];
    const auto [largest, held] = Largest(counts);
    if (held <= static_cast<size_t>(own) + 1) return false;
    giver = largest;
  }
  auto silent = udp_devices_.end();
  for (auto entry = udp_devices_.begin(); entry != udp_devices_.end(); ++entry) {
    if (!is_from(giver)(*entry)) continue;
    if (silent == udp_devices_.end() || entry->second.last_heard < silent->second.last_heard) {
      silent = entry;
    }
  }
  udp_devices_.erase(silent);
  return true;
}

void RendezvousServer::HangUp(Line line) {
  std::erase_if(tcp_devices_, [&](const auto& entry) { return entry.second.line == line; });
  connections_.erase(line.connection);
}

// A device that waits to be called says nothing on its line, which must stay open while it waits:
// that is where the other device punches to. It is hung up only long after any wait of the game's
// would have ended. Every other connection has a few seconds to speak, and one on the punch port is
// through once its punch is.
void RendezvousServer::HangUpSilent() {
  std::set<int> waiting;
  for (const auto& [name, device] : tcp_devices_) waiting.insert(device.line.connection);
  std::vector<Line> silent;
  for (const auto& [id, connection] : connections_) {
    const bool has_punched = connection.is_punch_port && connection.has_spoken;
    const double patience =
        waiting.contains(id) ? waiting_patience_ : (has_punched ? kPunchLinger : patience_);
    if (board_.Now() - connection.last_heard > patience) silent.push_back(connection.line);
  }
  for (const Line& line : silent) HangUp(line);
}

void RendezvousServer::OnDatagram(std::string_view bytes, EndPoint sender) try {
  if (const auto content = engine::Unframed(bytes)) {
    OnFrame({sender}, NetObject::FromBinary(*content));
  }
} catch (const DecodeError&) {
  // Anybody can send a datagram; a broken one is simply lost.
}

void RendezvousServer::Send(Line line, const NetObject& frame) {
  line.IsTcp() ? connections_.at(line.connection).stream->Send(frame.ToBinary())
               : udp_.Send(engine::Framed(frame.ToBinary()), line.point);
}

void RendezvousServer::OnFrame(Line line, const NetObject& frame) {
  const std::string& command = frame.Get<std::string>("cmd");
  if (command == LOGIN) return LogIn(line, frame);

  // A device is known by its line, whatever name the frame claims.
  Directory& devices = DirectoryOf(line);
  const auto sender =
      std::ranges::find_if(devices, [&](const auto& entry) { return entry.second.line == line; });
  if (sender == devices.end()) return;
  sender->second.last_heard = board_.Now();

  if (command == CALL_SOMEONE) {
    Call(*sender, frame);
  } else if (command == B_TO_SERVER_TO_A) {
    NetObject answer{{"cmd", command}, {line.IsTcp() ? "name" : "bname", sender->first}};
    Introduce(*sender, frame.Get<std::string>(line.IsTcp() ? "maincallname" : "aname"),
              line.IsTcp() ? std::move(answer) : WithPublicKey(std::move(answer), frame));
  } else if (command == LOGOUT) {
    Send(line, Farewell("logged out"));
    devices.erase(sender);
  } else if (command == GET_USER_INFO) {
    const std::string& name = frame.Get<std::string>("username");
    Send(line, {{"cmd", command}, {"username", name}, {"online", devices.contains(name)}});
  } else if (command == GET_ALL_USER_INFO) {
    NetArray names;
    for (const auto& [name, device] : devices) {
      if (names.size() < kMostListed) names.push_back(NetArray{NetValue(name)});
    }
    Send(line, {{"cmd", command}, {"arr", std::move(names)}});
  }
}

// A second connection speaks for a device only from that device's address.
void RendezvousServer::OnPunchFrame(Line line, const NetObject& frame) {
  const std::string& command = frame.Get<std::string>("cmd");
  const bool is_call = command == CALL_SOMEONE;
  if (!is_call && command != RESET_MY_ENDPOINT) return;
  if (!is_call) {
    Send(line,
         {{"cmd", command}, {"natip", line.point.Address()}, {"natport", int{line.point.port}}});
  }
  const auto device = tcp_devices_.find(frame.Get<std::string>(is_call ? "aname" : "name"));
  if (device == tcp_devices_.end() || device->second.line.point.address != line.point.address)
    return;
  device->second.public_point = line.point;
  if (is_call) Call(*device, frame);
}

void RendezvousServer::LogIn(Line line, const NetObject& frame) {
  const std::string& name = frame.Get<std::string>("username");
  const Device device{line, line.point, frame.GetOr<std::string>("localip", ""),
                      frame.GetOr("localport", 0), board_.Now()};
  Directory& devices = DirectoryOf(line);
  std::erase_if(devices, [&](const auto& entry) { return entry.second.line == line; });
  if (name.size() > kLongestName) return Send(line, Farewell("refused"));
  // A name taken over leaves its place to the newcomer.
  if (const auto former = devices.find(name); former != devices.end()) {
    Send(former->second.line, Farewell("logged in elsewhere"));
    devices.erase(former);
  }
  if (line.IsTcp() ? devices.size() == kMostDevices : !MakeUdpRoomFor(line.point.address)) {
    return Send(line, Farewell("refused"));
  }
  devices.emplace(name, device);
  Send(line, WithPoint({{"cmd", LOGIN}, {"myname", name}}, line.point, line.IsTcp()));
}

void RendezvousServer::Call(const Directory::value_type& caller, const NetObject& request) {
  const auto& [name, device] = caller;
  NetObject notice{{"cmd", A_TO_SERVER_TO_B}, {"aname", name}};
  if (device.line.IsTcp()) {
    notice.Put("localip", device.local_ip).Put("localport", device.local_port);
  } else {
    notice = WithPublicKey(std::move(notice), request);
  }
  Introduce(caller, request.Get<std::string>("bname"), std::move(notice));
}

void RendezvousServer::Introduce(const Directory::value_type& from, const std::string& to,
                                 NetObject frame) {
  const Device& device = from.second;
  const Directory& devices = DirectoryOf(device.line);
  const auto other = devices.find(to);
  if (other == devices.end() || to == from.first) return;
  Send(other->second.line, WithPoint(std::move(frame), device.public_point, device.line.IsTcp()));
}

}  // namespace soccer::server
