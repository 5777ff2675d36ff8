#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "engine/transport/sockets.h"
#include "engine/transport/unconnected.h"

namespace soccer::server {

// Knows the hosts of peer links by their ids, and tells a host and its client where the other is.
class MasterServer {
 public:
  // Throws `engine::SocketError`.
  MasterServer(engine::EventLoop& loop, engine::EndPoint local);

  int Port() const { return port_; }

 private:
  struct Host {
    engine::EndPoint internal, observed;
  };

  void OnDatagram(std::string_view bytes, engine::EndPoint sender);
  void Register(engine::MessageReader request, engine::EndPoint sender);
  void Introduce(engine::MessageReader request, engine::EndPoint sender);

  // A host registers once and may wait for hours, so entries go only to make room, oldest first.
  std::map<int64_t, Host> hosts_;
  std::deque<int64_t> by_age_;
  engine::DatagramSocket socket_;
  const int port_ = socket_.Port();
};

}  // namespace soccer::server
