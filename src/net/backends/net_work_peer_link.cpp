/*
 * Sets up the direct link between two devices with the help of a master server, and keeps match
 * data that comes before anyone listens. The host registers its id and internal address as soon as
 * it is created; the client names that id in a request, and connects once the introduction is
 * reported. Both sides share one queue of early data, filled as reports arrive and emptied in the
 * fixed update.
 */
#include "net/backends/net_work_peer_link.h"

#include "engine/scene/scene.h"
#include "engine/transport/unconnected.h"
#include "foundation/vorm_debug.h"
#include "net/protobuf/realtime_protocol.h"
#include "net/servercalls/game_url.h"

namespace soccer {
namespace {

using Role = engine::UdpPeer::Role;

constexpr char kApplication[] = "game";
// Long enough for a slow relay, too short to carry one match's last commands into the next.
constexpr float kLongestWaitForListener = 3;  // seconds

// The type byte leads and callers append the rest, in an order that differs: a registration puts
// the id before the address, an introduction request the address before the id.
engine::MessageWriter MasterRequest(MasterServerMessageType type) {
  return engine::MessageWriter().Byte(static_cast<uint8_t>(type));
}

}  // namespace

void NetWorkPeerLink::OnCreate() {
  UdpLink::OnCreate();
  NetWorkType = Enum_NetWorkType::PeerToPeer;
  GetObject().SetTag(kPeerLinkTag);
  const GameURL& table = GameURL::Instance();
  // May stay empty, so both subclasses test it before they send anything.
  master_server_ = engine::EndPoint::Resolve(table.GetIPForP2P(), table.p2pMasterServerPort);
}

// Needs both `master_server_` and `peer_`, which it dereferences untested; its callers check
// first.
engine::EndPoint NetWorkPeerLink::InternalEndPoint() const {
  return {engine::EndPoint::LocalAddressTowards(*master_server_), peer_->Port()};
}

void NetWorkPeerLink::OnFixedUpdate() {
  UdpLink::OnFixedUpdate();
  // `peer_` is tested again before each report, so delivery stops as soon as the link is gone.
  while (peer_ && !early_.empty()) {
    const bool is_stale = Time().UnscaledNow() - early_.front().arrival > kLongestWaitForListener;
    // Fresh data waits for a listener, stale data is dropped with or without one. Something that
    // came at 10.0 is still kept at 12.0, but thrown away at 13.5.
    if (!is_stale && OnEventReceiveDada.Empty()) return;
    const Report report = std::move(early_.front().report);
    // Taken off the queue before delivery, so that a handler never meets the report it is being
    // given.
    early_.pop_front();
    if (!is_stale) UdpLink::OnReport(report);
  }
}

void NetWorkPeerLink::OnReport(const Report& report) {
  // Data also queues behind older data when a listener exists, or it would overtake what still
  // waits. Other kinds of report pass at once.
  if (report.kind == Report::Kind::kData && (OnEventReceiveDada.Empty() || !early_.empty())) {
    return early_.push_back({Time().UnscaledNow(), report});
  }
  // Set before the base class acts on the report, so whatever that runs sees the new value.
  if (report.kind == Report::Kind::kConnected) isNatPounchSuccess = true;
  if (report.kind == Report::Kind::kDisconnected) isNatPounchSuccess = false;
  UdpLink::OnReport(report);
}

NetWorkPeerLinkServer& NetWorkPeerLinkServer::Instance() {
  return engine::SingleComponent<NetWorkPeerLinkServer>("NetWorkPeerLinkServer");
}

void NetWorkPeerLinkServer::OnCreate() {
  VormDebug::Log("初始化p2p网络");
  NetWorkPeerLink::OnCreate();
  const int port = GameURL::Instance().p2pGameServerPort;
  // Leaves before `uniqueId` is set and before anything is registered; without a master address no
  // port is even opened.
  if (!master_server_ || !StartPeer({kApplication, Role::kIntroducedHost, port})) return;
  uniqueId = peer_->UniqueId();
  VormDebug::Log("初始化p2p网络完成");

  peer_->SendToMaster(*master_server_, MasterRequest(MasterServerMessageType::RegisterHost)
                                           .Long(uniqueId)
                                           .Point(InternalEndPoint())
                                           .Bytes());
  VormDebug::Log("向主服务器发送注册主机消息");
}

NetWorkPeerLinkClient& NetWorkPeerLinkClient::Instance() {
  return engine::SingleComponent<NetWorkPeerLinkClient>("NetWorkPeerLinkClient");
}

void NetWorkPeerLinkClient::OnCreate() {
  NetWorkPeerLink::OnCreate();
  StartPeer({kApplication});
}

void NetWorkPeerLinkClient::SendJoinRoomRequest(int64_t id, Text) {
  // A host that could not listen has the id 0, so there is nobody to be introduced to.
  if (id == 0) return VormDebug::Log("Select a host in the list first");
  // Not thrown: the caller is on its way to a match that the server can still relay.
  if (!master_server_ || !peer_) return VormDebug::LogError("Must connect to master server first!");
  peer_->SendToMaster(*master_server_, MasterRequest(MasterServerMessageType::RequestIntroduction)
                                           .Point(InternalEndPoint())
                                           .Long(id)
                                           .Text(GameURL::Instance().introductionToken)
                                           .Bytes());
}

void NetWorkPeerLinkClient::OnReport(const Report& report) {
  // An introduction is used up here. The flag of success turns true only later, when the base
  // class gets the report of the connection itself.
  if (report.kind != Report::Kind::kIntroduced) return NetWorkPeerLink::OnReport(report);
  VormDebug::Log("Nat introduction success to {}", report.from.ToString());
  peer_->Connect(report.from);
}

}  // namespace soccer
