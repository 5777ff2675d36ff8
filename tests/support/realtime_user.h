#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/codecs.h"
#include "engine/transport/sockets.h"
#include "net/protobuf/net_object.h"
#include "net/protobuf/realtime_protocol.h"

namespace soccer::test {

// A user of the realtime server without a game around him. He keeps every frame that he is sent.
class RealtimeUser {
 public:
  // Connects from `from`, any address of the loopback network, and asks to log in: with
  // `custom_login` when it is given, else as the game does.
  RealtimeUser(engine::EventLoop& loop, int port, const std::string& session,
               const std::string& from = "127.0.0.1", std::optional<NetObject> custom_login = {});

  // The key of his UDP line, from the server's login reply and his own half of the exchange.
  std::string LineKey(const NetObject& reply) const;

  void Send(const NetObject& frame) { stream.Send(frame.ToBinary()); }
  // "room.getRooms", "game.ready"; to the room that he last joined.
  void Ask(const std::string& command, const NetObject& payload = {});
  void Join(int id, const std::string& password = "");

  // Remove what they return: the frames of one kind, or the payloads of one command.
  std::vector<NetObject> Take(realtime::Op op);
  std::vector<NetObject> Take(const std::string& command);
  // The commands that are left, in order of arrival.
  std::vector<std::string> Commands() const;

  // When set, it gets the frames instead.
  std::function<void(const NetObject&)> on_frame;
  std::vector<NetObject> frames;
  int room = 0;
  bool was_dropped = false;
  // His half of the key exchange, and the login that he sent.
  engine::X25519Keys line_keys = engine::NewX25519Keys();
  NetObject login;
  engine::FrameStream stream;

 private:
  void Receive(const NetObject& frame);
};

}  // namespace soccer::test
