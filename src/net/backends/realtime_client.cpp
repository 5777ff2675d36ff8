#include "net/backends/realtime_client.h"

#include <cmath>

namespace soccer {
namespace {

// What the game takes from the server in one frame: 128 KiB, some 8 MiB a second, far more than a
// server sends. A server that floods the connection is held back by it, and cannot hold the game.
constexpr int kMostReadsAPoll = 32;
// Reports wait until the game asks for them, which it does not while its clock stands still. Past
// this many the connection waits instead.
constexpr size_t kMostReportsWaiting = 4096;

}  // namespace

using Kind = RealtimeClient::Report::Kind;

RealtimeClient::RealtimeClient(Text host, int port)
    : stream_(loop_, host, port, {.largest_frame = NetObject::kMaxBytes},
              {.on_connected =
                   [this] {
                     was_connected_ = true;
                     reports_.push_back({Kind::kConnected});
                   },
               .on_frame = [this](std::string_view bytes) { Receive(bytes); },
               .on_closed = [this](Text reason) { Closed(reason); }}) {}

void RealtimeClient::Poll(double now) {
  now_ = now;
  if (reports_.size() < kMostReportsWaiting) loop_.Poll(kMostReadsAPoll);
  // A datagram may be lost, the first as well as any other.
  if (udp_ && !udp_open_ && opening_tries_ < kOpeningTries && now >= next_opening_) TryOpening();
  if (!probe_interval_ || now < next_probe_) return;
  next_probe_ = now + *probe_interval_;
  probes_sent_.push_back(now);
  Send({{"op", realtime::kLagProbe}});
}

std::optional<RealtimeClient::Report> RealtimeClient::NextReport() {
  if (reports_.empty()) return std::nullopt;
  Report report = std::move(reports_.front());
  reports_.pop_front();
  return report;
}

void RealtimeClient::Disconnect() {
  if (!IsConnected()) return;
  stream_.Close();
  Closed(kClosedByGame);
}

void RealtimeClient::Closed(Text reason) {
  udp_.reset();
  udp_open_ = false;
  reports_.push_back(
      {was_connected_ ? Kind::kConnectionLost : Kind::kConnectFailed, {{"reason", reason}}});
}

void RealtimeClient::Receive(std::string_view bytes) try {
  NetObject frame = NetObject::FromBinary(bytes);
  switch (frame.Get<int>("op")) {
    case realtime::kLagProbe:
      if (probes_sent_.empty()) return;
      reports_.push_back(
          {Kind::kLag, {{"ms", static_cast<int>(std::lround((now_ - probes_sent_[0]) * 1000))}}});
      return probes_sent_.pop_front();
    case realtime::kOpenUdp:
      // Again after the line has moved, which the game need not hear of.
      if (udp_open_ || !udp_) return;
      udp_open_ = true;
      return reports_.push_back({Kind::kUdpReady, {{"success", true}}});
    case realtime::kLogin:
      // Without the line's key or its half of the exchange there is no line, and everything goes
      // over the connection.
      try {
        udp_key_ = frame.Get<int64_t>("udpKey");
        udp_secret_ =
            realtime::GamesLineKey(udp_keys_, frame.GetOr<NetBytes>("udpPublic", NetBytes{}).data);
      } catch (const DecodeError&) {
        udp_secret_.clear();
      } catch (const engine::CodecError&) {
        udp_secret_.clear();
      }
      break;
    case realtime::kJoinRoom:
      last_joined_ = frame.Get<int>("id");
      rooms_ = {{frame.Get<std::string>("name"), last_joined_}};
      break;
  }
  reports_.push_back({Kind::kFrame, std::move(frame)});
} catch (const DecodeError& error) {
  reports_.push_back({Kind::kSocketError, {{"reason", error.what()}}});
}

void RealtimeClient::Login(Text name, Text password, Text zone, const NetObject& parameters) {
  udp_keys_ = engine::NewX25519Keys();
  Send({{"op", realtime::kLogin},
        {"name", name},
        {"pwd", password},
        {"zone", zone},
        {"p", parameters},
        {"udpPublic", NetBytes{udp_keys_.public_key}}});
}

void RealtimeClient::OpenUdp(int port) try {
  if (udp_secret_.empty()) return reports_.push_back({Kind::kUdpReady, {{"success", false}}});
  udp_server_ = {stream_.Remote().address, static_cast<uint16_t>(port)};
  udp_ = std::make_unique<engine::DatagramSocket>(
      loop_, engine::EndPoint{}, [this](std::string_view bytes, engine::EndPoint sender) {
        if (sender == udp_server_) ReceiveDatagram(bytes);
      });
  opening_tries_ = 0;
  TryOpening();
} catch (const engine::SocketError&) {
  reports_.push_back({Kind::kUdpReady, {{"success", false}}});
}

void RealtimeClient::TryOpening() {
  ++opening_tries_;
  next_opening_ = now_ + kOpeningInterval;
  SendDatagram({{"op", realtime::kOpenUdp}});
}

void RealtimeClient::SendDatagram(NetObject frame) {
  udp_->Send(realtime::Seal(std::move(frame), udp_key_, ++udp_said_, udp_secret_,
                            realtime::Way::kToServer),
             udp_server_);
}

// Only what the server tagged with the line's key, and each datagram once, however often it comes.
void RealtimeClient::ReceiveDatagram(std::string_view bytes) {
  const std::optional<realtime::Sealed> datagram = realtime::Sealed::Open(bytes);
  if (!datagram || datagram->Line() != udp_key_ ||
      !datagram->IsTaggedWith(udp_secret_, realtime::Way::kToClient) ||
      !udp_heard_.Admit(datagram->Number())) {
    return;
  }
  const NetObject& frame = datagram->frame;
  switch (frame.GetOr<int>("op", -1)) {
    // The line is opening, or has come to a new address: the proof goes back over the connection.
    case realtime::kProveUdp:
      return Send(
          {{"op", realtime::kProveUdp}, {"challenge", frame.GetOr<std::string>("challenge", "")}});
    case realtime::kExtension:
      return reports_.push_back({Kind::kFrame, frame});
  }
}

void RealtimeClient::StartLagMonitor(double interval) {
  probe_interval_ = interval;
  next_probe_ = now_ + interval;
}

void RealtimeClient::JoinRoom(int id, Text password) {
  NetObject request{{"op", realtime::kJoinRoom}, {"id", id}};
  if (!password.empty()) request.Put("pwd", password);
  Send(request);
}

void RealtimeClient::LeaveRoom(int id) {
  Send({{"op", realtime::kLeaveRoom}, {"id", id}});
  rooms_.clear();
}

int RealtimeClient::RoomByName(Text name) const {
  const auto found = rooms_.find(name);
  return found == rooms_.end() ? 0 : found->second;
}

void RealtimeClient::SendExtension(Text command, const NetObject& parameters, int room,
                                   bool unreliable) {
  NetObject request{{"op", realtime::kExtension}, {"c", command}, {"p", parameters}, {"r", room}};
  unreliable&& udp_open_ ? SendDatagram(std::move(request)) : Send(request);
}

void RealtimeClient::SendPublicMessage(Text text, const NetObject& parameters) {
  Send({{"op", realtime::kPublicMessage}, {"c", text}, {"p", parameters}});
}

}  // namespace soccer
