#include "server/introduction/master_server.h"

#include "net/protobuf/realtime_protocol.h"

namespace soccer::server {
namespace {

using engine::EndPoint;
using engine::Unconnected;

constexpr size_t kMostHosts = 200'000;

}  // namespace

MasterServer::MasterServer(engine::EventLoop& loop, EndPoint local)
    : socket_(loop, local, std::bind_front(&MasterServer::OnDatagram, this)) {}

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

void MasterServer::Register(engine::MessageReader request, EndPoint sender) {
  const int64_t id = request.Long();
  const Host host{request.Point(), sender};
  if (id <= 0) return;
  // The first to use an id keeps it: its clients learn it too.
  const auto [entry, is_new] = hosts_.emplace(id, host);
  if (entry->second.observed == sender) {
    socket_.Send(Unconnected{Unconnected::Kind::kReceipt}.Seal(), sender);
  }
  if (is_new) by_age_.push_back(id);
  if (by_age_.size() > kMostHosts) {
    hosts_.erase(by_age_.front());
    by_age_.pop_front();
  }
}

void MasterServer::Introduce(engine::MessageReader request, EndPoint sender) {
  const Host client{request.Point(), sender};
  const auto host = hosts_.find(request.Long());
  const std::string token = request.Text();
  if (host == hosts_.end()) return;

  const auto introduce = [&, ticket = engine::NewUniqueId()](const Host& who, const Host& to) {
    const std::string bytes =
        engine::Introduction{who.internal, who.observed, ticket, token}.Bytes();
    socket_.Send(Unconnected{Unconnected::Kind::kIntroduction, bytes}.Seal(), to.observed);
  };
  introduce(client, host->second);
  introduce(host->second, client);
}

}  // namespace soccer::server
