/*
 * Derives the keys of a UDP line, tags what is sent over it and checks what arrives. An X25519
 * secret and both public keys give the line's key; Seal numbers a frame and appends a tag, and
 * SealWithin keeps the tag inside the object instead. The receiver can read line and number with
 * ClaimOf to find the key, but they are only a claim until the tag matches. ReplayWindow::Admit
 * should see a number after that check, because admitting moves the window. Frames are tagged, not
 * encrypted.
 */
#include "net/protobuf/realtime_line.h"

#include <array>

namespace soccer::realtime {
namespace {

// The direction is hashed in front of the body, so a message sent back to its own sender does not
// pass as one from the other end.
std::string TagOf(std::string_view body, std::string_view key, Way way) {
  std::string message(1, static_cast<char>(way));
  message.append(body);
  return engine::HmacSha256(message, key).substr(0, kTagBytes);
}

// Both public keys go in, so that the key belongs to this one exchange.
std::string LineKey(std::string_view shared, std::string_view games_public_key,
                    std::string_view servers_public_key) {
  // The shared secret is the HMAC key and the public keys are the message. Their order matters:
  // swapped, they give a different key, so both ends have to agree on whose comes first.
  std::string exchange = "soccer udp line key";
  exchange.append(games_public_key).append(servers_public_key);
  return engine::HmacSha256(exchange, shared);
}

constexpr char kTagEntry[] = "tag";

// Protobuf's wire form, field by field, as far as `ClaimOf` needs it.
class WireFields {
 public:
  enum Type { kVarint = 0, kFixed64 = 1, kDelimited = 2, kGroup = 3, kGroupEnd = 4, kFixed32 = 5 };
  struct Field {
    uint64_t number = 0;
    int type = 0;
    uint64_t varint = 0;
    std::string_view bytes;
  };

  explicit WireFields(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return bytes_.empty(); }
  // Empty for what protobuf could not read either.
  std::optional<Field> Next(int depth = 0) {
    const std::optional<uint64_t> tag = Varint();
    // A tag is the field number shifted left by three, plus the wire type: 0x12 is 18, so number 2
    // and type 2. Number 0 and tags beyond 32 bits are malformed.
    if (!tag || *tag > UINT32_MAX || (*tag >> 3) == 0) return std::nullopt;
    Field field{.number = *tag >> 3, .type = static_cast<int>(*tag & 7)};
    switch (field.type) {
      case kVarint:
        if (const auto value = Varint()) return field.varint = *value, field;
        return std::nullopt;
      case kFixed64:
        // Fixed-size values are skipped without being kept; ClaimOf needs only to know that they
        // were there.
        return Take(8) ? std::optional(field) : std::nullopt;
      case kFixed32:
        return Take(4) ? std::optional(field) : std::nullopt;
      case kGroup:
        // Only ever an unknown field here; it ends where its own end comes.
        while (depth < kMostDepth) {
          // Reads one inner field at a time until the end tag with the same number: 0x2B opens
          // group 5 and 0x2C closes it. The depth bound keeps nested groups from exhausting the
          // stack.
          const std::optional<Field> inner = Next(depth + 1);
          if (!inner) return std::nullopt;
          if (inner->type == kGroupEnd) {
            return inner->number == field.number ? std::optional(field) : std::nullopt;
          }
        }
        return std::nullopt;
      case kGroupEnd:
        // Outside a group there is nothing to end.
        return depth > 0 ? std::optional(field) : std::nullopt;
      case kDelimited: {
        const std::optional<uint64_t> length = Varint();
        // Compared with what is left before anything is cut, so a huge length is refused. The
        // bytes are a view into the input, not a copy.
        if (!length || *length > bytes_.size()) return std::nullopt;
        field.bytes = bytes_.substr(0, *length);
        bytes_.remove_prefix(*length);
        return field;
      }
      default:
        return std::nullopt;
    }
  }

 private:
  // Seven bits a byte, lowest first: AC 02 gives 0x2C + (2 << 7) = 300. After ten bytes, the last
  // shifted by 63, a number that still goes on is refused, as is one cut short.
  std::optional<uint64_t> Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64 && !bytes_.empty(); shift += 7) {
      const auto byte = static_cast<uint8_t>(bytes_.front());
      bytes_.remove_prefix(1);
      value |= uint64_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  bool Take(size_t count) {
    if (bytes_.size() < count) return false;
    bytes_.remove_prefix(count);
    return true;
  }

  static constexpr int kMostDepth = 100;

  std::string_view bytes_;
};

// The kinds of a value (the oneof of `protobuf.WireValue`), by number, with the wire type of each.
constexpr std::array<int, 10> kKindTypes = {-1,
                                            WireFields::kVarint,   // flag
                                            WireFields::kVarint,   // int_value
                                            WireFields::kVarint,   // long_value
                                            WireFields::kFixed32,  // float_value
                                            WireFields::kDelimited,
                                            WireFields::kDelimited,
                                            WireFields::kDelimited,
                                            WireFields::kDelimited,
                                            WireFields::kDelimited};
constexpr uint64_t kLongValue = 3;

}  // namespace

// Each end combines its own private key with the other's public key and gets the same secret. Here
// and in ServersLineKey the game's public key goes first, so the two results agree.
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
  // If own is the smaller key, this is true here and false at the other end, and both put the
  // smaller one first.
  const bool own_first = PeersWay(own.public_key, others_public_key) == Way::kFromFirstPeer;
  return own_first ? LineKey(shared, own.public_key, others_public_key)
                   : LineKey(shared, others_public_key, own.public_key);
}

// The way of what this end sends. For what it receives, swap the arguments.
Way PeersWay(std::string_view own_public_key, std::string_view others_public_key) {
  return own_public_key < others_public_key ? Way::kFromFirstPeer : Way::kFromSecondPeer;
}

// The frame is a copy, so the caller's stays as it was. Both numbers go in before the tag is made
// and are covered by it; values already under these keys are replaced.
std::string Seal(NetObject frame, int64_t line, int64_t number, std::string_view key, Way way) {
  std::string bytes = frame.Put("udpKey", line).Put("n", number).ToBinary();
  bytes += TagOf(bytes, key, way);
  return bytes;
}

std::optional<Sealed> Sealed::Open(std::string_view datagram) try {
  // A datagram no longer than a tag has no body. Opening just splits and parses; the tag is judged
  // by IsTaggedWith.
  if (datagram.size() <= kTagBytes) return std::nullopt;
  const std::string_view body = datagram.substr(0, datagram.size() - kTagBytes);
  return Sealed{NetObject::FromBinary(body), body, datagram.substr(body.size())};
} catch (const DecodeError&) {
  return std::nullopt;
}

// The tag is worked out over the body as it arrived, not over the frame written anew. An empty key
// means that none was agreed and matches nothing.
bool Sealed::IsTaggedWith(std::string_view key, Way way) const {
  return !key.empty() && engine::EqualSecrets(tag, TagOf(body, key, way));
}

// The same test without parsing the object, so a datagram with a wrong tag costs one HMAC.
bool IsSealedWith(std::string_view datagram, std::string_view key, Way way) {
  if (datagram.size() <= kTagBytes || key.empty()) return false;
  const std::string_view body = datagram.substr(0, datagram.size() - kTagBytes);
  return engine::EqualSecrets(datagram.substr(body.size()), TagOf(body, key, way));
}

// A NetObject is a list of entries (field 1), each a key (1) and a value (2); protobuf merges the
// parts of a value that comes in pieces, so the last kind named holds, and a key that comes twice
// holds the last value that it was given.
std::optional<Claim> ClaimOf(std::string_view datagram) {
  if (datagram.size() <= kTagBytes) return std::nullopt;
  // Each empty while its key holds anything but a 64-bit number.
  std::optional<int64_t> line = 0, number = 0;
  // Both numbers start at 0, so a key that is absent claims 0 instead of failing.
  WireFields entries(datagram.substr(0, datagram.size() - kTagBytes));
  while (!entries.AtEnd()) {
    const std::optional<WireFields::Field> entry = entries.Next();
    if (!entry) return std::nullopt;
    if (entry->number != 1 || entry->type != WireFields::kDelimited) continue;
    std::string_view key;
    std::optional<int64_t> value;
    for (WireFields parts(entry->bytes); !parts.AtEnd();) {
      const std::optional<WireFields::Field> part = parts.Next();
      if (!part) return std::nullopt;
      if (part->type != WireFields::kDelimited) continue;
      if (part->number == 1) key = part->bytes;
      if (part->number != 2) continue;
      for (WireFields kinds(part->bytes); !kinds.AtEnd();) {
        const std::optional<WireFields::Field> kind = kinds.Next();
        if (!kind) return std::nullopt;
        // A kind with the wrong wire type does not count as that kind to protobuf either, so it
        // leaves the earlier one standing.
        if (kind->number >= kKindTypes.size() || kind->type != kKindTypes[kind->number]) continue;
        // A kind that counts displaces the one before: a 64-bit number followed by a text leaves
        // no number.
        value.reset();
        // Varint 4 gives 2 ^ 0 = 2, and varint 3 gives 1 ^ -1 = -2.
        if (kind->number == kLongValue) {
          // Zigzag, as sint64 is written.
          value = static_cast<int64_t>(kind->varint >> 1) ^ -static_cast<int64_t>(kind->varint & 1);
        }
      }
    }
    // Assigned even when empty, so a later "udpKey" that holds a text undoes an earlier number and
    // the claim fails.
    if (key == "udpKey") line = value;
    if (key == "n") number = value;
  }
  if (!line || !number) return std::nullopt;
  return Claim{*line, *number};
}

// The frame must not have a "tag" key yet: Put would replace it where it stands, and the receiver
// looks for the tag in the last entry.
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
  // Everything but the last entry. The list is known not to be empty, so there is always a last
  // one to stop at.
  for (auto entry = entries.begin(); entry + 1 != entries.end(); ++entry) {
    body.Put(entry->first, entry->second);
  }
  const NetValue* number = body.Find("n");
  // The type is checked first, because As would throw for another one.
  if (!number || !number->Is<int64_t>() ||
      !engine::EqualSecrets(entries.back().second.As<NetBytes>().data,
                            TagOf(body.ToBinary(), key, way))) {
    return std::nullopt;
  }
  return number->As<int64_t>();
}

// Bit 0 of `taken_` stands for `highest_`, bit 1 for the number below it, and so on. With 5 as the
// only number taken, 7 shifts by 2 and leaves binary 101; 6 then sets bit 1 and gives 111, and a
// second 6 is refused. A refusal changes nothing.
bool ReplayWindow::Admit(int64_t number) {
  // Numbers start at 1. One that has fallen behind the window is refused even if it never came, as
  // there is no bit left to tell.
  if (number <= 0 || number <= highest_ - kWidth) return false;
  if (number > highest_) {
    const int64_t ahead = number - highest_;
    // A jump past the window forgets all earlier numbers; shifting by the full width of the
    // integer would be undefined.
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
