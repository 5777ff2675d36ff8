// The datagrams that peers and the master server exchange outside any connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/transport/end_point.h"

namespace engine {

// The bytes end before the message does.
class TruncatedMessage : public std::runtime_error {
 public:
  TruncatedMessage() : runtime_error("a message is cut short") {}
};

// Big-endian numbers, and texts behind their length.
class MessageWriter {
 public:
  MessageWriter& Byte(uint8_t value) { return Number(value, 1); }
  MessageWriter& Long(int64_t value) { return Number(static_cast<uint64_t>(value), 8); }
  MessageWriter& Point(EndPoint value) { return Number(value.address, 4).Number(value.port, 2); }
  MessageWriter& Text(std::string_view value);

  const std::string& Bytes() const { return bytes_; }

 private:
  MessageWriter& Number(uint64_t value, int size);
  std::string bytes_;
};

// Every read may throw `TruncatedMessage`.
class MessageReader {
 public:
  explicit MessageReader(std::string_view bytes) : rest_(bytes) {}

  uint8_t Byte() { return static_cast<uint8_t>(Number(1)); }
  int64_t Long() { return static_cast<int64_t>(Number(8)); }
  EndPoint Point();
  std::string Text();

 private:
  uint64_t Number(size_t size);
  std::string_view Take(size_t size);
  std::string_view rest_;
};

struct Unconnected {
  enum class Kind : uint8_t {
    kRequest,       // To the master server; the content is the application's.
    kReceipt,       // The master server has kept a request that needs no other answer.
    kIntroduction,  // From the master server, to both peers.
    kPunch,
    kPunchAnswer,
    kDiscovery,
    kDiscoveryAnswer,
  };

  // Empty for any other datagram, such as a connection's. The content points into `datagram`.
  static std::optional<Unconnected> Open(std::string_view datagram);
  std::string Seal() const;

  Kind kind;
  std::string_view content = {};
};

// Where the other peer may be reached.
struct Introduction {
  static Introduction Read(std::string_view bytes);
  std::string Bytes() const;

  EndPoint internal;  // as it sees itself
  EndPoint observed;  // as the master server sees it
  // Drawn for this pair: the host lets in only who shows it.
  int64_t ticket = 0;
  std::string token;
};

// A positive number that nobody can guess.
int64_t NewUniqueId();

}  // namespace engine
