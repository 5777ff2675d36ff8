// The datagrams of the realtime server's UDP line. Each is a frame with the line's id under
// "udpKey" and its number under "n", followed by a tag that only the line's two ends can make. The
// key behind it never travels at all: at the login, the game and the server swap fresh public keys
// over the TCP connection, and each end works the key out from its own private key and the other's
// public one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/codecs.h"
#include "net/protobuf/net_object.h"

namespace soccer::realtime {

// The tag covers the way too, so that a datagram sent back to where it came from is not taken.
// Between two devices, the first is the one whose public key sorts first.
enum class Way : uint8_t { kToServer = 1, kToClient = 2, kFromFirstPeer = 3, kFromSecondPeer = 4 };

inline constexpr size_t kTagBytes = 16;

// The key of the line's tags, as each end works it out: the game from its own keys and the
// server's public key, the server from its own keys and the game's. The two are the same. Throws
// engine::CodecError for a public key that is no key to agree on.
std::string GamesLineKey(const engine::X25519Keys& own, std::string_view servers_public_key);
std::string ServersLineKey(const engine::X25519Keys& own, std::string_view games_public_key);

// The key of a punched path between two devices, which each works out from its own keys and the
// other's public key, and the way of what `own` sends on it. Throws engine::CodecError as above.
std::string PeersLineKey(const engine::X25519Keys& own, std::string_view others_public_key);
Way PeersWay(std::string_view own_public_key, std::string_view others_public_key);

// How the datagram goes out; `frame` gets the line and the number.
std::string Seal(NetObject frame, int64_t line, int64_t number, std::string_view key, Way way);

// A datagram as it came: the frame, which says whose line it claims to be, and what was tagged.
struct Sealed {
  // Empty when the bytes are no datagram of a line at all.
  static std::optional<Sealed> Open(std::string_view datagram);

  int64_t Line() const { return frame.GetOr<int64_t>("udpKey", 0); }
  int64_t Number() const { return frame.GetOr<int64_t>("n", 0); }
  // Whether the line's two ends made it.
  bool IsTaggedWith(std::string_view key, Way way) const;

  NetObject frame;
  std::string_view body, tag;
};

// What a datagram says of itself, read without decoding its frame, so that what claims no line, or
// a number that its line has taken, can be refused for next to nothing: whenever `Sealed::Open`
// reads the datagram, its `Line()` and `Number()`, and empty where those would throw. It may
// find a claim in bytes that `Sealed::Open` would refuse.
struct Claim {
  int64_t line = 0;
  int64_t number = 0;

  bool operator==(const Claim&) const = default;
};
std::optional<Claim> ClaimOf(std::string_view datagram);
// Whether the line's two ends made the datagram, as `Sealed::IsTaggedWith` tells, without opening
// it.
bool IsSealedWith(std::string_view datagram, std::string_view key, Way way);

// Where a datagram must stay one whole object, as on the punched paths, its number and tag are
// entries of the object: "n", and "tag" last, over the binary form of all that comes before.
NetObject SealWithin(NetObject frame, int64_t number, std::string_view key, Way way);
// The number of a frame that the line's two ends made; empty for any other.
std::optional<int64_t> NumberIfSealedWithin(const NetObject& frame, std::string_view key, Way way);

// Remembers which numbers a line has taken, so that none is taken twice. Datagrams may overtake
// each other, so a number below the highest is still taken once, when it is among the latest 64;
// anything older is refused.
class ReplayWindow {
 public:
  static constexpr int64_t kWidth = 64;

  // True the first time a positive number comes, while it is new enough.
  bool Admit(int64_t number);

 private:
  int64_t highest_ = 0;
  // Bit i: whether `highest_ - i` has been taken.
  uint64_t taken_ = 0;
};

}  // namespace soccer::realtime
