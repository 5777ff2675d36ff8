#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_line.h"
#include "net/protobuf/realtime_protocol.h"
#include "proto/room.pb.h"

namespace soccer::server {

struct Room;
using Commands = RealtimeCommands;

// So many a second, and no more than `most` at once: what a sender may still send is topped up as
// time passes, and each thing sent takes one.
class Allowance {
 public:
  Allowance(double per_second, double most) : per_second_(per_second), most_(most), left_(most) {}

  // Whether one more may come at `now`, in seconds; if so, it is counted.
  bool Take(double now) {
    TopUp(now);
    if (left_ < 1) return false;
    left_ -= 1;
    return true;
  }
  // Whether the sender has sent nothing that still counts.
  bool IsWhole(double now) const { return left_ + (now - last_) * per_second_ >= most_; }

 private:
  void TopUp(double now) {
    left_ = std::min(most_, left_ + (now - last_) * per_second_);
    last_ = now;
  }

  double per_second_, most_, left_;
  double last_ = 0;
};

// What a line may bring from its own address a second, of datagrams that have proved new: twice
// what a busy match sends.
inline constexpr double kLineDatagramsPerSecond = 120;

// An extension message or a public one. `from` is the user who is vouched for; 0 is the server.
inline NetObject MessageFrame(const std::string& command, const NetObject& payload, int from = 0,
                              realtime::Op op = realtime::kExtension) {
  return {{"op", op}, {"c", command}, {"p", payload}, {"from", from}};
}

// One connection to the realtime server, and the user behind it once he has logged in. Sending
// never removes a member, so it is safe while walking over them.
struct Member {
  bool IsLoggedIn() const { return who.userid() != 0; }

  void Send(const NetObject& frame) const { stream->Send(frame.ToBinary()); }
  void Tell(const std::string& command, const NetObject& payload = {}) const {
    Send(MessageFrame(command, payload));
  }
  void Fail(realtime::Op op, realtime::ErrorCode code, const char* message) const {
    Send({{"op", op}, {"code", code}, {"message", message}});
  }
  void Refuse(realtime::Refusal code, std::string value) const {
    Tell(Commands::SPECAIL_ID_ERR, {{"code", code}, {"params", NetTexts{std::move(value)}}});
  }

  int id = 0;  // of the connection
  std::unique_ptr<engine::FrameStream> stream;
  double last_heard = 0;

  // From the store, never from the client.
  protobuf::RoomPlayerInfoProtoc who;
  // While the store is being asked, further frames wait their turn.
  bool is_waiting = false;
  std::deque<NetObject> backlog;

  // His UDP line: its id, the key of its tags (agreed at the login and never sent), the server's
  // public key of that agreement, where it goes, and the numbers that have come over it and gone
  // out.
  int64_t udp_key = 0;
  std::string udp_secret;
  std::string udp_public;
  std::optional<engine::EndPoint> udp_point;
  realtime::ReplayWindow udp_heard;
  Allowance udp_allowance{kLineDatagramsPerSecond, kLineDatagramsPerSecond};
  int64_t udp_said = 0;
  // An address that has shown the line's tag and must still prove, over his TCP connection, that
  // it is his, with the challenge that went there.
  struct UdpMove {
    engine::EndPoint to;
    std::string challenge;
    double asked_at = 0;
  };
  std::optional<UdpMove> udp_move;

  Room* room = nullptr;
  bool watches_rooms = false;
  std::optional<double> last_world_chat;
};

// By connection id.
using Members = std::map<int, Member>;

}  // namespace soccer::server
