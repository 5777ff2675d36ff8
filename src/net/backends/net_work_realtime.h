#pragma once

#include <memory>

#include "gamedata/setting_types.h"
#include "net/backends/net_work_base.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer {

class RealtimeClient;

// The back end of play through the game server: matchmaking, rooms, chat and, while no peer link
// stands, the match's commands. It never reconnects by itself; `Init` does.
//
// The add-player event's object carries the `protobuf::RoomPlayerInfoProtoc` as its record.
class NetWorkRealtime : public NetWorkBase, public RealtimeCommands {
 public:
  enum class NETWORK_STAUS {
    INIT,
    CONNECTIONG,
    CONNECT_SUCCESS,
    CONNECT_FAIL,
    CONNECT_TIMEOUT,
    RECONNECT_TRY,
    RECONNECT_SUCCESS,
    LOGIN_SUCCESS,
    LOGIN_FAIL,
    LOGOUT,
    DISCONNECT,
    PINGPONG_TIMEOUT,
  };

  static NetWorkRealtime& Instance();
  // Takes the address and ports from `GameURL`, as creating the instance does.
  static void UseAddressTable();

  // Where the next connection goes.
  static inline PerRuntime<std::string> serverIp;
  static inline PerRuntime<int> tcpPort, udpPort;
  static inline PerRuntime<std::string> loginZone{realtime::kZone};

  NetWorkRealtime();
  ~NetWorkRealtime() override;

  // Runs `onInit` once logged in, at once if that is so already. Bind it to its screen.
  void Init(Action<> onInit = {}) override;
  void Login(Text account, Text password, Text zoneID, const NetObject& extend) override;
  void Disconnect() override;
  void SendJoinRoomRequest(int64_t id, Text password = "") override;
  void SendLeaveRoomRequest(Text roomName = "") override;
  void SendMessageFindPlayer(int min, int max) override;
  void SendMessageFindPlayerWithWinRate(int min, int max) override;
  void SendMessageChoiceHotPlayer() override {}
  void SendPublicMessage(Text msg, const NetObject& obj) override;

  // Hands what the line brought to the game.
  void OnFixedUpdate() override { ReadReports(); }
  void OnQuit() override { Disconnect(); }

  // After the server's refusal of a request has been shown, with its code. The box says why; this
  // lets the screen that waits for an answer stop waiting.
  Event<int> OnEventRefused;

  // Whether the last connection ended because the server closed it, and not by the game's own
  // doing or for a frame too long, which is told of by itself.
  bool WasClosedByServer() const { return was_closed_by_server_; }

  NETWORK_STAUS currStatus = NETWORK_STAUS::INIT;
  float lastPingPongTime = 0;  // scaled seconds
  std::string clientIp;        // as the server sees it
  Enum_NetWorkOperator currOperator = Enum_NetWorkOperator::AUTO;

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;

  // Reads the line and keeps it alive, by real time: early in every frame, after the posted work
  // and before the fixed steps, whether the game's clock runs or not.
  static void ServiceLine();
  void StartConnecting();
  void Enter(NETWORK_STAUS status);
  void CheckHeartbeat();
  void ReadReports();

  void OnConnection(bool success);
  void OnLag(int milliseconds);
  void OnFrame(const NetObject& frame);
  void OnLogin(const NetObject& parameters);
  void OnExtensionResponse(const NetMessage& message);

  std::unique_ptr<RealtimeClient> client_;
  // Tells the connection that a late reply of the web server was meant for.
  int attempt_ = 0;
  bool is_login_answered_ = false;
  bool was_closed_by_server_ = false;
  SequenceHandle connect_check_, heartbeat_check_;
};

}  // namespace soccer
