/*
 * Carries messages between two devices: a command and its payload become one binary frame, and a
 * received frame becomes an event. The common base also owns the waiting box, whose closing
 * cancels the link unless the code itself closed it. For UDP, one static step services the peers
 * of the runtime's links, and each link drains its own peer's reports at the fixed updates.
 * Disconnecting a UDP link destroys the object, so its members must not be touched afterwards.
 */
#include "net/backends/device_link.h"

#include <vector>

#include "engine/core/runtime.h"
#include "foundation/vorm_debug.h"
#include "net/servercalls/game_url.h"
#include "ui/toolkit/message_box.h"

namespace soccer {
namespace {

// The links of the runtime, and whether its frames service them yet.
engine::PerRuntime<std::vector<Ref<UdpLink>>> udp_links;
engine::PerRuntime<bool> are_links_serviced;

}  // namespace

void DeviceLink::OnDestroy() {
  if (!engine::Runtime::Current().ShuttingDown()) CloseWaitingBox();
}

std::string DeviceLink::FrameOf(Text command, const NetObject& payload) {
  return NetObject{{"h", command}, {"d", payload}}.ToBinary();
}

std::optional<NetMessage> DeviceLink::ReadFrame(std::string_view bytes) try {
  const NetObject frame = NetObject::FromBinary(bytes);
  return NetMessage{frame.Get<std::string>("h"), frame.Get<NetObject>("d"), NetSender::LinkPeer()};
} catch (const DecodeError& error) {
  VormDebug::LogWarning("Dropped a frame: {}", error.what());
  return std::nullopt;
}

void DeviceLink::ShowWaitingBox(const char* text_key) {
  CloseWaitingBox();
  waiting_box_ = MessageBox::ShowMessageBox(text_key, 1)->SetButtonName(1, "CANCEL");
  is_waiting_ = true;
  // Its button, Escape or the pad's back all close the box, and each cancels: a search that went
  // on unseen would pair this device with the next one that comes along.
  waiting_box_->on_close.Add(this, [this] {
    waiting_box_ = nullptr;
    if (std::exchange(is_waiting_, false) && !engine::Runtime::Current().ShuttingDown()) {
      Disconnect();
    }
  });
}

// The flag is cleared before the window is destroyed, so that on_close does not take this for a
// cancel and disconnect.
void DeviceLink::CloseWaitingBox() {
  is_waiting_ = false;
  if (const Ref<MessageBox> box = std::exchange(waiting_box_, nullptr)) box->DestroyWindow();
}

void DeviceLink::AnnounceLink() {
  CloseWaitingBox();
  // Set before the event, so that its handlers already see two users.
  userCount = 2;
  OnCallBackMatchStarted("");
}

void DeviceLink::GiveUp() {
  // A handler may destroy this link, which empties self; hence the test before Disconnect.
  CallAfter(0, [self = Ref(this)] {
    self->onCallBackConnectFail();
    if (self) self->Disconnect();
  });
}

bool UdpLink::StartPeer(engine::UdpPeer::Options options) try {
  options.address = GameURL::Instance().LocalAddress();
  // The old peer has to let go of its port before the new one asks for it. After a failure peer_
  // is therefore empty.
  peer_.reset();
  peer_ = std::make_unique<engine::UdpPeer>(std::move(options));
  return true;
} catch (const engine::SocketError& error) {
  VormDebug::LogWarning(error.what());
  return false;
}

void UdpLink::OnCreate() {
  DeviceLink::OnCreate();
  udp_links->push_back(this);
  // The step is added once per runtime; later links only join the list.
  if (std::exchange(*are_links_serviced, true)) return;
  engine::Runtime::Current().AddStep(engine::Phase::kStart, &UdpLink::ServicePeers);
}

void UdpLink::ServicePeers() {
  // Destroyed links do not take themselves off the list. Their references read as null and are
  // removed here.
  std::erase(*udp_links, nullptr);
  for (const Ref<UdpLink>& link : *udp_links) {
    if (link->peer_) link->peer_->Service();
  }
}

void UdpLink::Disconnect() { DestroyNow(GetObject()); }

void UdpLink::OnQuit() {
  if (peer_) peer_->Shutdown(farewell_);
}

void UdpLink::OnDestroy() {
  OnQuit();
  // Now, not at the end of the frame: the next host may want the port at once.
  peer_.reset();
  DeviceLink::OnDestroy();
}

// The peer is tested again before each report, since handling one may disconnect and so reset it.
void UdpLink::OnFixedUpdate() {
  while (const auto report = peer_ ? peer_->NextReport() : std::nullopt) OnReport(*report);
}

void UdpLink::OnReport(const Report& report) {
  if (report.kind == Report::Kind::kConnected) {
    VormDebug::Log("{} Connected", report.from.ToString());
    AnnounceLink();
  } else if (report.kind == Report::Kind::kDisconnected) {
    VormDebug::Log("{} Disconnected: {}", report.from.ToString(), report.text);
    OnCallBackLostPlayer(kLinkOpponent);
  } else if (report.kind == Report::Kind::kData) {
    if (const auto message = ReadFrame(report.text)) OnCallBackReceiveData(*message);
  }
}

void UdpLink::Send(Text, Text command, const NetObject& payload, Text, bool) {
  if (peer_) peer_->Send(FrameOf(command, payload));
}

}  // namespace soccer
