#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A socket could not be opened, bound or connected.
class SocketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An IPv4 address and a port. The default one binds to any address and a free port.
struct EndPoint {
  static constexpr uint32_t kLoopback = 0x7F000001;

  // A numeric address only. Empty for anything else, or for a port out of range.
  static std::optional<EndPoint> Parse(const std::string& address, int port);
  // Also asks the name service, and waits for it.
  static std::optional<EndPoint> Resolve(const std::string& host, int port);
  // This machine's address on the way to `remote`. Nothing is sent.
  static uint32_t LocalAddressTowards(EndPoint remote);

  std::string Address() const;
  std::string ToString() const;
  auto operator<=>(const EndPoint&) const = default;

  uint32_t address = 0;  // in host order
  uint16_t port = 0;
};

}  // namespace engine
