#pragma once

#include <memory>

#include "engine/transport/udp_peer.h"
#include "net/backends/net_work_base.h"

namespace soccer {

class MessageBox;

// What the lost-player event of a link calls the other side, whose name a link does not know.
inline constexpr char kLinkOpponent[] = "对手";

// A back end between exactly two devices. `Disconnect` destroys it, even inside its own events, and
// the next `Instance` is a new one.
class DeviceLink : public NetWorkBase {
 public:
  void SendLeaveRoomRequest(Text = "") override { Disconnect(); }
  void OnDestroy() override;

 protected:
  static std::string FrameOf(Text command, const NetObject& payload);
  // Empty, with a warning, for bytes that are no frame.
  static std::optional<NetMessage> ReadFrame(std::string_view bytes);

  // However it is closed, other than by `CloseWaitingBox`, it cancels.
  void ShowWaitingBox(const char* text_key);
  void CloseWaitingBox();
  void AnnounceLink();
  // Reports a failure to connect and ends, once the caller has had time to set its handlers.
  void GiveUp();

 private:
  Ref<MessageBox> waiting_box_;
  bool is_waiting_ = false;
};

// A link over a UDP peer. What it brings reaches the game at the fixed steps; the peer itself is
// read early in every frame, by real time, so that a clock that stands still (the warning of an
// unplugged pad stops it outside a match) does not let the other side give up on it.
class UdpLink : public DeviceLink {
 public:
  void OnCreate() override;
  void Disconnect() override;
  void OnFixedUpdate() override;
  void OnQuit() override;
  void OnDestroy() override;

 protected:
  using Report = engine::UdpPeer::Report;

  explicit UdpLink(const char* farewell) : farewell_(farewell) {}

  // False, with a warning, when the port is taken.
  bool StartPeer(engine::UdpPeer::Options options);
  // Handles connection, disconnection and data.
  virtual void OnReport(const Report& report);
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;

  std::unique_ptr<engine::UdpPeer> peer_;

 private:
  static void ServicePeers();

  const char* farewell_;
};

}  // namespace soccer
