// Two back ends that open a direct path between devices behind routers, with the help of the
// rendezvous server. Each logs in there under the user's nickname when it is created, and `Login`
// calls the user named `account`.
#pragma once

#include "engine/platform/codecs.h"
#include "net/backends/net_work_base.h"
#include "net/protobuf/realtime_line.h"
#include "net/rawsocket/transports.h"

namespace soccer {

class NetWorkP2P : public NetWorkBase {
 public:
  NetWorkP2P() { NetWorkType = Enum_NetWorkType::PeerToPeer; }
  void SendLeaveRoomRequest(Text roomName = "") override;
  void OnQuit() override { Disconnect(); }

 protected:
  static NetObject MatchFrame(Text area, Text command, const NetObject& payload);
  void OnMatchFrame(const NetObject& frame);
};

// Nothing is raised when the path stands, or fails to: watch `isNatPounchSuccess`.
class NetWorkP2PTCP : public NetWorkP2P {
 public:
  // Throws `SocketError` when the server cannot be reached.
  static NetWorkP2PTCP& Instance();

  void Login(Text account, Text password, Text zoneID, const NetObject& extend) override;
  void Disconnect() override;
  void OnUpdate() override;
  void OnDestroy() override { Disconnect(); }

  std::unique_ptr<P2PTcpClient> clientToMainServer;
  std::unique_ptr<P2PTcpClient> clientToClient;  // once punched
  std::unique_ptr<P2PTcpServer> server;          // on the server connection's local port
  // While it tries to connect through the other side's router.
  std::unique_ptr<TcpPunch> pounchThread;

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;
  void LogInToServer();
  void Listen();
  // Sends `greeting` on the connection that it gets.
  void Punch(TcpPunch::Plan plan, const char* greeting);
  Sequence LimitPunching();
  void OnServerFrame(const NetObject& frame);
  void OnCalled(const NetObject& frame);
  void OnOutgoingFrame(const NetObject& frame);
  void OnAcceptedFrame(const NetObject& frame);

  SequenceHandle punch_limit_;
  bool has_logged_in_ = false;
};

// Raises the hole-punching event when the path stands, and the connect time-out when it never does.
// What goes between the two devices is numbered and tagged with a key that they agree on through
// the server's introduction, so that nobody else can make a frame of theirs, and none is taken
// twice.
class NetWorkP2PUDP : public NetWorkP2P {
 public:
  static constexpr int MAX_RETRY = 3;

  static NetWorkP2PUDP& Instance();

  void Init(Action<> onInit = {}) override;
  void Login(Text account, Text password, Text zoneID, const NetObject& extend) override;
  void Disconnect() override;
  void OnCreate() override;
  void OnUpdate() override;

  std::unique_ptr<P2PUdpClientServer> netWorkBase;
  std::optional<EndPoint> currRemotePoint;  // the peer, once punched
  std::string otherName;                    // who is being called
  int currentAttempt = 0;
  bool isLogin = false;

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;
  void sendLoginRequest();
  void sendCallRequest();
  void OnReceiveMsg(const NetObject& frame, EndPoint sender);
  void OnServerFrame(Text command, const NetObject& frame);
  void OnPeerFrame(Text command, const NetObject& frame, EndPoint sender);
  // Once a path stands, a call from elsewhere must not take it over.
  bool MayMeet(const NetObject& frame) const;
  // Remembers whom the server introduced, and says where he is: nowhere when the introduction
  // brings no key to agree on.
  std::optional<EndPoint> Introduced(const NetObject& frame);
  void SendToPeer(NetObject frame, EndPoint point);
  void PathStands(EndPoint peer);
  void OnConnectTimeout();

  // His router may give each destination another port, so only the address is checked.
  std::optional<uint32_t> peer_address_;
  // Fresh for each back end; the public one goes with the call and with the answer to one.
  engine::X25519Keys keys_;
  std::string peer_public_key_, path_key_;
  int64_t said_ = 0;
  realtime::ReplayWindow heard_;
};

}  // namespace soccer
