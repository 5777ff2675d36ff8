/*
 * Finds an opponent on the local network. The host opens a peer on the configured port and answers
 * discovery requests; the client repeats its requests until an answer arrives, then connects to
 * the sender. Both pass connection, disconnection and data on to UdpLink, which announces the
 * link. The waiting box stays open while a search is renewed, and closing it cancels.
 */
#include "net/backends/net_work_local_wireless.h"

#include "engine/scene/scene.h"
#include "foundation/vorm_debug.h"
#include "net/servercalls/game_url.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

constexpr char kApplication[] = "pgz";
// Requests go out 1, 4, 7 s and so on after a search starts.
constexpr float kFirstDiscovery = 1, kDiscoveryInterval = 3;  // seconds

}  // namespace

NetWorkLocalWirelessServer& NetWorkLocalWirelessServer::Instance() {
  return engine::SingleComponent<NetWorkLocalWirelessServer>("NetWorkLocalWirelessServer");
}

NetWorkLocalWirelessServer::NetWorkLocalWirelessServer() : UdpLink("server bye") {
  NetWorkType = Enum_NetWorkType::LocalWireless;
}

void NetWorkLocalWirelessServer::SendMessageFindPlayer(int, int) {
  // The peer link of an abandoned search would hold the same port.
  for (const Ref<Object>& link : Object::FindAllWithTag(kPeerLinkTag)) DestroyNow(link);
  const int port = GameURL::Instance().localWirelessPort;
  if (!StartPeer({kApplication, engine::UdpPeer::Role::kOpenHost, port})) return GiveUp();
  ShowWaitingBox("等待对手加入");
  VormDebug::Log("请耐心等待客户端连接...");
}

void NetWorkLocalWirelessServer::OnReport(const Report& report) {
  // A searching device is not an opponent yet, so its request is answered here and raises no
  // event.
  if (report.kind == Report::Kind::kDiscoveryRequest) {
    return peer_->AnswerDiscovery(report.from, "Hi,I am server");
  }
  switch (report.kind) {
    case Report::Kind::kConnected:
      VormDebug::Log("Remote hail: {}", report.text);
      [[fallthrough]];
    case Report::Kind::kDisconnected:
    case Report::Kind::kData:
      return UdpLink::OnReport(report);
    default:
      return VormDebug::Log("Unhandled type: {}", static_cast<int>(report.kind));
  }
}

NetWorkLocalWirelessClient& NetWorkLocalWirelessClient::Instance() {
  return engine::SingleComponent<NetWorkLocalWirelessClient>("NetWorkLocalWirelessClient");
}

NetWorkLocalWirelessClient::NetWorkLocalWirelessClient() : UdpLink("client bye") {
  NetWorkType = Enum_NetWorkType::LocalWireless;
}

void NetWorkLocalWirelessClient::SendMessageFindPlayer(int, int) {
  if (!StartPeer({kApplication})) return GiveUp();
  StartDiscovery();
  // The first request is still a second away, so a failure to send it finds this box open and can
  // close it.
  ShowWaitingBox("正在寻找主机");
}

void NetWorkLocalWirelessClient::StartDiscovery() {
  const GameURL& table = GameURL::Instance();
  const auto where = engine::EndPoint::Parse(table.discoveryAddress, table.localWirelessPort);
  if (!where) return GiveUp();
  // Stopped before it is replaced, so that a renewed search does not leave two timers running.
  discovery_.Stop();
  discovery_ = CallEvery(kFirstDiscovery, kDiscoveryInterval, [this, where] {
    if (!peer_->Discover(*where)) CannotSearch();
  });
}

// Searching on would only spin: a network that refuses one broadcast refuses the next.
void NetWorkLocalWirelessClient::CannotSearch() {
  VormDebug::LogWarning("Cannot send a discovery request to {}",
                        GameURL::Instance().discoveryAddress);
  discovery_.Stop();
  // Closing the box this way does not cancel, which leaves Disconnect to the end, where destroying
  // this object does no harm to the steps before it.
  CloseWaitingBox();
  MessageBox::ShowMessageBox("LINK_CANNOT_SEARCH");
  // As if the user had cancelled: the reason is already on screen.
  Disconnect();
}

void NetWorkLocalWirelessClient::OnReport(const Report& report) {
  if (report.kind == Report::Kind::kDiscoveryAnswer) {
    // No more requests are sent once a host has answered. If the connection then fails, the search
    // resumes with a request after 1 s.
    discovery_.Stop();
    peer_->Connect(report.from, "hello server");
    VormDebug::Log("Found server at {} name: {}", report.from.ToString(), report.text);
  } else if (report.kind == Report::Kind::kConnectFailed) {
    // Somebody else was quicker.
    StartDiscovery();
  } else {
    UdpLink::OnReport(report);
  }
}

}  // namespace soccer
