#include "engine/transport/udp_peer.h"

#include <enet/enet.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/transport/unconnected.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Kind = UdpPeer::Report::Kind;

// More than one, so that callers who never say who they are cannot keep the real one out.
constexpr size_t kCallers = 8;
constexpr size_t kLargestMessage = (1 << 20) + 1;
constexpr size_t kMostReports = 4096;
constexpr size_t kMostTickets = 32;
// Milliseconds of silence before a connection is given up: on a quick network, and on any.
constexpr enet_uint32 kLeastPatience = 8'000, kMostPatience = 15'000;
// A host's caller sends its hail as soon as it is connected; one that stays silent for this long
// would only hold a place that a real client needs. A host, likewise, welcomes a hail at once.
constexpr auto kHailPatience = 5s;
constexpr int kMasterTries = 10;
constexpr auto kMasterPause = 500ms;
// Punches are repeated too, as any of them may be lost.
constexpr int kPunchTries = 10;
constexpr auto kPunchPause = 250ms;

// The first byte of every packet. A connection counts only once its hail has been welcomed.
enum class Packet : char { kHail, kWelcome, kData, kFarewell };

ENetAddress ToEnet(EndPoint point) { return {ENET_HOST_TO_NET_32(point.address), point.port}; }
EndPoint FromEnet(ENetAddress point) { return {ENET_NET_TO_HOST_32(point.host), point.port}; }

}  // namespace

class UdpPeer::Core {
 public:
  explicit Core(Options options) : options_(std::move(options)) {
    const ENetAddress local = ToEnet({options_.address, static_cast<uint16_t>(options_.port)});
    host_ = enet_host_create(&local, kCallers, 1, 0, 0);
    if (!host_) throw SocketError(fmt::format("cannot listen on UDP port {}", options_.port));
    // A browser opened from the game would otherwise keep the port.
    fcntl(host_->socket, F_SETFD, FD_CLOEXEC);
    host_->maximumPacketSize = kLargestMessage;
    host_->intercept = [](ENetHost*, ENetEvent*) { return serviced_->Intercept() ? 1 : 0; };
  }
  Core(const Core&) = delete;
  ~Core() { enet_host_destroy(host_); }

  int64_t Id() const { return id_; }
  uint16_t Port() const { return host_->address.port; }
  bool IsConnected() const { return connected_; }

  std::optional<Report> NextReport() {
    if (reports_.empty()) Service();
    if (reports_.empty()) return std::nullopt;
    Report report = std::move(reports_.front());
    reports_.pop_front();
    return report;
  }

  void Poll() { Service(); }

  void Connect(EndPoint host, std::string_view hail) {
    if (partner_) return;
    const ENetAddress address = ToEnet(host);
    partner_ = enet_host_connect(host_, &address, 1, 0);
    if (!partner_) return Add({Kind::kConnectFailed, host});
    welcome_due_.reset();
    hail_ = hail;
    enet_host_flush(host_);
  }

  void Send(Packet type, std::string_view content) {
    if (connected_) SendTo(*partner_, type, content);
  }

  void Shutdown(std::string_view farewell) {
    Send(Packet::kFarewell, farewell);
    if (partner_) enet_peer_reset(partner_);
    partner_ = nullptr;
    connected_ = false;
  }

  // False when the system refused the datagram; a full buffer is no refusal.
  bool SendUnconnected(EndPoint to, Unconnected::Kind kind, std::string_view content) {
    std::string bytes = Unconnected{kind, content}.Seal();
    const ENetAddress address = ToEnet(to);
    const ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
    return enet_socket_send(host_->socket, &address, &buffer, 1) >= 0;
  }

  // Behind the application's name.
  std::string Signed(std::string_view text) const {
    return MessageWriter().Text(options_.application).Text(text).Bytes();
  }

  void SendToMaster(EndPoint master, std::string_view request) {
    master_ = master;
    request_ = request;
    tries_left_ = kMasterTries;
    next_try_ = {};
    awaits_path_ = true;
    AskMaster();
  }

 private:
  bool IsHost() const { return options_.role != Role::kClient; }

  void Add(Report report) { reports_.push_back(std::move(report)); }

  void AskMaster() {
    if (tries_left_ == 0 || Clock::now() < next_try_) return;
    --tries_left_;
    next_try_ = Clock::now() + kMasterPause;
    SendUnconnected(*master_, Unconnected::Kind::kRequest, request_);
  }

  void Service() {
    AskMaster();
    PunchAgain();
    HangUpOnSilentCallers();
    GiveUpOnASilentHost();
    serviced_ = this;
    ENetEvent event;
    while (reports_.size() < kMostReports && enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) OnConnect(*event.peer);
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnGone(*event.peer, "the connection was lost");
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        OnPacket(*event.peer,
                 {reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength});
        enet_packet_destroy(event.packet);
      }
    }
  }

  void SendTo(ENetPeer& peer, Packet type, std::string_view content) {
    const std::string bytes = std::string(1, static_cast<char>(type)) += content;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(&peer, 0, packet) < 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
  }

  void OnConnect(ENetPeer& peer) {
    enet_peer_timeout(&peer, 0, kLeastPatience, kMostPatience);
    if (&peer == partner_) {
      welcome_due_ = Clock::now() + kHailPatience;
      const int64_t ticket = tickets_.empty() ? 0 : tickets_.back();
      SendTo(peer, Packet::kHail, MessageWriter().Long(ticket).Bytes() + Signed(hail_));
    } else if (!IsHost() || partner_) {
      enet_peer_disconnect_now(&peer, 0);
    } else {
      callers_.push_back({&peer, peer.connectID, Clock::now() + kHailPatience});
    }
  }

  // One that takes the hail and never answers would keep the client waiting for as long as it
  // likes.
  void GiveUpOnASilentHost() {
    if (!partner_ || connected_ || !welcome_due_ || Clock::now() < *welcome_due_) return;
    ENetPeer& host = *partner_;
    OnGone(host, "the host did not let us in");
    enet_peer_disconnect_now(&host, 0);
  }

  // A caller counts only while its place holds the same connection.
  void HangUpOnSilentCallers() {
    std::erase_if(callers_, [this](const Caller& caller) {
      ENetPeer& peer = *caller.peer;
      const bool gone =
          peer.connectID != caller.connection || peer.state != ENET_PEER_STATE_CONNECTED;
      if (gone || &peer == partner_) return true;
      if (Clock::now() < caller.deadline) return false;
      enet_peer_disconnect_now(&peer, 0);
      return true;
    });
  }

  void OnGone(ENetPeer& peer, std::string_view reason) {
    if (&peer != partner_) return;
    Add({connected_ ? Kind::kDisconnected : Kind::kConnectFailed, FromEnet(peer.address),
         std::string(reason)});
    partner_ = nullptr;
    connected_ = false;
  }

  void OnPacket(ENetPeer& peer, std::string_view bytes) {
    if (bytes.empty()) return;
    const auto type = static_cast<Packet>(bytes.front());
    const std::string_view content = bytes.substr(1);
    if (&peer != partner_) {
      if (type != Packet::kHail || !Admit(peer, content)) enet_peer_disconnect_now(&peer, 0);
    } else if (type == Packet::kWelcome && !connected_) {
      connected_ = true;
      Add({Kind::kConnected, FromEnet(peer.address), hail_});
    } else if (type == Packet::kData && connected_) {
      Add({Kind::kData, FromEnet(peer.address), std::string(content)});
    } else if (type == Packet::kFarewell) {
      OnGone(peer, content);
      enet_peer_reset(&peer);
    }
  }

  bool Admit(ENetPeer& peer, std::string_view hail) try {
    MessageReader reader(hail);
    const bool introduced = HoldsTicket(reader.Long());
    const bool ours = reader.Text() == options_.application;
    if (!IsHost() || partner_ || !ours) return false;
    if (options_.role == Role::kIntroducedHost && !introduced) return false;
    Add({Kind::kConnected, FromEnet(peer.address), reader.Text()});
    partner_ = &peer;
    connected_ = true;
    tickets_.clear();
    SendTo(peer, Packet::kWelcome, {});
    return true;
  } catch (const TruncatedMessage&) {
    return false;
  }

  bool HoldsTicket(int64_t ticket) const { return std::ranges::count(tickets_, ticket) > 0; }

  // Whether the datagram was none of ENet's business.
  bool Intercept() {
    const auto message = Unconnected::Open(
        {reinterpret_cast<const char*>(host_->receivedData), host_->receivedDataLength});
    if (!message) return false;
    try {
      if (!connected_) OnUnconnected(*message, FromEnet(host_->receivedAddress));
    } catch (const TruncatedMessage&) {
      // Anybody can send a datagram; a broken one is simply lost.
    }
    return true;
  }

  void OnUnconnected(Unconnected message, EndPoint from) {
    using enum Unconnected::Kind;
    MessageReader reader(message.content);
    if (message.kind == kReceipt && from == master_) {
      tries_left_ = 0;
    } else if (message.kind == kIntroduction && from == master_) {
      Punch(Introduction::Read(message.content));
    } else if (message.kind == kPunch || message.kind == kPunchAnswer) {
      if (HoldsTicket(reader.Long())) OnPunched(message, from);
    } else if (message.kind == kDiscovery && options_.role == Role::kOpenHost) {
      if (reader.Text() == options_.application) Add({Kind::kDiscoveryRequest, from});
    } else if (message.kind == kDiscoveryAnswer && !IsHost()) {
      if (reader.Text() == options_.application) Add({Kind::kDiscoveryAnswer, from, reader.Text()});
    }
  }

  // Both sides do this at once. Whichever datagram leaves first dies at the other router, but opens
  // its own for the other's.
  void Punch(const Introduction& other) {
    if (!awaits_path_) return;
    if (tickets_.size() == kMostTickets) tickets_.pop_front();
    tickets_.push_back(other.ticket);
    token_ = other.token;
    punch_ = other;
    punches_left_ = kPunchTries;
    next_punch_ = {};
    PunchAgain();
  }

  // Until a path stands, or the tries are spent.
  void PunchAgain() {
    if (!punch_ || punches_left_ == 0 || Clock::now() < next_punch_) return;
    if (connected_ || !awaits_path_) {
      punches_left_ = 0;
      return;
    }
    --punches_left_;
    next_punch_ = Clock::now() + kPunchPause;
    const std::string ticket = MessageWriter().Long(punch_->ticket).Bytes();
    SendUnconnected(punch_->internal, Unconnected::Kind::kPunch, ticket);
    if (punch_->observed != punch_->internal) {
      SendUnconnected(punch_->observed, Unconnected::Kind::kPunch, ticket);
    }
  }

  void OnPunched(Unconnected punch, EndPoint from) {
    if (IsHost()) {
      if (punch.kind == Unconnected::Kind::kPunch) {
        SendUnconnected(from, Unconnected::Kind::kPunchAnswer, punch.content);
      }
    } else if (std::exchange(awaits_path_, false)) {
      // The hail shows the newest ticket, so make that the one which the host is known to hold.
      tickets_ = {MessageReader(punch.content).Long()};
      tries_left_ = 0;
      Add({Kind::kIntroduced, from, token_});
    }
  }

  // ENet's hook has no room for a pointer of ours.
  static inline thread_local Core* serviced_ = nullptr;

  const Options options_;
  const int64_t id_ = NewUniqueId();
  ENetHost* host_ = nullptr;
  ENetPeer* partner_ = nullptr;
  bool connected_ = false;
  // While a client's hail waits for its welcome.
  std::optional<Clock::time_point> welcome_due_;
  struct Caller {
    ENetPeer* peer;
    enet_uint32 connection;
    Clock::time_point deadline;
  };
  // A host's callers that it has not let in, each with the time by which it must have been.
  std::vector<Caller> callers_;
  std::string hail_;
  std::deque<Report> reports_;

  std::optional<EndPoint> master_;
  std::string request_;
  int tries_left_ = 0;
  Clock::time_point next_try_;
  std::deque<int64_t> tickets_;
  std::string token_;
  bool awaits_path_ = false;
  std::optional<Introduction> punch_;
  int punches_left_ = 0;
  Clock::time_point next_punch_;
};

UdpPeer::UdpPeer(Options options) : core_(std::make_unique<Core>(std::move(options))) {}
UdpPeer::~UdpPeer() = default;

int64_t UdpPeer::UniqueId() const { return core_->Id(); }
uint16_t UdpPeer::Port() const { return core_->Port(); }
std::optional<UdpPeer::Report> UdpPeer::NextReport() { return core_->NextReport(); }
void UdpPeer::Service() { core_->Poll(); }
void UdpPeer::Connect(EndPoint host, std::string_view hail) { core_->Connect(host, hail); }
bool UdpPeer::IsConnected() const { return core_->IsConnected(); }
void UdpPeer::Send(std::string_view message) { core_->Send(Packet::kData, message); }
void UdpPeer::Shutdown(std::string_view farewell) { core_->Shutdown(farewell); }

bool UdpPeer::Discover(EndPoint where) {
  return core_->SendUnconnected(where, Unconnected::Kind::kDiscovery, core_->Signed({}));
}

void UdpPeer::AnswerDiscovery(EndPoint asker, std::string_view text) {
  core_->SendUnconnected(asker, Unconnected::Kind::kDiscoveryAnswer, core_->Signed(text));
}

void UdpPeer::SendToMaster(EndPoint master, std::string_view request) {
  core_->SendToMaster(master, request);
}

}  // namespace engine
