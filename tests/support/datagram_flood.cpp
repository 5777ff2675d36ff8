#include "support/datagram_flood.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace soccer::test {
namespace {

constexpr size_t kBatch = 64;

sockaddr_in At(const std::string& address, int port) {
  sockaddr_in point{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  if (inet_pton(AF_INET, address.c_str(), &point.sin_addr) != 1) {
    throw std::runtime_error("no such address: " + address);
  }
  return point;
}

}  // namespace

DatagramFlood::DatagramFlood(const std::string& from, int port, std::vector<std::string> kinds,
                             int per_second)
    : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
  const sockaddr_in local = At(from, 0), to = At("127.0.0.1", port);
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      connect(socket_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    close(socket_);
    throw std::runtime_error("cannot flood from " + from);
  }
  thread_ = std::jthread([this, kinds = std::move(kinds), per_second](std::stop_token stop) {
    Run(stop, kinds, per_second);
  });
}

DatagramFlood::~DatagramFlood() {
  Stop();
  close(socket_);
}

double DatagramFlood::Stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  return seconds_ > 0 ? static_cast<double>(sent_) / seconds_ : 0;
}

void DatagramFlood::Run(const std::stop_token& stop, const std::vector<std::string>& kinds,
                        int per_second) {
  std::vector<iovec> parts;
  for (size_t i = 0; i < kBatch; ++i) {
    const std::string& kind = kinds[i % kinds.size()];
    parts.push_back({const_cast<char*>(kind.data()), kind.size()});
  }
  std::vector<mmsghdr> messages(kBatch);
  for (size_t i = 0; i < kBatch; ++i) messages[i].msg_hdr = {.msg_iov = &parts[i], .msg_iovlen = 1};

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (!stop.stop_requested()) {
    const std::chrono::duration<double> since = Clock::now() - start;
    const int64_t due = per_second > 0 ? static_cast<int64_t>(since.count() * per_second)
                                       : sent_ + static_cast<int64_t>(kBatch);
    for (int64_t left; (left = due - sent_) > 0;) {
      const auto count = static_cast<unsigned>(std::min<int64_t>(left, kBatch));
      const int taken = sendmmsg(socket_, messages.data(), count, 0);
      if (taken <= 0) break;
      sent_ += taken;
    }
    if (per_second > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  seconds_ = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace soccer::test
