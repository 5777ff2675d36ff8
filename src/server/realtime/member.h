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
#include "proto/room.pb.h"

namespace soccer::server {

struct Room;
using Commands = RealtimeCommands;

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
