#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace soccer::test {

// Datagrams from `from`, an address of the loopback network, to `port` there, from a thread of its
// own for as long as it stands: each the next of `kinds`, sent in batches as a flooding program
// sends them, `per_second` of them or, with 0, as many as it can.
class DatagramFlood {
 public:
  DatagramFlood(const std::string& from, int port, std::vector<std::string> kinds,
                int per_second = 0);
  DatagramFlood(const DatagramFlood&) = delete;
  ~DatagramFlood();

  // Stops it, and returns how many it sent a second.
  double Stop();
  int64_t Sent() const { return sent_; }

 private:
  void Run(const std::stop_token& stop, const std::vector<std::string>& kinds, int per_second);

  int socket_;
  std::atomic<int64_t> sent_ = 0;
  double seconds_ = 0;
  std::jthread thread_;
};

}  // namespace soccer::test
