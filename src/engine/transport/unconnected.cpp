/*
 * Encodes and decodes datagrams that travel outside a connection. Writers append to one growing
 * string, and reads go through `Take`, which shortens a view of the input, so fields must be read
 * in the order they were written. `Seal` puts a mark and a kind byte before the content, and
 * `Open` strips them.
 */
#include "engine/transport/unconnected.h"

#include <random>

namespace engine {
namespace {

// To ENet this would begin a compressed packet, which no peer of ours sends.
constexpr std::string_view kMark = "\xFF\xFFPU";

}  // namespace

// Appends the highest byte first: 0x1234 in two bytes is shifted by 8, then by 0, giving 0x12,
// 0x34.
MessageWriter& MessageWriter::Number(uint64_t value, int size) {
  while (size-- > 0) bytes_ += static_cast<char>(value >> 8 * size);
  return *this;
}

MessageWriter& MessageWriter::Text(std::string_view value) {
  // The length has a single byte, so a text of 300 bytes is cut to 255.
  value = value.substr(0, UINT8_MAX);
  Number(value.size(), 1).bytes_ += value;
  return *this;
}

std::string_view MessageReader::Take(size_t size) {
  if (rest_.size() < size) throw TruncatedMessage();
  const std::string_view taken = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return taken;
}

uint64_t MessageReader::Number(size_t size) {
  uint64_t value = 0;
  for (const char byte : Take(size)) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

EndPoint MessageReader::Point() {
  return {static_cast<uint32_t>(Number(4)), static_cast<uint16_t>(Number(2))};
}

std::string MessageReader::Text() { return std::string(Take(Number(1))); }

std::optional<Unconnected> Unconnected::Open(std::string_view datagram) {
  // A bare mark is refused too, as the kind byte must follow it.
  if (datagram.size() <= kMark.size() || !datagram.starts_with(kMark)) return std::nullopt;
  return Unconnected{static_cast<Kind>(datagram[kMark.size()]), datagram.substr(kMark.size() + 1)};
}

std::string Unconnected::Seal() const {
  return (std::string(kMark) += static_cast<char>(kind)) += content;
}

Introduction Introduction::Read(std::string_view bytes) {
  MessageReader reader(bytes);
  // Braces evaluate from left to right, which keeps these reads in the order of `Bytes`.
  return {reader.Point(), reader.Point(), reader.Long(), reader.Text()};
}

std::string Introduction::Bytes() const {
  return MessageWriter().Point(internal).Point(observed).Long(ticket).Text(token).Bytes();
}

int64_t NewUniqueId() {
  std::random_device entropy;
  return std::uniform_int_distribution<int64_t>(1, INT64_MAX)(entropy);
}

}  // namespace engine
