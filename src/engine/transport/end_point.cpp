/*
 * Converts between text and IPv4 end points, and finds which local address leads to a remote one.
 * Addresses are kept in host order and swapped only at the socket calls.
 */
#include "engine/transport/end_point.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {
namespace {

bool IsPort(int port) { return port >= 0 && port <= UINT16_MAX; }

}  // namespace

std::optional<EndPoint> EndPoint::Parse(const std::string& address, int port) {
  in_addr parsed{};
  if (!IsPort(port) || inet_pton(AF_INET, address.c_str(), &parsed) != 1) return std::nullopt;
  return EndPoint{ntohl(parsed.s_addr), static_cast<uint16_t>(port)};
}

std::optional<EndPoint> EndPoint::Resolve(const std::string& host, int port) {
  if (const auto numeric = Parse(host, port)) return numeric;
  const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
  addrinfo* found = nullptr;
  // Parse fails alike for a name and for a bad port, so the port is tested again before a lookup
  // is spent on it.
  if (!IsPort(port) || getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) {
    return std::nullopt;
  }
  // Takes the first address found, and copies it before the list is freed.
  const uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return EndPoint{address, static_cast<uint16_t>(port)};
}

uint32_t EndPoint::LocalAddressTowards(EndPoint remote) {
  // Connecting a UDP socket only picks its route.
  const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in name{AF_INET, htons(remote.port), {htonl(remote.address)}};
  auto* const generic = reinterpret_cast<sockaddr*>(&name);
  socklen_t size = sizeof name;
  // The second call overwrites `name` with the local end that the route chose.
  const bool routed = connect(probe, generic, size) == 0 && getsockname(probe, generic, &size) == 0;
  close(probe);
  return routed ? ntohl(name.sin_addr.s_addr) : kLoopback;
}

std::string EndPoint::Address() const {
  // Shifts bind tighter than the mask: 0x7F000001 gives 127.0.0.1.
  return fmt::format("{}.{}.{}.{}", address >> 24, address >> 16 & 255, address >> 8 & 255,
                     address & 255);
}

std::string EndPoint::ToString() const { return fmt::format("{}:{}", Address(), port); }

}  // namespace engine
