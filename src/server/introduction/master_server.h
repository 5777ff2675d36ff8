#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include "engine/transport/sockets.h"
#include "engine/transport/unconnected.h"
#include "server/limits.h"

namespace soccer::server {

// Knows the hosts of peer links by their ids, and tells a host and its client where the other is.
class MasterServer {
 public:
  // Throws `engine::SocketError`.
  MasterServer(engine::EventLoop& loop, engine::EndPoint local, const Limits& limits = {});

  int Port() const { return port_; }

 private:
  struct Host {
    engine::EndPoint internal, observed;
  };

  void OnDatagram(std::string_view bytes, engine::EndPoint sender);
  void Register(engine::MessageReader request, engine::EndPoint sender);
  void Introduce(engine::MessageReader request, engine::EndPoint sender);
  // Makes room for a host from `address`.
  void MakeRoomFor(uint32_t address);
  void ForgetOldestFrom(uint32_t address);

  // A host registers once and may wait for hours, so entries go only to make room: the oldest of
  // the newcomer's own address once it holds its share, or else, when all are taken, the oldest
  // of the address that holds the most. Anybody can send a datagram, but not from everywhere.
  const size_t most_from_one_address_;
  std::map<int64_t, Host> hosts_;
  // Each address's hosts, oldest first, and the addresses by how many they hold.
  std::map<uint32_t, std::deque<int64_t>> by_address_;
  std::set<std::pair<size_t, uint32_t>> by_count_;
  engine::DatagramSocket socket_;
  const int port_ = socket_.Port();
};

}  // namespace soccer::server
