/*
 * Carries messages between two games through a shared Wire: each end posts into the other's inbox
 * and empties its own on its fixed update, once a letter's delay has run out on its own clock.
 */
#include "sim/memory_link.h"

namespace soccer::sim {

void MemoryLink::Plug(std::shared_ptr<Wire> wire, bool is_host) {
  NetWorkType = Enum_NetWorkType::LocalWireless;
  wire_ = std::move(wire);
  end_ = is_host ? 0 : 1;
}

void MemoryLink::OnFixedUpdate() {
  // A handler may disconnect.
  const std::shared_ptr<Wire> wire = wire_;
  if (!wire) return;
  Wire::End& mine = wire->ends_.at(end_);
  mine.now += Time().Delta();
  // wire_ is tested on each turn because a handler may drop it; the local copy keeps the inbox
  // alive until the loop ends.
  while (wire_ && !mine.inbox.empty() && mine.inbox.front().due <= mine.now) {
    const std::optional<NetMessage> message = std::move(mine.inbox.front().message);
    mine.inbox.pop_front();
    message ? OnCallBackReceiveData(*message) : OnCallBackLostPlayer("");
  }
}

void MemoryLink::Disconnect() {
  // The farewell must go out before the wire is dropped, since Post does nothing without one. A
  // second call therefore sends nothing.
  Post(std::nullopt);
  wire_.reset();
}

void MemoryLink::Send(Text, Text command, const NetObject& payload, Text, bool) {
  Post(NetMessage{command, payload, NetSender::LinkPeer()});
}

void MemoryLink::Post(std::optional<NetMessage> message) {
  if (!wire_) return;
  Wire::End& theirs = wire_->ends_.at(1 - end_);
  // With the receiver's clock at 3.0 and a delay of 0.05, the letter is due at 3.05. The delay is
  // the same for all letters, so the inbox stays sorted and its front is the next one due.
  theirs.inbox.push_back({theirs.now + wire_->delay_, std::move(message)});
}

}  // namespace soccer::sim
