#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The tests of connections over TLS make their certificates with it.
#include "support/certificates.h"

namespace soccer::test {

class WebClient;

// A connection that speaks whatever it is told, from an address of the loopback network.
class RawConnection {
 public:
  // A small `receive_buffer` (in bytes) makes a reader that takes an answer in slowly.
  RawConnection(int port, const std::string& from, int receive_buffer = 0);
  RawConnection(RawConnection&& other) noexcept;
  ~RawConnection();

  // Whether the server took it all.
  bool Send(std::string_view bytes) const;
  // The answer's first bytes; empty when the server closed, or cut the connection, first.
  std::string Receive(size_t most = 64) const;
  int Socket() const { return socket_; }

 private:
  int socket_;
};

// Whether a normal call, made meanwhile, is answered promptly: within 3 s, or more under the
// sanitizers.
bool AnsweredSoon(const WebClient& user);

}  // namespace soccer::test
