/*
 * Sends one ICMP echo request from a detached thread and leaves the round trip, in whole
 * milliseconds, in an atomic shared with the Ping object. Milliseconds only reads that atomic and
 * does not wait.
 */
#include "engine/transport/ping.h"

#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/transport/end_point.h"
#include "engine/transport/unconnected.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNoAnswer = -1;
constexpr int kPatienceMs = 3000;

icmphdr EchoRequest() {
  icmphdr request{.type = ICMP_ECHO};
  request.un.echo.sequence = static_cast<uint16_t>(NewUniqueId());
  // The other 16-bit words are zero, so two make up the sum, and its carry is added back. On a
  // little-endian machine 0x0008 + 0xFFFF = 0x10007, which folds to 0x0008 and is stored inverted
  // as 0xFFF7.
  const uint32_t sum = htons(ICMP_ECHO << 8) + request.un.echo.sequence;
  request.checksum = static_cast<uint16_t>(~(sum + (sum >> 16)));
  return request;
}

int Measure(int probe, bool has_ip_header, EndPoint target) {
  const sockaddr_in name{AF_INET, 0, {htonl(target.address)}};
  if (connect(probe, reinterpret_cast<const sockaddr*>(&name), sizeof name) != 0) return kNoAnswer;
  const icmphdr request = EchoRequest();
  const auto elapsed = [start = Clock::now()] {
    return static_cast<int>((Clock::now() - start) / std::chrono::milliseconds(1));
  };
  if (send(probe, &request, sizeof request, 0) < 0) return kNoAnswer;

  pollfd readable{probe, POLLIN, 0};
  // Other ICMP packets may wake the poll, so the time is tested again before each wait.
  while (elapsed() < kPatienceMs && poll(&readable, 1, kPatienceMs) > 0) {
    std::array<uint8_t, 128> packet{};
    if (recv(probe, packet.data(), packet.size(), 0) < 0) break;
    icmphdr answer{};
    // A raw socket delivers the IP header too. Its low four bits count 32-bit words: 0x45 means 20
    // bytes. The longest, 60 bytes, still leaves room for the answer.
    std::memcpy(&answer, &packet[has_ip_header ? (packet[0] & 15) * 4 : 0], sizeof answer);
    if (answer.type == ICMP_ECHOREPLY && answer.un.echo.sequence == request.un.echo.sequence) {
      return elapsed();
    }
  }
  return kNoAnswer;
}

}  // namespace

Ping::Ping(std::string host) : result_(std::make_shared<std::atomic<int>>(kNoAnswer)) {
  // Detached, because the name service cannot be interrupted; it shares only the result.
  std::thread([host = std::move(host), result = result_] {
    const std::optional<EndPoint> target = EndPoint::Resolve(host, 0);
    // The first kind is open to the groups that the system names, the second to its administrator.
    for (const int kind : {SOCK_DGRAM, SOCK_RAW}) {
      // Without a target both kinds are skipped and the result stays at kNoAnswer.
      const int probe = target ? socket(AF_INET, kind | SOCK_CLOEXEC, IPPROTO_ICMP) : -1;
      if (probe < 0) continue;
      *result = Measure(probe, kind == SOCK_RAW, *target);
      close(probe);
      return;
    }
  }).detach();
}

std::optional<int> Ping::Milliseconds() const {
  // Read once, so that the value tested is the value returned.
  const int result = *result_;
  return result == kNoAnswer ? std::nullopt : std::optional(result);
}

}  // namespace engine
