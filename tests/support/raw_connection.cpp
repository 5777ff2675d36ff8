#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "support/server_process.h"
#include "support/web_client.h"

namespace soccer::test {

RawConnection::RawConnection(int port, const std::string& from, int receive_buffer)
    : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const int yes = 1;
  // Leaves the choice of the port to connect, which may share a port between connections to
  // different ends; bind would reserve one for this address alone.
  setsockopt(socket_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
  if (receive_buffer > 0) {
    // Set before connecting, because the window scale is agreed in the TCP handshake.
    setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  }
  const timeval patience{.tv_sec = 10, .tv_usec = 0};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0};
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    // The destructor does not run for an object whose constructor throws.
    close(socket_);
    throw std::runtime_error("cannot connect");
  }
}

// Leaves -1 behind, which the destructor skips, so the socket has one owner and is closed once.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)) {}

RawConnection::~RawConnection() {
  if (socket_ >= 0) close(socket_);
}

bool RawConnection::Send(std::string_view bytes) const {
  while (!bytes.empty()) {
    // May take only a part, hence the loop. A connection that the server has cut gives an error
    // here, not a SIGPIPE that would end the test program.
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

std::string RawConnection::Receive(size_t most) const {
  std::string bytes(most, '\0');
  // Waits until `most` bytes are there, the connection ends or the 10 s time-out passes, so a
  // shorter answer comes back only after one of the latter two.
  const ssize_t received = recv(socket_, bytes.data(), most, MSG_WAITALL);
  bytes.resize(static_cast<size_t>(std::max<ssize_t>(received, 0)));
  return bytes;
}

bool AnsweredSoon(const WebClient& user) {
  WebClient asker = user;
  asker.patience_seconds = static_cast<int>(kPromptly.count());
  const auto sent = std::chrono::steady_clock::now();
  const bool answered = asker.Call(4, 20).code == 0;
  // The patience bounds each wait for data, not the whole call, so the whole is timed too.
  return answered && std::chrono::steady_clock::now() - sent < kPromptly;
}

}  // namespace soccer::test
