#pragma once

#include <array>
#include <deque>
#include <memory>

#include "engine/scene/scene.h"
#include "net/backends/net_work_base.h"

namespace soccer::sim {

// What joins two games of one thread. It loses nothing and keeps the order.
class Wire {
 public:
  explicit Wire(double one_way_seconds) : delay_(one_way_seconds) {}

 private:
  friend class MemoryLink;

  struct Letter {
    double due;                         // on the receiver's clock
    std::optional<NetMessage> message;  // empty when the sender has gone
  };
  struct End {
    double now = 0;
    std::deque<Letter> inbox;
  };

  double delay_;
  std::array<End, 2> ends_;
};

// One game's end of a wire.
class MemoryLink : public NetWorkBase {
 public:
  static MemoryLink& Instance() { return engine::SingleComponent<MemoryLink>("MemoryLink"); }

  void Plug(std::shared_ptr<Wire> wire, bool is_host);
  void OnFixedUpdate() override;
  // The other end loses its player once the delay has passed.
  void Disconnect() override;
  void SendLeaveRoomRequest(Text) override { Disconnect(); }

 private:
  void Send(Text area, Text command, const NetObject& payload, Text room, bool unreliable) override;
  void Post(std::optional<NetMessage> message);

  std::shared_ptr<Wire> wire_;
  size_t end_ = 0;
};

}  // namespace soccer::sim
