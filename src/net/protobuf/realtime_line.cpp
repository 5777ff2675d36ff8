#include "net/protobuf/realtime_line.h"

namespace soccer::realtime {
namespace {

std::string TagOf(std::string_view body, std::string_view key, Way way) {
  std::string message(1, static_cast<char>(way));
  message.append(body);
  return engine::HmacSha256(message, key).substr(0, kTagBytes);
}

// Both public keys go in, so that the key belongs to this one exchange.
std::string LineKey(std::string_view shared, std::string_view games_public_key,
                    std::string_view servers_public_key) {
  std::string exchange = "soccer udp line key";
  exchange.append(games_public_key).append(servers_public_key);
  return engine::HmacSha256(exchange, shared);
}

constexpr char kTagEntry[] = "tag";

}  // namespace

std::string GamesLineKey(const engine::X25519Keys& own, std::string_view servers_public_key) {
  return LineKey(engine::X25519(own.private_key, servers_public_key), own.public_key,
                 servers_public_key);
}

std::string ServersLineKey(const engine::X25519Keys& own, std::string_view games_public_key) {
  return LineKey(engine::X25519(own.private_key, games_public_key), games_public_key,
                 own.public_key);
}

// In the order of the public keys, so that both ends come to the same key.
std::string PeersLineKey(const engine::X25519Keys& own, std::string_view others_public_key) {
  const std::string shared = engine::X25519(own.private_key, others_public_key);
  const bool own_first = PeersWay(own.public_key, others_public_key) == Way::kFromFirstPeer;
  return own_first ? LineKey(shared, own.public_key, others_public_key)
                   : LineKey(shared, others_public_key, own.public_key);
}

Way PeersWay(std::string_view own_public_key, std::string_view others_public_key) {
  return own_public_key < others_public_key ? Way::kFromFirstPeer : Way::kFromSecondPeer;
}

std::string Seal(NetObject frame, int64_t line, int64_t number, std::string_view key, Way way) {
  std::string bytes = frame.Put("udpKey", line).Put("n", number).ToBinary();
  bytes += TagOf(bytes, key, way);
  return bytes;
}

std::optional<Sealed> Sealed::Open(std::string_view datagram) try {
  if (datagram.size() <= kTagBytes) return std::nullopt;
  const std::string_view body = datagram.substr(0, datagram.size() - kTagBytes);
  return Sealed{NetObject::FromBinary(body), body, datagram.substr(body.size())};
} catch (const DecodeError&) {
  return std::nullopt;
}

bool Sealed::IsTaggedWith(std::string_view key, Way way) const {
  return !key.empty() && engine::EqualSecrets(tag, TagOf(body, key, way));
}

NetObject SealWithin(NetObject frame, int64_t number, std::string_view key, Way way) {
  frame.Put("n", number);
  const std::string tag = TagOf(frame.ToBinary(), key, way);
  return std::move(frame.Put(kTagEntry, NetBytes{tag}));
}

std::optional<int64_t> NumberIfSealedWithin(const NetObject& frame, std::string_view key, Way way) {
  const std::vector<NetObject::Entry>& entries = frame.Entries();
  if (key.empty() || entries.empty() || entries.back().first != kTagEntry ||
      !entries.back().second.Is<NetBytes>()) {
    return std::nullopt;
  }
  // As the sender wrote it; an object whose keys come twice is written otherwise, and not taken.
  NetObject body;
  for (auto entry = entries.begin(); entry + 1 != entries.end(); ++entry) {
    body.Put(entry->first, entry->second);
  }
  const NetValue* number = body.Find("n");
  if (!number || !number->Is<int64_t>() ||
      !engine::EqualSecrets(entries.back().second.As<NetBytes>().data,
                            TagOf(body.ToBinary(), key, way))) {
    return std::nullopt;
  }
  return number->As<int64_t>();
}

bool ReplayWindow::Admit(int64_t number) {
  if (number <= 0 || number <= highest_ - kWidth) return false;
  if (number > highest_) {
    const int64_t ahead = number - highest_;
    taken_ = ahead >= kWidth ? 0 : taken_ << ahead;
    highest_ = number;
    taken_ |= 1;
    return true;
  }
  const uint64_t bit = uint64_t{1} << (highest_ - number);
  if (taken_ & bit) return false;
  taken_ |= bit;
  return true;
}

}  // namespace soccer::realtime
