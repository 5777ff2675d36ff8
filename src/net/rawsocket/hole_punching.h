// Two back ends that open a direct path between devices behind routers, with the help of the
// rendezvous server. Each logs in there under the user's nickname when it is created, and `Login`
// calls the user named `account`.
#pragma once

#include "net/backends/net_work_base.h"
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
  // Remembers whom the server introduced, and says where he is.
  EndPoint Introduced(const NetObject& frame);
  void PathStands(EndPoint peer);
  void OnConnectTimeout();

  // His router may give each destination another port, so only the address is checked.
  std::optional<uint32_t> peer_address_;
};

}  // namespace soccer
