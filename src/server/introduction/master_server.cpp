/*
 * Brings two peers together over one datagram socket. A host registers an id with its internal end
 * point, and the observed one is taken from the datagram's sender; a client that asks for the id
 * then makes the server tell each side both end points of the other. Register and ForgetOldestFrom
 * keep the three indexes in step, and a change to one must be made in all.
 */
#include "server/introduction/master_server.h"

#include <algorithm>

#include "net/protobuf/realtime_protocol.h"

namespace soccer::server {
namespace {

using engine::EndPoint;
using engine::Unconnected;

constexpr size_t kMostHosts = 200'000;

}  // namespace

// The share is at least 1; a negative limit would otherwise turn into a huge unsigned number. The
// socket is declared after the maps, so they exist before a datagram can arrive.
MasterServer::MasterServer(engine::EventLoop& loop, EndPoint local, const Limits& limits)
    : most_from_one_address_(std::max(1, limits.master_hosts_per_address)),
      socket_(loop, local, std::bind_front(&MasterServer::OnDatagram, this)) {}

void MasterServer::OnDatagram(std::string_view bytes, EndPoint sender) try {
  const auto message = Unconnected::Open(bytes);
  if (!message || message->kind != Unconnected::Kind::kRequest) return;
  engine::MessageReader request(message->content);
  const auto type = static_cast<MasterServerMessageType>(request.Byte());
  if (type == MasterServerMessageType::RegisterHost) Register(request, sender);
  if (type == MasterServerMessageType::RequestIntroduction) Introduce(request, sender);
} catch (const engine::TruncatedMessage&) {
  // Anybody can send a datagram; a broken one is simply lost.
}

// Both fields are read before anything is stored, so a truncated message throws without leaving a
// trace.
void MasterServer::Register(engine::MessageReader request, EndPoint sender) {
  const int64_t id = request.Long();
  const Host host{request.Point(), sender};
  if (id <= 0) return;
  // The first to use an id keeps it: its clients learn it too.
  if (const auto known = hosts_.find(id); known != hosts_.end()) {
    // A repeat from the same end point gets another receipt, since the first may have been lost.
    // Anyone else gets no answer.
    if (known->second.observed == sender) {
      socket_.Send(Unconnected{Unconnected::Kind::kReceipt}.Seal(), sender);
    }
    return;
  }
  // Must come before the reference below is taken: with a share of 1 it erases the address's whole
  // entry, and the reference would dangle.
  MakeRoomFor(sender.address);
  hosts_.emplace(id, host);
  std::deque<int64_t>& ids = by_address_[sender.address];
  // The count is part of the set's key, so the old pair goes out before the list grows: {2,
  // address} is replaced by {3, address}. For a new address there is nothing to erase.
  by_count_.erase({ids.size(), sender.address});
  ids.push_back(id);
  by_count_.insert({ids.size(), sender.address});
  socket_.Send(Unconnected{Unconnected::Kind::kReceipt}.Seal(), sender);
}

void MasterServer::MakeRoomFor(uint32_t address) {
  const auto own = by_address_.find(address);
  if (own != by_address_.end() && own->second.size() >= most_from_one_address_) {
    return ForgetOldestFrom(address);
  }
  // The set is sorted by count, so its last entry holds the most hosts; on a tie the higher
  // address loses one.
  if (hosts_.size() >= kMostHosts) ForgetOldestFrom(by_count_.rbegin()->second);
}

// The address must hold at least one host, which both calls in MakeRoomFor ensure.
void MasterServer::ForgetOldestFrom(uint32_t address) {
  const auto entry = by_address_.find(address);
  std::deque<int64_t>& ids = entry->second;
  by_count_.erase({ids.size(), address});
  hosts_.erase(ids.front());
  ids.pop_front();
  if (ids.empty()) {
    by_address_.erase(entry);
  } else {
    by_count_.insert({ids.size(), address});
  }
}

void MasterServer::Introduce(engine::MessageReader request, EndPoint sender) {
  const Host client{request.Point(), sender};
  const auto host = hosts_.find(request.Long());
  const std::string token = request.Text();
  if (host == hosts_.end()) return;

  // The ticket is made once, when the lambda is created, so both sides receive the same one.
  const auto introduce = [&, ticket = engine::NewUniqueId()](const Host& who, const Host& to) {
    const std::string bytes =
        engine::Introduction{who.internal, who.observed, ticket, token}.Bytes();
    socket_.Send(Unconnected{Unconnected::Kind::kIntroduction, bytes}.Seal(), to.observed);
  };
  introduce(client, host->second);
  introduce(host->second, client);
}

}  // namespace soccer::server
