#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_line.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer {

// One connection to the realtime server: its frames, its rooms and its lag. It has no thread and
// knows nothing of the game; what arrives waits until it is asked for.
class RealtimeClient {
 public:
  using Text = const std::string&;

  struct Report {
    enum class Kind {
      kConnected,
      kConnectFailed,   // "reason"
      kConnectionLost,  // "reason"
      kLag,             // "ms"
      kUdpReady,        // "success"
      kSocketError,     // "reason"
      kFrame,           // The server's frame itself.
    };

    Kind kind;
    NetObject data = {};
  };

  static constexpr char kVersion[] = "1";
  // The reason of a connection lost by `Disconnect`.
  static constexpr char kClosedByGame[] = "manual";

  // Starts connecting.
  RealtimeClient(Text host, int port);

  // Reads the sockets and sends a lag probe when one is due; `now` is in seconds.
  void Poll(double now);
  std::optional<Report> NextReport();

  bool IsConnected() const { return stream_.IsConnected(); }
  // Reports the connection lost.
  void Disconnect();

  void Login(Text name, Text password, Text zone, const NetObject& parameters);
  // To the server's address. Until it is open, what asks for it takes the reliable channel.
  void OpenUdp(int port);
  void StartLagMonitor(double interval);
  void StopLagMonitor() { probe_interval_.reset(); }

  void JoinRoom(int id, Text password);
  // Room 0 is whichever the server has the user in.
  void LeaveRoom(int id);
  // Both are 0 when there is no such room.
  int LastJoinedRoom() const { return last_joined_; }
  int RoomByName(Text name) const;

  // Room 0 is the zone.
  void SendExtension(Text command, const NetObject& parameters, int room, bool unreliable);
  void SendPublicMessage(Text text, const NetObject& parameters);

 private:
  void Send(const NetObject& frame) { stream_.Send(frame.ToBinary()); }
  void TryOpening();
  void SendDatagram(NetObject frame);
  void Receive(std::string_view bytes);
  void ReceiveDatagram(std::string_view bytes);
  void Closed(Text reason);

  engine::EventLoop loop_;
  engine::FrameStream stream_;
  std::deque<Report> reports_;
  bool was_connected_ = false;
  double now_ = 0;

  std::unique_ptr<engine::DatagramSocket> udp_;
  engine::EndPoint udp_server_;
  int64_t udp_key_ = 0;
  // The login's half of the key exchange, and the key of the line's tags that came of it.
  engine::X25519Keys udp_keys_;
  std::string udp_secret_;
  realtime::ReplayWindow udp_heard_;
  int64_t udp_said_ = 0;
  bool udp_open_ = false;
  // Seconds.
  static constexpr double kOpeningInterval = 1;
  static constexpr int kOpeningTries = 5;
  int opening_tries_ = 0;
  double next_opening_ = 0;

  std::optional<double> probe_interval_;
  double next_probe_ = 0;
  std::deque<double> probes_sent_;

  std::map<std::string, int> rooms_;
  int last_joined_ = 0;
};

}  // namespace soccer
