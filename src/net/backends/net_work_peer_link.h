#pragma once

#include <deque>

#include "net/backends/device_link.h"

namespace soccer {

// The direct link of a match that was found through the game server. Nothing reports a failure to
// set it up: `isNatPounchSuccess` stays false, or turns false again, and the server relays.
class NetWorkPeerLink : public UdpLink {
 public:
  void OnCreate() override;
  void OnFixedUpdate() override;

 protected:
  using UdpLink::UdpLink;

  void OnReport(const Report& report) override;
  // Where the other device could reach this one if no router stood between them.
  engine::EndPoint InternalEndPoint() const;

  std::optional<engine::EndPoint> master_server_;

 private:
  struct Early {
    float arrival;
    Report report;
  };
  // The link is faster than the server, so the other side's first command can overtake the
  // line-ups that make this side listen.
  std::deque<Early> early_;
};

// Registers with the master server when it is created. `uniqueId` is 0 if it could not listen.
class NetWorkPeerLinkServer : public NetWorkPeerLink {
 public:
  static NetWorkPeerLinkServer& Instance();

  NetWorkPeerLinkServer() : NetWorkPeerLink("p2p shutdown") {}
  void OnCreate() override;
  void SendJoinRoomRequest(int64_t, Text = "") override {}
};

class NetWorkPeerLinkClient : public NetWorkPeerLink {
 public:
  static NetWorkPeerLinkClient& Instance();

  NetWorkPeerLinkClient() : NetWorkPeerLink("client bye") {}
  void OnCreate() override;
  // Asks the master server for an introduction to the host `id`.
  void SendJoinRoomRequest(int64_t id, Text password = "") override;

 private:
  void OnReport(const Report& report) override;
};

}  // namespace soccer
